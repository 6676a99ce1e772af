#pragma once

#include "session/clock.h"

// A clock the test moves by hand: calendar and steady time together.
class FakeClock : public session::Clock {
  public:
    explicit FakeClock(qint64 startMs = 1'765'000'000'000) : now_(startMs) {}
    qint64 nowMs() const override { return now_; }
    qint64 steadyMs() const override { return now_; }
    void advance(qint64 ms) { now_ += ms; }

  private:
    qint64 now_;
};
