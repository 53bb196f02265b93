/*
 * Checks a clip's header with libsndfile when the clip is made, and opens the file again for the
 * samples each time they are decoded. Files that can't be used end in a FileError that names them.
 */
#include "engine/sound/sound_clip.h"

#include <sndfile.hh>

#include "engine/core/error.h"

namespace qlor {
namespace {

/// An hour at 48 kHz. A header that claims more is damaged; a cut Ogg file claims no end at all.
constexpr std::int64_t kMostFrames = std::int64_t{3600} * 48000;

SndfileHandle Open(const std::filesystem::path& file) {
    SndfileHandle sound(file.c_str());
    // The handle does not throw when opening fails; it only keeps an error code.
    if (sound.error() != SF_ERR_NO_ERROR)
        throw FileError("Can't read the sound clip {0}: {1}", file.string(), sound.strError());
    return sound;
}

}  // namespace

SoundClip::SoundClip(std::filesystem::path file) : mFile(std::move(file)) {
    const SndfileHandle sound = Open(mFile);
    mFrames = sound.frames();
    mChannels = sound.channels();
    mSampleRate = sound.samplerate();
    if (mFrames <= 0 || mFrames > kMostFrames)
        throw FileError("The sound clip {0} is empty or damaged", mFile.string());
    if (mChannels != 1 && mChannels != 2 && mChannels != 4) {
        throw FileError("The sound clip {0} has {1} channels; it must have 1, 2 or 4", mFile.string(), mChannels);
    }
}

std::vector<float> SoundClip::Decode() const {
    SndfileHandle sound = Open(mFile);
    std::vector<float> samples(static_cast<std::size_t>(mFrames * mChannels));
    // Counts samples, not frames: 48000 stereo frames are 96000. A file cut off after a good
    // header reads short.
    if (sound.read(samples.data(), std::ssize(samples)) != std::ssize(samples)) {
        throw FileError("The sound clip {0} is damaged: it ends early", mFile.string());
    }
    return samples;
}

}  // namespace qlor
