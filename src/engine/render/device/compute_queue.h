#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/device/device.h"

namespace qlor {

/// Compute jobs that wait for something to be drawn, each with the values that its shader had when it was added. Only
/// the latest job for a part of an output is kept, so frames that are not drawn leave no backlog.
class ComputeQueue {
public:
    void Add(const ComputeShader& shader, const KeywordSet& keywords, const ComputeJob& job);
    /// Runs the jobs in the order they were added and returns how many there were.
    int Run(Device& device, const PropertyBlock& globals);

private:
    struct WaitingJob {
        ComputeJob job;
        uint64_t sequence;
        size_t values;  ///< Index into `mValues`.
    };
    struct Values {
        const Shader* shader = nullptr;
        KeywordSet keywords;
        PropertyBlock properties;
    };

    std::vector<WaitingJob> mJobs;  ///< Ordered by output and part.
    std::vector<Values> mValues;    ///< Those that no job uses keep their memory.
    uint64_t mSequence = 0;
};

}  // namespace qlor
