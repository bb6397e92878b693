// SPDX-License-Identifier: GPL-2.0-or-later
// The longest time the event loop did not turn: what a user sees as a freeze.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace bench {

// A zero-interval timer notes the gap between consecutive turns of the
// thread's event loop (nested loops of dialogs and progress windows count).
class EventLoopStall : public QObject {
public:
    EventLoopStall();
    void start();
    // The longest gap since start() in milliseconds, the gap still open included.
    double longestMs() const;

private:
    QTimer ticks_;
    QElapsedTimer sinceTick_;
    qint64 longestNs_ = 0;
};

} // namespace bench
