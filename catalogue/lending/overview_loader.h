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

class OverviewLoader : public QObject {
public:
    // `delivered` runs on this object's thread with the overview of the newest
    // read, or the error it threw (then the overview is null).
    using Delivered = std::function<void(std::unique_ptr<LoanOverview> overview, std::exception_ptr failure)>;
    OverviewLoader(Delivered delivered, QObject* parent);
    // Stops the reads still running and waits for their threads.
    ~OverviewLoader() override;

    // Reads the overview as of `today` from the files in `directory`; a read
    // still running is told to stop and its result is never delivered.
    void start(const QDate& today, const QString& directory);
    // True from start() until the newest read is delivered.
    bool running() const { return newest_ != nullptr; }
    // Waits for the newest read and delivers it now.
    void finish();

private:
    struct Read {
        std::atomic_bool stop{false};
        std::unique_ptr<LoanOverview> overview = std::make_unique<LoanOverview>();
        std::exception_ptr failure;
        std::thread thread;
    };
    // Joins the finished `read`, forgets it and delivers it when it is the newest.
    void done(Read* read);

    Delivered delivered_;
    std::list<Read> reads_;  // started and not yet joined, oldest first
    Read* newest_ = nullptr;
};
