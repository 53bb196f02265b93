/*
 * Plays clips through OpenAL, either on the default device or on a loopback device whose mix is
 * written to a WAV file. Both share the same calls: Prepare uploads a clip to a buffer,
 * OpenChannel makes a source, and Start joins the two, so Prepare must come before Start. A real
 * device runs by its own clock, while a recording moves on only when Advance asks for samples.
 */
#include "engine/sound/sound_output.h"

#include <array>
#include <cmath>
#include <map>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <sndfile.hh>
#include <unistd.h>

#include "engine/core/error.h"
#include "engine/core/log.h"

namespace qlor {
namespace {

// The loopback context, the WAV file and the frame count in Advance must all use this rate.
constexpr int kRecordingRate = 48000;
constexpr int kRecordingChannels = 2;

ALenum SampleFormat(int channels) {
    if (channels == 4) return AL_FORMAT_BFORMAT3D_FLOAT32;
    return channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
}

/// A mono buffer would be panned, and so lose loudness by an amount that depends on the speakers.
std::vector<float> ToBothEars(const std::vector<float>& mono) {
    std::vector<float> stereo;
    stereo.reserve(2 * mono.size());
    for (const float sample : mono) stereo.insert(stereo.end(), {sample, sample});
    return stereo;
}

/// Discards standard error for as long as it exists.
class Hush {
public:
    // The member below has saved the old standard error by now. If /dev/null can't be opened,
    // messages simply appear.
    Hush() {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0) return;
        // This silences the whole process, other threads included.
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~Hush() {
        dup2(mStandardError, STDERR_FILENO);
        close(mStandardError);
    }
    Hush(const Hush&) = delete;
    Hush& operator=(const Hush&) = delete;

private:
    int mStandardError = dup(STDERR_FILENO);
};

/// Each of the system's sound libraries that is tried in vain prints lines of its own, unless it is hushed.
ALCdevice* OpenDefaultDevice() {
    const Hush hush;
    return alcOpenDevice(nullptr);
}

}  // namespace

struct SoundOutput::Device {
    Device(ALCdevice* opened, const ALCint* attributes)
        : device(opened), context(opened ? alcCreateContext(opened, attributes) : nullptr) {
        if (context) alcMakeContextCurrent(context);
    }

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    ~Device() {
        if (context) {
            // Deleting buffers needs the context to be current, and the context must be gone
            // before its device can be closed.
            for (const auto& [file, buffer] : buffers) alDeleteBuffers(1, &buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    ALCdevice* device;
    ALCcontext* context;
    std::map<std::filesystem::path, ALuint> buffers;

    // Set only for a recording, and so tells the two kinds of output apart.
    std::optional<SndfileHandle> recording;
    // Rendering takes whole frames; the remainder waits here, negative if Advance rounded up.
    double framesOwed = 0;
    std::vector<float> mix;
};

SoundOutput::SoundOutput(std::unique_ptr<Device> device) : mDevice(std::move(device)) {}

// Stands here because deleting a Device needs its full definition.
SoundOutput::~SoundOutput() = default;

std::unique_ptr<SoundOutput> SoundOutput::OpenDevice() {
    auto device = std::make_unique<Device>(OpenDefaultDevice(), nullptr);
    if (!device->context) {
        LogWarning("No sound device could be opened; the game runs silent");
        return nullptr;
    }
    return std::unique_ptr<SoundOutput>(new SoundOutput(std::move(device)));
}

std::unique_ptr<SoundOutput> SoundOutput::OpenRecording(const std::filesystem::path& file) {
    // No limiter: a recording is made to find out what the mix does, clipping included.
    const std::array<ALCint, 9> attributes{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                           ALC_FLOAT_SOFT,           ALC_FREQUENCY,   kRecordingRate,
                                           ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,       0};
    auto device = std::make_unique<Device>(alcLoopbackOpenDeviceSOFT(nullptr), attributes.data());
    if (!device->context) throw FileError("Can't record {0}: the sound library has no loopback device", file.string());

    SndfileHandle& wav = device->recording.emplace(file.c_str(), SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                                   kRecordingChannels, kRecordingRate);
    if (wav.error() != SF_ERR_NO_ERROR) throw FileError("Can't record {0}: {1}", file.string(), wav.strError());
    // Samples beyond full scale are held at the limit; without this they could wrap round in the
    // 16-bit file.
    wav.command(SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return std::unique_ptr<SoundOutput>(new SoundOutput(std::move(device)));
}

void SoundOutput::Prepare(const SoundClip& clip) {
    if (mDevice->buffers.contains(clip.File())) return;
    const bool isMono = clip.Channels() == 1;
    // Decoded before the map entry exists, so that a damaged clip throws without leaving an entry
    // that later calls would take for a finished buffer.
    const std::vector<float> samples = isMono ? ToBothEars(clip.Decode()) : clip.Decode();
    ALuint& buffer = mDevice->buffers[clip.File()];
    alGenBuffers(1, &buffer);
    alBufferData(buffer, SampleFormat(isMono ? 2 : clip.Channels()), samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(float)), clip.SampleRate());
}

SoundOutput::Channel SoundOutput::OpenChannel() {
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    // Forward and up in OpenAL's axes. They stay fixed, so a four-channel clip turns only against
    // the listener's rotation.
    const std::array<float, 6> fieldAxes{0, 0, -1, 0, 1, 0};
    alSourcefv(source, AL_ORIENTATION, fieldAxes.data());
    return source;
}

void SoundOutput::CloseChannel(Channel channel) { alDeleteSources(1, &channel); }

void SoundOutput::Start(Channel channel, const SoundClip& clip, float seconds) {
    // A source that is playing or paused refuses a new buffer.
    alSourceStop(channel);
    alSourcei(channel, AL_BUFFER, static_cast<ALint>(mDevice->buffers.at(clip.File())));
    alSourcef(channel, AL_SEC_OFFSET, seconds);
    alSourcePlay(channel);
}

void SoundOutput::Stop(Channel channel) { alSourceStop(channel); }

void SoundOutput::Adjust(Channel channel, const Controls& controls) {
    alSourcef(channel, AL_GAIN, controls.volume);
    alSourcef(channel, AL_PITCH, controls.pitch);
    alSourcei(channel, AL_LOOPING, controls.loop ? AL_TRUE : AL_FALSE);
}

std::optional<float> SoundOutput::DevicePosition(Channel channel) const {
    if (mDevice->recording) return std::nullopt;
    float seconds = 0;
    ALint state = 0;
    // Offset before state: a source that ends in between is then seen as stopped and its offset
    // dropped. The other way round, a 0 could pass for a position.
    alGetSourcef(channel, AL_SEC_OFFSET, &seconds);
    alGetSourcei(channel, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING ? std::optional(seconds) : std::nullopt;
}

void SoundOutput::SetListenerRotation(const quaternion& rotation) {
    const float3 forward = rotation * kForward;
    const float3 up = rotation * kUp;
    // OpenAL's z axis points the other way: a forward of (0, 0, 1) becomes (0, 0, -1), as in
    // fieldAxes.
    const std::array<float, 6> rightHanded{forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, rightHanded.data());
}

void SoundOutput::Advance(double seconds) {
    Device& device = *mDevice;
    if (!device.recording) return;
    device.framesOwed += seconds * kRecordingRate;
    // At 1/90 s a step is 533.33 frames: 533 are rendered and 0.33 stay owed, then 534 and -0.33,
    // then 533 and none. Three steps give 1600, so rounding errors don't add up over a long
    // recording.
    const auto frames = static_cast<ALCsizei>(std::lround(device.framesOwed));
    device.framesOwed -= frames;
    device.mix.resize(static_cast<std::size_t>(frames) * kRecordingChannels);
    alcRenderSamplesSOFT(device.device, device.mix.data(), frames);
    if (device.recording->writef(device.mix.data(), frames) != frames) {
        throw FileError("Can't write the sound recording: {0}", device.recording->strError());
    }
}

}  // namespace qlor
