/*
 * Reports running time until stopAt() is first called, and hand-set time from then on.
 */
#include "session/clock.h"

#include <QDateTime>

#include <algorithm>

namespace session {

qint64 SystemClock::nowMs() const {
    return stoppedMs_ >= 0 ? stoppedMs_ : QDateTime::currentMSecsSinceEpoch();
}

qint64 SystemClock::steadyMs() const {
    return stoppedMs_ >= 0 ? steadyAtStop_ + advanced_ : steady_.elapsed();
}

void SystemClock::stopAt(qint64 ms) {
    if (stoppedMs_ < 0) {
        steadyAtStop_ = steady_.elapsed();
        firstStopMs_ = ms;
    }
    stoppedMs_ = ms;
    // Stops at 1000, 5000, then 3000 ms leave advanced_ at 0, 4000, 4000.
    advanced_ = std::max(advanced_, ms - firstStopMs_); // never backwards
}

} // namespace session
