#include <benchmark/benchmark.h>
#include <sndfile.hh>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/sound/sound_source.h"

namespace qlor {
namespace {

/// A whole frame with as many sources playing as a flight has, the simulated headset and no sound output.
void FrameOfUnheardSound(benchmark::State& state) {
    constexpr int kSources = 21;
    constexpr int kSampleRate = 8000;
    const TemporaryFolder data;
    const std::vector<float> second(kSampleRate);
    SndfileHandle((data / "loop.wav").c_str(), SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kSampleRate)
        .write(second.data(), kSampleRate);

    Engine engine({.dataFolder = data.Get()});
    SceneObject& speaker = SceneObject::Create("Speaker");
    for (int i = 0; i < kSources; ++i) {
        speaker.Add<SoundSource>({.clip = Mixer::Get().Load(data / "loop.wav"), .loop = true, .playWhenEnabled = true});
    }
    for ([[maybe_unused]] auto frame : state) engine.RunFrame();
}
BENCHMARK(FrameOfUnheardSound);

}  // namespace
}  // namespace qlor
