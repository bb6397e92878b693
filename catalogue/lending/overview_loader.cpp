// SPDX-License-Identifier: GPL-2.0-or-later
// OverviewLoader: one thread per read, its result handed back through the event loop.
#include "overview_loader.h"

#include <algorithm>

// Runs each read on its own thread and delivers only the newest. start() stops the read before it
// and adds a Read, which the thread fills; the thread then queues done(), which joins it, removes
// it and calls delivered_. The list and newest_ are used on this object's thread alone, and a
// result is taken only after the join, so the stop flag is the one atomic member.
OverviewLoader::OverviewLoader(Delivered delivered, QObject* parent)
    : QObject(parent), delivered_(std::move(delivered))
{
}

OverviewLoader::~OverviewLoader()
{
    // All flags are set before the first join, so the threads wind down together rather than one
    // after another.
    for (Read& read : reads_)
        read.stop = true;
    for (Read& read : reads_)
        read.thread.join();
}

void OverviewLoader::start(const QDate& today, const QString& directory, const QString& chosen,
                           std::unique_ptr<ReadOverview> retired)
{
    if (newest_)
        newest_->stop = true;
    // A std::list never moves its elements, so the thread's reference holds while other reads are
    // added or erased.
    Read& read = reads_.emplace_back();
    read.number = ++started_;
    newest_ = &read;
    read.thread = std::thread([this, &read, today, directory, chosen, retired = std::move(retired)]() mutable {
        // Freed before loading, so the old lists and the new ones need not fill memory together.
        retired.reset();
        try {
            ReadOverview& result = *read.result;
            result.overview.load(today, directory, &read.stop);
            const QList<Borrower>& borrowers = result.overview.borrowers();
            const auto named = std::find_if(borrowers.begin(), borrowers.end(),
                                            [&](const Borrower& b) { return b.name == chosen; });
            if (!borrowers.isEmpty()) {
                result.chosen = named == borrowers.end() ? 0 : int(named - borrowers.begin());
                result.history = result.overview.loansOf(borrowers[result.chosen].name);
            }
        } catch (...) {
            read.failure = std::current_exception();
        }
        // Queued to this object: dropped unread when it is destroyed first.
        QMetaObject::invokeMethod(this, [this, number = read.number] { done(number); }, Qt::QueuedConnection);
    });
}

void OverviewLoader::finish()
{
    if (newest_)
        done(newest_->number);
}

void OverviewLoader::done(quint64 number)
{
    const auto found = std::find_if(reads_.begin(), reads_.end(), [number](const Read& r) { return r.number == number; });
    if (found == reads_.end())
        return;  // delivered already by finish()
    found->thread.join();
    // Compared before the erase, which destroys the Read that newest_ may point to.
    const bool newest = &*found == newest_;
    std::unique_ptr<ReadOverview> result = std::move(found->result);
    const std::exception_ptr failure = found->failure;
    reads_.erase(found);
    if (!newest)
        return;
    // Cleared before the callback, so running() is false inside it and a read started there is
    // kept as the newest.
    newest_ = nullptr;
    delivered_(failure ? nullptr : std::move(result), failure);
}
