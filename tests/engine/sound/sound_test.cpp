/*
 * Checks sound sources by what comes out. Some tests write clips with known tones, play them
 * through the mixer into a recording and measure pitch and level in that file; others follow a
 * source's position with no output or on a silent device. Opening an output replaces the fixture's
 * engine, so Record comes before any source is made, and a recording is measured after its engine
 * has ended.
 */
#include <thread>

#include <sndfile.hh>

#include "engine/sound/sound_output.h"
#include "engine/sound/sound_source.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

/// A device that plays in real time and is heard by nobody. The library reads this once, when it is first used.
const int kUseSilentDevice = setenv("ALSOFT_DRIVERS", "null", 1);

constexpr int kClipRate = 22050;
constexpr float kAmplitude = 0.8f;

/// Two seconds: 400 Hz and then 600 Hz, in each channel by its weight.
Path WriteTones(const Path& file, const std::vector<float>& weights = {1},
                int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    std::vector<float> samples;
    for (int i = 0; i < 2 * kClipRate; ++i) {
        const float hertz = i < kClipRate ? 400 : 600;
        // Both tones make whole cycles in a second, so neither the change of tone nor a loop makes
        // the wave jump.
        const float sample = kAmplitude * std::sin(2 * kPi * hertz * static_cast<float>(i % kClipRate) / kClipRate);
        for (const float weight : weights) samples.push_back(weight * sample);
    }
    // The handle is a temporary, so the file is closed at the end of this statement, before its
    // path is returned.
    SndfileHandle(file.c_str(), SFM_WRITE, format, std::ssize(weights), kClipRate)
        .write(samples.data(), std::ssize(samples));
    return file;
}

// The amplitude is the peak of a sine, and silence is 0 and 0.
struct Tone {
    float hertz;
    float amplitude;
};

/// What one ear hears between two times, leaving out the edges, where the level is eased.
Tone Measure(const Path& recording, double from, double to, int ear = 0) {
    constexpr double kEdge = 0.025;
    SndfileHandle sound(recording.c_str());
    const double seconds = to - from - 2 * kEdge;
    // Each float2 receives one frame, left and right, so the recording must have two channels.
    std::vector<float2> frames(std::lround(seconds * sound.samplerate()));
    sound.seek(std::lround((from + kEdge) * sound.samplerate()), SEEK_SET);
    EXPECT_EQ(sound.readf(&frames[0].x, std::ssize(frames)), std::ssize(frames));

    double energy = 0;
    int cycles = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        energy += frames[i][ear] * frames[i][ear];
        // Counts the upward crossings of zero, one for each cycle.
        cycles += frames[i - 1][ear] < 0 && frames[i][ear] >= 0;
    }
    // A sine's mean square is half its squared peak: a peak of 0.8 gives 0.32, doubled 0.64, whose
    // root is 0.8 again.
    return {static_cast<float>(cycles / seconds), static_cast<float>(std::sqrt(2 * energy / frames.size()))};
}

class Sound : public EngineTest {
protected:
    void Record() {
        engine.emplace(Engine::Options{.dataFolder = data.Get(), .soundOutput = SoundOutput::OpenRecording(wav)});
    }

    SoundSource& AddSource(const std::vector<float>& weights = {1}) {
        return SceneObject::Create("Speaker").Add<SoundSource>(
            {.clip = Mixer::Get().Load(WriteTones(data / "tones.wav", weights))});
    }

    const Path wav = data / "recording.wav";
};

TEST_F(Sound, ARecordingHasThePitchVolumeAndPausesThatWereSet) {
    constexpr double kStep = 0.25;
    // Each step starts from what the last one left. The clip reaches 0.5 s before the pause, then
    // runs at double speed to 1 s and so enters the second tone. It keeps moving while muted,
    // which is why it gets to its end during "loop" and is back at 400 Hz in the step after.
    const struct {
        const char* name;
        std::function<void(SoundSource&)> change;
        Tone expected;
    } steps[] = {
        {"play", [](auto& source) { source.Play(); }, {400, 0.8f}},
        {"volume", [](auto& source) { source.SetVolume(0.25f); }, {400, 0.2f}},
        {"pause", [](auto& source) { source.Pause(); }, {0, 0}},
        {"resume higher", [](auto& source) { source.SetPitch(2), source.Resume(); }, {800, 0.2f}},
        {"second tone", [](auto& source) { source.SetPitch(1); }, {600, 0.2f}},
        {"mute", [](auto& source) { source.mute = true; }, {0, 0}},
        {"unmute", [](auto& source) { source.mute = false; }, {600, 0.2f}},
        {"loop", [](auto& source) { source.loop = true; }, {600, 0.2f}},
        {"round again", [](auto&) {}, {400, 0.2f}},
        {"seek", [](auto& source) { source.loop = false, source.SetPosition(1.75f); }, {600, 0.2f}},
        {"ended", [](auto&) {}, {0, 0}},
    };
    Record();
    SoundSource& source = AddSource();
    for (const auto& step : steps) {
        step.change(source);
        Mixer::Get().Commit();
        RunSeconds(kStep);
    }
    engine.reset();

    double time = 0;
    for (const auto& [name, change, expected] : steps) {
        for (const int ear : {0, 1}) {
            const Tone heard = Measure(wav, time, time + kStep, ear);
            // Measure looks at 0.2 s of each step, in which one cycle more or less makes 5 Hz.
            EXPECT_NEAR(heard.hertz, expected.hertz, 6) << name;
            EXPECT_NEAR(heard.amplitude, expected.amplitude, 0.005f) << name;
        }
        time += kStep;
    }
}

