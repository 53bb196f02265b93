#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/math/math.h"
#include "engine/sound/sound_clip.h"

namespace qlor {

/// Makes sound audible: on the machine's sound device, or in a file. It only follows; what is playing is decided by
/// the `Voice`s of a `Mixer`. At most one output exists at a time.
class SoundOutput {
public:
    /// One sound that the output is playing, or has played.
    using Channel = unsigned;

    struct Controls {
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };

    /// The machine's sound device. Without one this logs a warning and gives nothing.
    static std::unique_ptr<SoundOutput> OpenDevice();
    /// Mixes on the clock of `Advance` into a 48 kHz stereo WAV file. Throws when the file can't be written.
    static std::unique_ptr<SoundOutput> OpenRecording(const std::filesystem::path& file);

    ~SoundOutput();

    /// Decodes a clip and keeps it ready. Throws, naming the file, when it is damaged.
    void Prepare(const SoundClip& clip);

    Channel OpenChannel();
    void CloseChannel(Channel channel);
    /// Plays a prepared clip from `seconds` in.
    void Start(Channel channel, const SoundClip& clip, float seconds);
    void Stop(Channel channel);
    void Adjust(Channel channel, const Controls& controls);
    /// How far a channel has got, if it runs on a device's own clock and is playing.
    std::optional<float> DevicePosition(Channel channel) const;

    void SetListenerRotation(const quaternion& rotation);

    /// Lets `seconds` of sound pass. A device does that by itself.
    void Advance(double seconds);

private:
    struct Device;
    explicit SoundOutput(std::unique_ptr<Device> device);

    std::unique_ptr<Device> mDevice;
};

}  // namespace qlor
