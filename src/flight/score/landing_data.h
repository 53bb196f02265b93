#pragma once

#include <cstdint>

namespace qlor {

/// The running mean of one tracking error.
class Sampler {
public:
    void AddSample(float value) {
        mTotal += value;
        ++mSamples;
    }
    Sampler& operator+=(float value) {
        AddSample(value);
        return *this;
    }
    /// 0 until there is a sample.
    float Average() const { return mSamples == 0 ? 0 : mTotal / static_cast<float>(mSamples); }

private:
    float mTotal = 0;
    int32_t mSamples = 0;
};

/// What is gathered for the score while the flight runs.
struct LandingData {
    Sampler HacGroundtrackError;
    Sampler HacGlideslopeError;
    Sampler FinalGroundtrackError;
    Sampler FinalGlideslopeError;
    Sampler PreflareError;
    float hacTurnAngle = 0;  ///< degrees
    bool bounced = false;
    bool hardCrash = false;
    bool objectCollision = false;
    bool groundCollision = false;
    bool tireBlown = false;
    bool overspeed = false;
    bool gloadExceeded = false;
};

}  // namespace qlor
