#pragma once

// The time as the session sees it. `nowMs` is the calendar time (UTC,
// milliseconds since 1970) that the journal stores and a test's limit is
// measured by; `steadyMs` only ever moves forward and times an answer.
// Injected, so that a time limit is tested with a clock set by hand.

#include <QElapsedTimer>
#include <QtGlobal>

namespace session {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    virtual qint64 steadyMs() const = 0;
};

// The system's clock, until `stopAt` stops the calendar time at a moment
// (quiz-play's `clock` command). The steady time stops with it and from then
// on moves only as far forward as the calendar time is set, so every figure
// timed by it (an answer's seconds, a drill's time) is reproducible.
class SystemClock : public Clock {
  public:
    SystemClock() { steady_.start(); }
    qint64 nowMs() const override;
    qint64 steadyMs() const override;
    void stopAt(qint64 ms);

  private:
    QElapsedTimer steady_;
    qint64 stoppedMs_ = -1; // -1: running
    qint64 firstStopMs_ = 0;
    qint64 steadyAtStop_ = 0;
    qint64 advanced_ = 0; // the furthest the calendar time was set past its first stop
};

} // namespace session
