/*
 * Runs the game engine on a virtual clock with a simulated headset and drives it from script
 * lines. The constructor loads the first scene and then lets the topics fill the tables of
 * commands and report fields. Play hands each line to RunLine, which looks up the command and runs
 * it; game time passes when a command calls RunFrame, which steps the engine and then tells the
 * watchers. Fields are stored as functions, so a report reads their values at the moment it is
 * asked for.
 */
#include "drive/player.h"

#include <iostream>

#include "devtools/scenes/developer_scenes.h"
#include "drive/topics.h"
#include "engine/headset/simulated_headset.h"
#include "engine/sample_scene.h"
#include "engine/scene/scene.h"
#include "engine/sound/sound_output.h"
#include "engine/time/time.h"
#include "scenes/main_scene.h"

namespace qlor::drive {
namespace {

/// Scenes that only a developer loads, in place of the game's.
void LoadDeveloperScene(const std::string& name, const Path& scratch) {
    // This scene is loaded under another name than the one given, so it returns before the common
    // Load at the end.
    if (name == "startup") {
        RegisterScenes();
        return Scene::Get().Load("StartupScene");
    }
    if (name == "sample") {
        Scene::Get().Register(name, [scratch] { BuildSampleScene(scratch); });
    } else if (std::ranges::find(DeveloperSceneNames(), name) != DeveloperSceneNames().end()) {
        RegisterDeveloperScene(name);
    } else {
        std::string names = "sample, startup";
        for (std::string_view developerScene : DeveloperSceneNames()) names += Format(", {0}", developerScene);
        throw ArgumentError("There is no scene {0}; there are {1}", name, names);
    }
    Scene::Get().Load(name);
}

}  // namespace

// EngineOptions reads options and mScratch while mEngine is being built, so both must stay
// declared before mEngine in the class.
Player::Player(Options given) : options(std::move(given)), mEngine(EngineOptions()) {
    Time::SetFixedStep(1 / options.rate);
    PrepareDrawing(options);
    if (options.scene.empty()) {
        LoadFirstScene();
    } else {
        LoadDeveloperScene(options.scene, mScratch.Get());
    }
    // Fields appear in the report in the order in which these calls add them.
    AddScriptTopic(*this);
    AddApplicationTopic(*this);
    AddHeadsetTopic(*this);
    AddMenuTopic(*this);
    AddPictureTopic(*this);
    AddFlightTopic(*this);
    AddSkyTopic(*this);
    AddRoamTopic(*this);
}

Engine::Options Player::EngineOptions() const {
    return {.dataFolder = options.data.empty() ? mScratch.Get() : options.data,
            .clock = std::make_unique<VirtualClock>(options.rate),
            .seed = options.seed,
            .headset = std::make_shared<SimulatedHeadset>(SimulatedDisplay{
                .size = {options.width, options.height}, .stereo = options.stereo, .refreshRate = options.rate}),
            .soundOutput = options.wav.empty() ? nullptr : SoundOutput::OpenRecording(options.wav)};
}

void Player::Play(std::istream& script) {
    std::string line;
    // Blank and comment lines count too, so the number matches the script file. The first failure
    // ends the run.
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            RunLine(line);
        } catch (const std::exception& error) {
            throw Error("line {0}: {1}: {2}", number, Trim(line), error);
        }
    }
}

void Player::RunLine(std::string_view line) {
    // The cut is made at the first #, wherever it stands, so no argument can contain one. Without
    // a #, find gives npos and the whole line is kept.
    Arguments arguments(line.substr(0, line.find('#')));
    if (arguments.AtEnd()) return;
    const std::string name = arguments.Word("The command");
    const auto command = mCommands.find(name);
    if (command == mCommands.end()) throw ArgumentError("There is no command {0}", name);
    command->second(arguments);
    // Checked after the command has run, so its effects have already taken place when this throws.
    if (!arguments.AtEnd()) throw ArgumentError("\"{0}\" is left over", arguments.Rest());
}

void Player::AddCommand(std::string name, std::function<void(Arguments&)> run) {
    // A name that is already taken keeps its first command, since emplace does not overwrite.
    mCommands.emplace(std::move(name), std::move(run));
}

void Player::AddField(std::string name, std::function<Json()> read) {
    mFields.emplace_back(std::move(name), std::move(read));
}

void Player::RunFrame() {
    mEngine.RunFrame();
    for (const auto& watcher : mWatchers) watcher();
}

void Player::RunSeconds(float seconds) {
    // At 72 Hz, 0.5 s is 36 frames, while 0.005 s rounds to none. A negative time runs none
    // either.
    for (auto frames = std::lround(seconds * options.rate); frames > 0; --frames) RunFrame();
}

// The reference points into mFields, so a later AddField may invalidate it.
const std::function<Json()>& Player::Field(std::string_view name) const {
    for (const auto& [fieldName, read] : mFields) {
        if (fieldName == name) return read;
    }
    throw ArgumentError("There is no field {0}", name);
}

Json Player::Report() const {
    Json report;
    for (const auto& [name, read] : mFields) report[name] = read();
    return report;
}

void Print(std::string_view line) { std::cout << line << '\n' << std::flush; }

}  // namespace qlor::drive
