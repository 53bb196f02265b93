#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qlor {

/// A recording in a file (Ogg, WAV or FLAC). One or two channels are heard as they are; four are a first-order sound
/// field (W, X, Y, Z) that stays put while the listener turns. Get one from `Mixer::Load`.
class SoundClip {
public:
    /// Reads only the file's header. Throws, naming the file, when it is missing or no sound.
    explicit SoundClip(std::filesystem::path file);

    const std::filesystem::path& File() const { return mFile; }
    /// Seconds.
    float Length() const { return static_cast<float>(mFrames) / static_cast<float>(mSampleRate); }
    int Channels() const { return mChannels; }
    int SampleRate() const { return mSampleRate; }

    /// Reads all samples, channels interleaved. Throws, naming the file, when it is damaged.
    std::vector<float> Decode() const;

private:
    std::filesystem::path mFile;
    std::int64_t mFrames = 0;
    int mChannels = 0;
    int mSampleRate = 0;
};

using SoundClipPtr = std::shared_ptr<const SoundClip>;

}  // namespace qlor
