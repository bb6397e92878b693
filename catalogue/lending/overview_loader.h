// SPDX-License-Identifier: GPL-2.0-or-later
// Reads the loan overview on a thread of its own: the window stays live while
// the files are read, and a newer read replaces an older one still running.
#pragma once

#include "loan_overview.h"

#include <QObject>
#include <atomic>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <thread>

// What one read gives the window: the overview and the loans of the borrower to choose.
struct ReadOverview {
    LoanOverview overview;
    int chosen = -1;            // the row of the borrower to choose; -1 without borrowers
    QList<LoggedLoan> history;  // their loans
};

class OverviewLoader : public QObject {
public:
    // `delivered` runs on this object's thread with the newest read, or the
    // error it threw (then the read is null).
    using Delivered = std::function<void(std::unique_ptr<ReadOverview> read, std::exception_ptr failure)>;
    OverviewLoader(Delivered delivered, QObject* parent);
    // Stops the reads still running and waits for their threads.
    ~OverviewLoader() override;

    // Reads the overview as of `today` from the files in `directory` with the
    // borrower named `chosen` to choose, else the first; a read still running
    // is told to stop and its result is never delivered. `retired`, what was
    // shown before, is freed on the read's thread.
    void start(const QDate& today, const QString& directory, const QString& chosen,
               std::unique_ptr<ReadOverview> retired);
    // True from start() until the newest read is delivered.
    bool running() const { return newest_ != nullptr; }
    // Waits for the newest read and delivers it now.
    void finish();

private:
    struct Read {
        quint64 number = 0;  // in the order started
        std::atomic_bool stop{false};
        std::unique_ptr<ReadOverview> result = std::make_unique<ReadOverview>();
        std::exception_ptr failure;
        std::thread thread;
    };
    // Joins the read of that number, forgets it and delivers it when it is the newest.
    void done(quint64 number);

    Delivered delivered_;
    std::list<Read> reads_;  // started and not yet joined, oldest first
    Read* newest_ = nullptr;
    quint64 started_ = 0;
};