TEST_F(Sound, ASoundFieldStaysPutWhileTheListenerTurns) {
    Record();
    SceneObject& ears = SceneObject::Create("Ears", {.rotation = FromEuler(0, 90, 0)});
    ears.Add<SoundListener>();
    // Four weights make a four-channel clip, a sound field with its source straight ahead. The
    // ears have turned 90 degrees to the right, so it has to sound from the left, ear 0.
    const std::vector<float> fromAhead{0.7071f, 1, 0, 0};
    AddSource(fromAhead).Play();
    RunSeconds(0.5);
    engine.reset();
    EXPECT_GT(Measure(wav, 0.1, 0.5, 0).amplitude, 2 * Measure(wav, 0.1, 0.5, 1).amplitude);
}

TEST_F(Sound, PlayingFollowsTheGamesClockWithNoOutput) {
    SoundSource& source = AddSource();
    source.SetPitch(2);
    source.Play();
    // Two seconds at double pitch last one second, or 72 frames.
    RunFrames(71);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());

    source.SetPosition(1.5f);
    source.Play();
    // 9 frames are 0.125 s, which at double pitch move the position by 0.25 s.
    RunFrames(9);
    source.Pause();
    RunFrames(100);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Position(), 1.75f, 1e-4f);
    source.Play();
    EXPECT_EQ(source.Position(), 0) << "playing a paused source starts it again";

    source.Object().SetActive(false);
    source.Play();
    source.Resume();
    EXPECT_FALSE(source.IsPlaying());

    source.SetVolume(NAN);
    source.SetPitch(9);
    EXPECT_EQ(float2(source.Volume(), source.Pitch()), float2(0, 3));
}

TEST_F(Sound, OnADeviceThePositionIsWhatIsHeard) {
    engine.emplace(Engine::Options{.dataFolder = data.Get(), .soundOutput = SoundOutput::OpenDevice()});
    SoundSource& source = AddSource();
    source.loop = true;
    source.SetPosition(0.5f);
    source.Play();
    Mixer::Get().Commit();
    // No frame runs here, so only the device can move the position. The wait gives up after 5 s.
    for (int wait = 0; wait < 500 && source.Position() == 0.5f; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(source.Position(), 0.5f) << "the game's clock has stood still, and the device has not";
}

TEST_F(Sound, ABadClipIsNamedOnceAndPlaysAsSilence) {
    const std::string ogg = ReadFile(WriteTones(data / "whole.ogg", {1}, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    SaveFile(data / "cut.ogg", ogg.substr(0, ogg.size() - 500));
    SaveFile(data / "text.ogg", "This is no sound.");
    // This file can be read, but its number of channels is refused.
    WriteTones(data / "three.wav", {1, 1, 1});
    Record();
    EXPECT_NEAR(Mixer::Get().Load(data / "whole.ogg")->Length(), 2, 1e-3f);

    for (const char* name : {"missing.ogg", "cut.ogg", "text.ogg", "three.wav"}) {
        // Loading twice must still log a single error, and does not throw.
        Mixer::Get().Load(data / name);
        auto& source = SceneObject::Create(name).Add<SoundSource>(
            {.clip = Mixer::Get().Load(data / name), .playWhenEnabled = true});
        RunFrames(1);
        EXPECT_FALSE(source.IsPlaying()) << name;
        EXPECT_EQ(log.Errors(name), 1) << name;
    }
    log.Clear();
    engine.reset();
    EXPECT_THAT(MessageOf<FileError>([&] { SoundOutput::OpenRecording(data / "no/folder.wav"); }),
                testing::HasSubstr("folder.wav"));
}

}  // namespace
}  // namespace qlor
