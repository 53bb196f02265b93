// The records database, records.sqlite in the player's data folder, as a damaged disk or another program may leave
// it. The local platform service opens it and answers every kind of request; an answer may be an error, but each comes,
// in the next frame, and says which file is to blame.

#include "engine/engine.h"
#include "fuzz_support.h"
#include "platform/local_platform_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qlor;
    using Service = LocalPlatformService;
    const fuzz::Scratch& scratch = fuzz::FreshScratch();
    const Path file = scratch / Service::kFileName;
    SaveFile(file, fuzz::Text(data, size));
    Engine engine({.dataFolder = scratch.Get()});
    int asked = 0, answered = 0;
    const auto check = [&](const std::string& error, const auto&...) {
        ++answered;
        if (!error.empty()) fuzz::ExpectNamed(std::runtime_error(error), file.string());
    };
    {
        Service service(file, {.id = 7, .userName = "pilot", .displayName = "A Pilot"});
        const auto ask = [&](auto request) {
            ++asked;
            request(service);
        };
        ask([&](Service& s) { s.Initialize(check); });
        ask([&](Service& s) { s.GetLoggedInUser(check); });
        ask([&](Service& s) { s.GetAchievementDefinitions(check); });
        ask([&](Service& s) { s.GetAchievementProgress(check); });
        ask([&](Service& s) { s.UnlockAchievement("ACHIEVEMENT_PILOT", check); });
        ask([&](Service& s) { s.WriteLeaderboardEntry("LEADERBOARD_FINAL_APPROACH", 4200, check); });
        for (const auto filter : {Service::LeaderboardFilter::All, Service::LeaderboardFilter::Friends}) {
            for (const auto start : {Service::LeaderboardStart::Top, Service::LeaderboardStart::CentredOnViewer}) {
                ask([&](Service& s) {
                    s.GetLeaderboardEntries("LEADERBOARD_FINAL_APPROACH", 10, filter, start, check);
                });
            }
        }
        engine.RunFrame();
        engine.RunFrame();
    }
    if (answered != asked) fuzz::Fail(Format("{0} of {1} requests were answered", answered, asked));
    return 0;
}
