#pragma once

#include "engine/time/date_time.h"

namespace qlor {

/// The one source of time. The game reads it through Time.
class Clock {
public:
    virtual ~Clock() = default;

    /// Called at the start of each frame; returns the seconds since the first.
    virtual double NextFrame() = 0;
    virtual DateTime UtcNow() const = 0;
    /// True if a run must repeat exactly, so that background work has to finish on a fixed frame.
    virtual bool IsVirtual() const = 0;
};

class SystemClock final : public Clock {
public:
    double NextFrame() override;
    DateTime UtcNow() const override;
    bool IsVirtual() const override { return false; }

private:
    double mStart = -1;
};

/// Every frame lasts exactly 1 / `rate` seconds, however long it takes.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double rate = 72, DateTime start = DateTime(2024, 6, 10, 17)) : mRate(rate), mStart(start) {}

    double NextFrame() override { return mSeconds = static_cast<double>(++mFrames) / mRate; }
    DateTime UtcNow() const override { return mStart.AddSeconds(mSeconds); }
    bool IsVirtual() const override { return true; }

private:
    double mRate;
    DateTime mStart;
    std::int64_t mFrames = 0;
    double mSeconds = 0;
};

}  // namespace qlor
