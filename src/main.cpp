/*
 * Builds the engine with the system clock, a random seed, the headset and the sound device, loads
 * the first scene and runs it. A standard exception, even one from building the engine, is logged
 * and gives exit code 1.
 */
#include <random>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/headset/open_headset.h"
#include "engine/sound/sound_output.h"
#include "scenes/main_scene.h"

int main() {
    using namespace qlor;
    try {
        Engine engine({.dataFolder = UserDataFolder(),
                       .clock = std::make_unique<SystemClock>(),
                       .seed = std::random_device()(),
                       .headset = OpenHeadset(),
                       .soundOutput = SoundOutput::OpenDevice()});
        LoadFirstScene();
        engine.Run();
        return 0;
    } catch (const std::exception& error) {
        LogError("{0}", error);
        return 1;
    }
}
