#pragma once

#include <functional>
#include <iosfwd>
#include <map>

#include <nlohmann/json.hpp>

#include "drive/arguments.h"
#include "drive/options.h"
#include "engine/engine.h"

namespace qlor::drive {

using Json = nlohmann::ordered_json;

/// The real game on a virtual clock, played by a script. Each topic of topics.h adds its commands and report fields.
class Player {
public:
    explicit Player(Options options);

    /// Runs each line as it arrives. Throws an Error that gives the number of the line that failed.
    void Play(std::istream& script);

    void AddCommand(std::string name, std::function<void(Arguments&)> run);
    /// `read` returns null while there is no value.
    void AddField(std::string name, std::function<Json()> read);
    /// For a topic that watches the run.
    void AddFrameWatcher(std::function<void()> afterFrame) { mWatchers.push_back(std::move(afterFrame)); }

    void RunFrame();
    /// The nearest whole number of frames.
    void RunSeconds(float seconds);

    const std::function<Json()>& Field(std::string_view name) const;
    Json Report() const;

    const Options options;

private:
    Engine::Options EngineOptions() const;
    void RunLine(std::string_view line);

    TemporaryFolder mScratch;
    Engine mEngine;
    std::map<std::string, std::function<void(Arguments&)>> mCommands;
    std::vector<std::pair<std::string, std::function<Json()>>> mFields;
    std::vector<std::function<void()>> mWatchers;
};

/// Writes a line to standard output at once, for a program at the other end of a pipe.
void Print(std::string_view line);

}  // namespace qlor::drive
