// SPDX-License-Identifier: GPL-2.0-or-later
// Gaps between turns of the event loop, noted by a zero-interval timer.
#include "event_loop_stall.h"

#include <algorithm>

namespace bench {

EventLoopStall::EventLoopStall()
{
    ticks_.setInterval(0);
    connect(&ticks_, &QTimer::timeout, this, [this] {
        longestNs_ = std::max(longestNs_, sinceTick_.nsecsElapsed());
        sinceTick_.restart();
    });
}

void EventLoopStall::start()
{
    longestNs_ = 0;
    sinceTick_.start();
    ticks_.start();
}

double EventLoopStall::longestMs() const
{
    return double(std::max(longestNs_, sinceTick_.isValid() ? sinceTick_.nsecsElapsed() : 0)) / 1e6;
}

} // namespace bench
