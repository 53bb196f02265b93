#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "platform/platform_service.h"

namespace qlor {

/// A service that notes each request and answers only when told to, in any order: slow, failing or both. An answer
/// carries the error of its request in `errors`, else `error` ("" for success), as they are when it is given.
class ScriptedPlatformService final : public PlatformService {
public:
    void Initialize(Completion done) override { Note("initialize", std::move(done)); }
    void GetLoggedInUser(Answer<User> done) override { Note("user", std::move(done), user); }
    void GetAchievementDefinitions(Answer<std::vector<AchievementDefinition>> done) override {
        Note("definitions", std::move(done), definitions);
    }
    void GetAchievementProgress(Answer<std::vector<std::string>> done) override {
        Note("progress", std::move(done), progress);
    }
    void UnlockAchievement(const std::string& achievement, Completion done) override {
        unlocks.push_back(achievement);
        Note("unlock " + achievement, std::move(done));
    }
    void GetLeaderboardEntries(const std::string& leaderboard, int limit, LeaderboardFilter filter,
                               LeaderboardStart start, Answer<std::vector<LeaderboardRow>> done) override {
        const std::string view =
            Format("{0} {1}{2}", leaderboard, filter == LeaderboardFilter::Friends ? "friends" : "all",
                   start == LeaderboardStart::CentredOnViewer ? " centred" : "");
        limits.push_back(limit);
        Note("rows " + view, std::move(done), rows[view]);
    }
    void WriteLeaderboardEntry(const std::string& leaderboard, std::int64_t value, Completion done) override {
        writes.push_back(Format("{0}={1}", leaderboard, value));
        Note("write " + writes.back(), std::move(done));
    }

    /// The requests not answered yet, oldest first.
    std::vector<std::string> Pending() const {
        std::vector<std::string> names;
        names.reserve(pending.size());
        for (const Request& request : pending) names.push_back(request.name);
        return names;
    }
    /// Answers the oldest request whose name starts with `name`; false when there is none.
    bool Answer(const std::string& name = "") {
        const auto found = std::ranges::find_if(pending, [&](const Request& r) { return r.name.starts_with(name); });
        if (found == pending.end()) return false;
        AnswerAt(found);
        return true;
    }
    /// Answers every request, also those that the answers issue; the newest first when `backwards`.
    void AnswerAll(bool backwards = false) {
        while (!pending.empty()) AnswerAt(backwards ? pending.end() - 1 : pending.begin());
    }

    User user{.id = 7, .userName = "ada", .displayName = "Ada L.", .imageUrl = "", .smallImageUrl = ""};
    std::vector<AchievementDefinition> definitions;
    std::vector<std::string> progress;
    /// By view: "LEADERBOARD_FINAL_APPROACH all", "... all centred", "... friends", "... friends centred".
    std::map<std::string, std::vector<LeaderboardRow>> rows;

    std::string error;
    std::map<std::string, std::string> errors;

    std::vector<std::string> writes, unlocks;
    std::vector<int> limits;

private:
    struct Request {
        std::string name;
        std::function<void(const std::string& error)> answer;
    };

    void AnswerAt(const auto& at) {
        const Request request = std::move(*at);
        pending.erase(at);
        const auto error = errors.find(request.name);
        request.answer(error != errors.end() ? error->second : this->error);
    }
    void Note(std::string name, Completion done) { pending.push_back({std::move(name), std::move(done)}); }
    template <class Data>
    void Note(std::string name, PlatformService::Answer<Data> done, Data data) {
        pending.push_back({std::move(name), [done = std::move(done), data = std::move(data)](const std::string& error) {
                               done(error, error.empty() ? data : Data{});
                           }});
    }

    std::deque<Request> pending;
};

}  // namespace qlor
