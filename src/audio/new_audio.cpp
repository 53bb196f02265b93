#include "audio/new_audio.h"

#include "flight/qlor_time.h"

namespace qlor {

void NewAudio::ResetAudio() { mPlayCounts.fill(0); }

void NewAudio::PauseAudio() { mPaused = true; }

void NewAudio::ResumeAudio() { mPaused = false; }

void NewAudio::PlaySource(ESource source) {
    if (!QLorTime::InReplay()) ++mPlayCounts.at(static_cast<size_t>(source));
}

}  // namespace qlor
