// SPDX-License-Identifier: GPL-2.0-or-later
// The longest time the GUI thread's event loop did not turn: a 1 ms timer
// notes the gap between its own ticks, so any key, paint or start-up work that
// holds the thread shows as a gap.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace bench {

class StallMeter {
public:
    StallMeter()
    {
        QObject::connect(&ticks_, &QTimer::timeout, [this] { note(); });
        ticks_.setTimerType(Qt::PreciseTimer);
        ticks_.start(1);
        sinceTick_.start();
    }

    // The longest gap so far in milliseconds, the one still open included.
    double worstMs()
    {
        note();
        return worst_;
    }

private:
    void note()
    {
        worst_ = std::max(worst_, double(sinceTick_.nsecsElapsed()) / 1e6);
        sinceTick_.restart();
    }

    QTimer ticks_;
    QElapsedTimer sinceTick_;
    double worst_ = 0;
};

} // namespace bench
