/*
 * Keeps waiting jobs sorted by destination, so that a new job finds and replaces the one for the
 * same output and part. Running sorts them by sequence instead, then empties the list. The values
 * sit in slots apart from the jobs, so moving jobs about leaves them in place.
 */
#include "engine/render/device/compute_queue.h"

#include <algorithm>

namespace qlor {
namespace {

std::pair<uintptr_t, int> Destination(const ComputeJob& job) {
    return {reinterpret_cast<uintptr_t>(job.output), job.part};
}

}  // namespace

void ComputeQueue::Add(const ComputeShader& shader, const KeywordSet& keywords, const ComputeJob& job) {
    const auto destinationOf = [](const WaitingJob& waiting) { return Destination(waiting.job); };
    auto waiting = std::ranges::lower_bound(mJobs, Destination(job), {}, destinationOf);
    if (waiting == mJobs.end() || destinationOf(*waiting) != Destination(job)) {
        // The slot is the number of jobs before insertion: with 2 waiting, slots 0 and 1 are taken
        // and the new job gets 2.
        waiting = mJobs.insert(waiting, {.values = mJobs.size()});
        if (mValues.size() < mJobs.size()) mValues.emplace_back();
    }
    waiting->job = job;
    // A replaced job also moves to the back of the running order.
    waiting->sequence = ++mSequence;

    Values& values = mValues[waiting->values];
    values.shader = &shader.GetShader();
    values.keywords = keywords;
    values.properties = shader;
}

int ComputeQueue::Run(Device& device, const PropertyBlock& globals) {
    if (mJobs.empty()) return 0;
    std::ranges::sort(mJobs, {}, &WaitingJob::sequence);
    for (const WaitingJob& waiting : mJobs) {
        Values& values = mValues[waiting.values];
        device.Dispatch({values.shader, values.keywords, {&values.properties, &globals}}, waiting.job);
        values.properties.Clear();
    }
    device.EndDispatches();
    const int count = int(mJobs.size());
    mJobs.clear();
    return count;
}

}  // namespace qlor
