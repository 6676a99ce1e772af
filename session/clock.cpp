#include "session/clock.h"

#include <QDateTime>

namespace session {

qint64 SystemClock::nowMs() const {
    return stoppedMs_ >= 0 ? stoppedMs_ : QDateTime::currentMSecsSinceEpoch();
}

} // namespace session
