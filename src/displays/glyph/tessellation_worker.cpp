/*
 * Runs queues on a second thread through two counters: Start publishes a new request number, Run
 * executes the queue and stores that number in mFinished, and the owner compares it with mStarted.
 * The release stores and acquire loads also carry the plain members mQueue and mFailure across, so
 * both must be written before the counter that announces them.
 */
#include "displays/glyph/tessellation_worker.h"

#include <exception>

#include "displays/glyph/command_queue.h"

namespace qlor::glyph {

TessellationWorker::~TessellationWorker() {
    if (!mThread.joinable()) return;
    mStopping.store(true, std::memory_order_release);
    // Run sleeps on this counter, so setting the stop flag alone would not wake it.
    mRequested.fetch_add(1, std::memory_order_release);
    mRequested.notify_one();
    mThread.join();
}

void TessellationWorker::Start(CommandQueue& queue) {
    mQueue = &queue;
    mFailure.clear();
    ++mStarted;
    if (!mThread.joinable()) mThread = std::thread([this] { Run(); });
    mRequested.store(mStarted, std::memory_order_release);
    mRequested.notify_one();
}

void TessellationWorker::Wait() const {
    for (uint32_t finished = mFinished.load(std::memory_order_acquire); finished != mStarted;
         finished = mFinished.load(std::memory_order_acquire)) {
        mFinished.wait(finished, std::memory_order_acquire);
    }
}

void TessellationWorker::Run() {
    uint32_t done = 0;
    for (;;) {
        // Returns at once if the counter already differs from done, so a request made before the
        // thread gets here is not lost.
        mRequested.wait(done, std::memory_order_acquire);
        if (mStopping.load(std::memory_order_acquire)) return;
        const uint32_t asked = mRequested.load(std::memory_order_acquire);
        try {
            mQueue->Execute();
        } catch (const std::exception& error) {
            mFailure = error.what();
        }
        done = asked;
        mFinished.store(done, std::memory_order_release);
        mFinished.notify_all();
    }
}

}  // namespace qlor::glyph
