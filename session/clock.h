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
// (quiz-play's `clock` command); the steady time keeps running.
class SystemClock : public Clock {
  public:
    SystemClock() { steady_.start(); }
    qint64 nowMs() const override;
    qint64 steadyMs() const override { return steady_.elapsed(); }
    void stopAt(qint64 ms) { stoppedMs_ = ms; }

  private:
    QElapsedTimer steady_;
    qint64 stoppedMs_ = -1; // -1: running
};

} // namespace session
