/*
 * Mirrors the player's account, boards and achievements from a PlatformService into state the game
 * can read, and sends unlocks and scores back. OnCreate installs a LocalPlatformService when no
 * service is set; the completion of Initialize then leads through StartAsync to Refresh, which
 * fetches the user first and the rest after. Reads go through Ask, which turns a completion into a
 * task. Fetched data stays in Learnt, while unlock states and best scores live in the settings,
 * where the answers to writes are recorded too.
 */
#include "platform/platform_service_plug.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "app/settings/data_binding.h"
#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/engine.h"
#include "engine/net/web_request.h"
#include "engine/render/image.h"
#include "foundation/task_utils.h"
#include "platform/local_platform_service.h"

namespace qlor {
namespace {

using Plug = PlatformServicePlug;
using Records = QlorSettings::Achievements;
using Bests = QlorSettings::Leaderboard;

// The pointer to member names a field without needing an object, so the table can be constexpr and
// is applied to the current settings at each use.
struct AchievementEntry {
    std::string_view apiName;
    GuardedSetting<QlorSettings::AchievementState> Records::*state;
};

// The position is the enum value less one: index 0 is value 1 and index 14 is value 15. Lookups in
// both directions, the state accessors and Reset all rely on this, so a new entry goes at the end,
// and the array size, the enum and the range in the error text have to follow.
constexpr std::array<AchievementEntry, 15> kAchievements{{
    {Plug::ACHIEVEMENT_DAREDEVIL, &Records::daredevil},
    {Plug::ACHIEVEMENT_STUNT_PILOT, &Records::stuntPilot},
    {Plug::ACHIEVEMENT_DISTINGUISHED_SERVICE_MEDAL, &Records::distinguishedServiceMedal},
    {Plug::ACHIEVEMENT_EXCEPTIONAL_ACHIEVEMENT_MEDAL, &Records::exceptionalAchievementMedal},
    {Plug::ACHIEVEMENT_EXCEPTIONAL_BRAVERY_MEDAL, &Records::exceptionalBraveryMedal},
    {Plug::ACHIEVEMENT_MASTER_ASTRONAUT_BADGE, &Records::masterAstronautBadge},
    {Plug::ACHIEVEMENT_SENIOR_ASTRONAUT_BADGE, &Records::seniorAstronautBadge},
    {Plug::ACHIEVEMENT_ASTRONAUT_BADGE, &Records::astronautBadge},
    {Plug::ACHIEVEMENT_GOLD_GRADE_ASTRONAUT_PIN, &Records::goldGradeAstronautPin},
    {Plug::ACHIEVEMENT_SILVER_GRADE_ASTRONAUT_PIN, &Records::silverGradeAstronautPin},
    {Plug::ACHIEVEMENT_SPACE_FLIGHT_MEDAL, &Records::spaceFlightMedal},
    {Plug::ACHIEVEMENT_COMMANDER, &Records::commander},
    {Plug::ACHIEVEMENT_PILOT, &Records::pilot},
    {Plug::ACHIEVEMENT_ASTRONAUT_CANDIDATE, &Records::astronautCandidate},
    {Plug::ACHIEVEMENT_EXCEPTIONAL_SERVICE_MEDAL, &Records::exceptionalServiceMedal},
}};

struct LeaderboardEntry {
    std::string_view apiName;
    GuardedSetting<int> Bests::*best;
};

// Ordered by the same rule as kAchievements, from value 1 at index 0 to value 7 at index 6.
constexpr std::array<LeaderboardEntry, 7> kLeaderboards{{
    {Plug::LEADERBOARD_FINAL_APPROACH, &Bests::finalApproach},
    {Plug::LEADERBOARD_FULL_APPROACH, &Bests::fullApproach},
    {Plug::LEADERBOARD_CONSECUTIVE_SAFE_LANDINGS, &Bests::consecutiveSafeLandings},
    {Plug::LEADERBOARD_CONSECUTIVE_GOOD_LANDINGS, &Bests::consecutiveGoodLandings},
    {Plug::LEADERBOARD_CONSECUTIVE_PERFECT_LANDINGS, &Bests::consecutivePerfectLandings},
    {Plug::LEADERBOARD_AVERAGE_FINAL_APPROACH, &Bests::averageFinalApproach},
    {Plug::LEADERBOARD_AVERAGE_FULL_APPROACHES, &Bests::averageFullApproaches},
}};

/// The table's entry of a value from 1, or null.
template <class Entry, std::size_t N, class Value>
const Entry* EntryOf(const std::array<Entry, N>& table, Value value) {
    // Value 0 gives index -1 and value N + 1 gives index N; both yield null. On null the Resolve
    // methods throw, the setters do nothing and the getters return LOCKED or 0.
    const int index = static_cast<int>(value) - 1;
    return index >= 0 && index < static_cast<int>(N) ? &table[static_cast<std::size_t>(index)] : nullptr;
}

template <class Value, class Entry, std::size_t N>
Value ValueOf(const std::array<Entry, N>& table, std::string_view apiName) {
    // The + 1 undoes the subtraction in EntryOf. A name that is not in the table gives Undefined
    // and no exception, so a service may report names the game doesn't know.
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].apiName == apiName) return static_cast<Value>(i + 1);
    }
    return Value::Undefined;
}

/// Answers can arrive after the settings are gone, at the end of a run.
QlorSettings* Root() { return DataBinding::GetRootModel<QlorSettings>(); }

const char* const kNoService = "there is no online service";
// Must name the same setting that DownloadAvatarTexture writes, or the listener would miss the
// change.
constexpr const char* kAvatarPath = "achievementStorage.avatarImage";
constexpr int kInitializationChecks = 150;
constexpr double kInitializationPoll = 0.1;  // s

/// What the layer has learnt in this run.
struct LearntState {
    // Keyed by api name. A missing key means that no answer has come yet, and a null value that
    // the last request failed.
    Plug::LeaderboardDictionary top100, userCentered, friends, friendsUserCentered;
    // Without a value until the definitions have first arrived, which WaitForInitialization tells
    // apart from a list that arrived empty.
    std::optional<std::vector<Plug::AchievementData>> achievements;
    Plug::UserPtr loggedInUser;
    std::shared_ptr<Texture> loggedInUserTexture;
};

LearntState& Learnt() { return PerEngine<LearntState>(); }

/// A request's completion as a task. Without a service it fails at once.
template <class Data, class Issue>
Task<std::pair<std::string, Data>> Ask(Issue issue) {
    // The completion holds a copy, because it can run after this function has returned; the copy
    // completes the very task handed out below.
    const TaskSource<std::pair<std::string, Data>> answer;
    if (const std::shared_ptr<PlatformService> service = Plug::Service()) {
        issue(*service, [answer](const std::string& error, const Data& data) { answer.Complete(error, data); });
    } else {
        answer.Complete(kNoService, Data{});
    }
    return answer.GetTask();
}

bool IsWebAddress(std::string_view url) {
    std::string scheme(url.substr(0, url.find(':')));
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Without a colon, `scheme` is the whole text, so a bare "http" would pass on the second test
    // alone; the first refuses it.
    return url.find(':') != std::string_view::npos && (scheme == "http" || scheme == "https");
}

}  // namespace

void PlatformServicePlug::OnCreate() {
    // A service put in place beforehand is kept, which is how another one can be substituted.
    if (!Service()) {
        Service() = std::make_shared<LocalPlatformService>(Engine::Get().DataFolder() / LocalPlatformService::kFileName,
                                                           LocalPlatformService::LocalPlayer());
    }
    // The outcome is not examined: each request of the refresh reports its own failure.
    Service()->Initialize([](const std::string& error) {
        LogInfo("[PLATFORM] Service core initialized");
        if (!error.empty()) LogWarning("[PLATFORM] The service could not be initialised: {0}", error);
        StartAsync();
    });
    // Initialize completes later, not within the call, so the listener is registered before a
    // refresh can change the avatar's path. It is kept in a member because removal needs the same
    // listener.
    mAvatarListener = Listener<std::string>(this, [](const std::string& path) { LoadAvatarTexture(path); });
    DataBinding::INSTANCE()->AddPropertyChangeListener<std::string>(kAvatarPath, mAvatarListener);
}

void PlatformServicePlug::OnDestroy() {
    // The binding can be gone already when a component is destroyed at the end of a run, and the
    // listener is unset if OnCreate did not get that far.
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE(); binding && mAvatarListener) {
        binding->RemovePropertyChangeListener<std::string>(kAvatarPath, mAvatarListener);
    }
}

// Returned by reference so that it can be replaced. Code that issues a request copies the pointer
// first, which keeps the service alive for the length of the call.
std::shared_ptr<PlatformService>& PlatformServicePlug::Service() {
    return PerEngine<std::shared_ptr<PlatformService>>();
}

Plug::LeaderboardDictionary& PlatformServicePlug::LeaderboardTop100() { return Learnt().top100; }
Plug::LeaderboardDictionary& PlatformServicePlug::LeaderboardUserCentered() { return Learnt().userCentered; }
Plug::LeaderboardDictionary& PlatformServicePlug::LeaderboardFriends() { return Learnt().friends; }
Plug::LeaderboardDictionary& PlatformServicePlug::LeaderboardFriendsUserCentered() {
    return Learnt().friendsUserCentered;
}
std::optional<std::vector<Plug::AchievementData>>& PlatformServicePlug::Achievements() { return Learnt().achievements; }
Plug::UserPtr& PlatformServicePlug::LoggedInUser() { return Learnt().loggedInUser; }
std::shared_ptr<Texture>& PlatformServicePlug::LoggedInUserTexture() { return Learnt().loggedInUserTexture; }

Task<> PlatformServicePlug::StartAsync() {
    LogInfo("Refresh");
    co_await Refresh();
    LogInfo("After Refresh");
}

// The user comes first because nothing else is fetched without one and the avatar download reads
// LoggedInUser(). The download, the boards and the progress are started without waiting, so
// Refresh can finish before they do.
Task<> PlatformServicePlug::Refresh() {
    QlorSettings& root = QlorSettings::Root();
    LoggedInUser() = co_await RefreshUser();
    const UserPtr user = LoggedInUser();
    if (!user) co_return;
    root.achievementStorage.platformId = user->PlatformID;
    root.achievementStorage.userName = user->DisplayName;
    // The local service gives no picture address, so with it nothing is downloaded.
    if (!user->SmallImageUrl.empty()) DownloadAvatarTexture(user->SmallImageUrl);
    RefreshLeaderboards();
    // Awaited, unlike the boards, because the progress is marked on the definitions stored here.
    // If they fail, the progress request still brings the settings up to date.
    co_await RefreshAchievements();
    RefreshAchievementProgress();
}

Task<Plug::UserPtr> PlatformServicePlug::RefreshUser() {
    using User = PlatformService::User;
    const auto [error, found] =
        co_await Ask<User>([](PlatformService& service, auto done) { service.GetLoggedInUser(std::move(done)); });
    if (!error.empty()) {
        LogWarning("[PLATFORM] {0}", error);
        // Otherwise the picture of an earlier player would remain without its player.
        LoggedInUserTexture() = nullptr;
        co_return nullptr;
    }
    LogInfo("[PLATFORM] msgData: platformID={0} displayName={1} imageURL={2} smallImageURL={3}", found.userName,
            found.displayName, found.imageUrl, found.smallImageUrl);
    // Empty fields fall back here, so that readers need no rule of their own: the display name to
    // the user name, as for an account without a full name, and the small picture to the large
    // one.
    auto user = std::make_shared<UserData>(UserData{
        .id = found.id,
        .DisplayName = found.displayName.empty() ? found.userName : found.displayName,
        .PlatformID = found.userName,
        .ImageUrl = found.imageUrl,
        .SmallImageUrl = found.smallImageUrl.empty() ? found.imageUrl : found.smallImageUrl,
    });
    LogInfo("[PLATFORM] userData: platformID={0} displayName={1} imageURL={2} smallImageURL={3}", user->PlatformID,
            user->DisplayName, user->ImageUrl, user->SmallImageUrl);
    co_return user;
}

// Id 7 gives 7.jpg; the ending is the same whatever format the picture has.
Path PlatformServicePlug::AvatarFile(std::uint64_t id) { return Engine::Get().DataFolder() / Format("{0}.jpg", id); }

// The address is taken by value because Refresh doesn't wait for this coroutine, and a reference
// could outlive the caller's string. `fail` may refer to it, since the copy lives in the
// coroutine's frame.
Task<> PlatformServicePlug::DownloadAvatarTexture(std::string url) {
    LogInfo("[PLATFORM] downloading avatar image from {0}", url);
    const auto fail = [&url](std::string_view why) {
        LogWarning("[PLATFORM] download avatar texture from {0} failed with exception {1}", url, why);
    };
    // Held in a local, so the id stays that of the player the download began for, even if
    // LoggedInUser() is replaced during the wait.
    const UserPtr user = LoggedInUser();
    if (!user) co_return fail("no player is logged in");
    if (!IsWebAddress(url)) co_return fail("the address is neither http nor https");
    const WebRequestPtr request = co_await TaskUtils::WrapWebRequest(WebRequest::Get(url));
    if (!request->Succeeded()) co_return fail(request->ErrorText());
    // The decoded picture is discarded. This only tests the body before SaveFile, so that an
    // answer that is no image doesn't overwrite the player's earlier file.
    try {
        DecodeImage(request->Body(), url);
    } catch (const FileError& error) {
        co_return fail(Format("the answer is no image: {0}", error));
    }
    const Path file = AvatarFile(user->id);
    try {
        SaveFile(file, request->Body());
    } catch (const FileError& error) {
        co_return fail(error.what());
    }
    // Fetched after the wait, when the settings may be gone; the saved file then simply stays on
    // disk.
    QlorSettings* root = Root();
    if (!root) co_return;
    // The same player's file has the same path, which raises no change: load it here.
    if (root->achievementStorage.avatarImage.Get() == file.string()) {
        LoadAvatarTexture(file.string());
    } else {
        // The change reaches LoadAvatarTexture through the listener set in OnCreate, so calling it
        // here as well would load the file twice.
        root->achievementStorage.avatarImage = file.string();
    }
    LogInfo("[PLATFORM] avatar texture downloaded to {0}", file.string());
}

// Replaces the texture only after the file has been read and decoded; on every other path the
// earlier one stays. It runs both from the listener and directly from DownloadAvatarTexture.
void PlatformServicePlug::LoadAvatarTexture(const std::string& path) {
    if (path.empty()) return;
    LogInfo("[PLATFORM] Loading avatar texture from {0}", path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return LogWarning("[PLATFORM] There is no avatar file {0}; the default avatar is shown", path);
    }
    try {
        LoggedInUserTexture() = std::make_shared<Texture>(DecodeImage(ReadFile(path), path));
    } catch (const FileError& failure) {
        LogWarning("[PLATFORM] Can't load the avatar: {0}", failure);
    }
}

Task<> PlatformServicePlug::RefreshLeaderboards() {
    struct LeaderboardTask {
        LeaderboardDictionary* leaderboard;
        std::string key;
        Task<LeaderboardRows> task;
    };
    // All requests are issued before the first is awaited, four for each board, so that a slow
    // answer doesn't delay the sending of the rest.
    std::vector<LeaderboardTask> tasks;
    for (const std::string_view name : LEADERBOARDS) {
        const std::string key(name);
        tasks.push_back({&LeaderboardTop100(), key, RefreshLeaderboard(key, LEADERBOARD_SIZE, false, false)});
        tasks.push_back({&LeaderboardUserCentered(), key, RefreshLeaderboard(key, LEADERBOARD_SIZE, false, true)});
        tasks.push_back({&LeaderboardFriends(), key, RefreshLeaderboard(key, LEADERBOARD_SIZE, true, false)});
        tasks.push_back(
            {&LeaderboardFriendsUserCentered(), key, RefreshLeaderboard(key, LEADERBOARD_SIZE, true, true)});
    }
    // The right side of an assignment is evaluated first, so a key appears only once its answer is
    // in. A failed request stores null over any earlier rows.
    for (const LeaderboardTask& pending : tasks) (*pending.leaderboard)[pending.key] = co_await pending.task;
}

Task<Plug::LeaderboardRows> PlatformServicePlug::RefreshLeaderboard(std::string lb, int size, bool friends,
                                                                    bool centered) {
    using Rows = std::vector<PlatformService::LeaderboardRow>;
    const auto filter = friends ? PlatformService::LeaderboardFilter::Friends : PlatformService::LeaderboardFilter::All;
    const auto start =
        centered ? PlatformService::LeaderboardStart::CentredOnViewer : PlatformService::LeaderboardStart::Top;
    // Capturing by reference is enough, because Ask calls this lambda before it returns and
    // doesn't keep it.
    const auto [error, found] = co_await Ask<Rows>([&](PlatformService& service, auto done) {
        service.GetLeaderboardEntries(lb, size, filter, start, std::move(done));
    });
    if (!error.empty()) {
        LogWarning("[PLATFORM] {0}", error);
        // Null stands for a failed request; a board without entries gives an empty list instead.
        co_return nullptr;
    }
    auto rows = std::make_shared<std::vector<LeaderboardData>>();
    rows->reserve(found.size());
    for (const PlatformService::LeaderboardRow& row : found) {
        // A row brings only the player's name on the service and picture addresses, so rows are
        // matched to the logged-in player by PlatformID and not by id.
        rows->push_back(
            {.Rank = row.rank,
             .Score = row.score,
             .User = std::make_shared<UserData>(
                 UserData{.PlatformID = row.userName, .ImageUrl = row.imageUrl, .SmallImageUrl = row.smallImageUrl})});
    }
    co_return rows;
}

Task<bool> PlatformServicePlug::RefreshAchievements() {
    using Definitions = std::vector<PlatformService::AchievementDefinition>;
    const auto [error, found] = co_await Ask<Definitions>(
        [](PlatformService& service, auto done) { service.GetAchievementDefinitions(std::move(done)); });
    if (!error.empty()) {
        LogWarning("[PLATFORM] {0}", error);
        // The definitions fetched earlier, if any, stay in place.
        co_return false;
    }
    std::vector<AchievementData> definitions;
    for (const PlatformService::AchievementDefinition& definition : found) {
        definitions.push_back({.id = ResolveAchievement(definition.apiName),
                               .Type = definition.kind,
                               .Name = definition.apiName,
                               .BitfieldLength = definition.bitfieldLength,
                               .Target = definition.target});
    }
    // Replaces the whole list, and the new entries are marked Unlocked only by
    // RefreshAchievementProgress, which therefore has to run after this.
    Achievements() = std::move(definitions);
    co_return true;
}

Task<bool> PlatformServicePlug::RefreshAchievementProgress() {
    using Names = std::vector<std::string>;
    const auto [error, found] = co_await Ask<Names>(
        [](PlatformService& service, auto done) { service.GetAchievementProgress(std::move(done)); });
    if (!error.empty()) {
        LogWarning("[PLATFORM] {0}", error);
        co_return false;
    }
    // Each name updates the fetched list, if there is one, and the setting. States are only raised
    // to VERIFIED here: an achievement missing from the answer keeps its state, so an ISSUED one
    // doesn't fall back to LOCKED.
    for (const std::string& name : found) {
        if (Achievements()) {
            const auto definition = std::ranges::find(*Achievements(), name, &AchievementData::Name);
            if (definition != Achievements()->end()) definition->Unlocked = true;
        }
        SetAchievementState(ResolveAchievement(name), AchievementState::VERIFIED);
    }
    co_return true;
}

std::string_view PlatformServicePlug::ResolveAchievement(Achievement achievement) {
    if (const AchievementEntry* entry = EntryOf(kAchievements, achievement)) return entry->apiName;
    throw OutOfRangeError("_achievement is {0}, outside 1 to 15", static_cast<int>(achievement));
}

Plug::Achievement PlatformServicePlug::ResolveAchievement(std::string_view apiName) {
    return ValueOf<Achievement>(kAchievements, apiName);
}

std::string_view PlatformServicePlug::ResolveLeaderboard(Leaderboard leaderboard) {
    if (const LeaderboardEntry* entry = EntryOf(kLeaderboards, leaderboard)) return entry->apiName;
    throw OutOfRangeError("_leaderboard is {0}, outside 1 to 7", static_cast<int>(leaderboard));
}

Plug::Leaderboard PlatformServicePlug::ResolveLeaderboard(std::string_view apiName) {
    return ValueOf<Leaderboard>(kLeaderboards, apiName);
}

void PlatformServicePlug::SetAchievementState(Achievement achievement, AchievementState state) {
    const AchievementEntry* entry = EntryOf(kAchievements, achievement);
    // The arrow binds tighter than .*, so this reads as achievementStorage.*(entry->state).
    if (QlorSettings* root = Root(); entry && root) (root->achievementStorage.*entry->state) = state;
}

Plug::AchievementState PlatformServicePlug::GetAchievementState(Achievement achievement) {
    const AchievementEntry* entry = EntryOf(kAchievements, achievement);
    QlorSettings* root = Root();
    return entry && root ? (root->achievementStorage.*entry->state).Get() : AchievementState::LOCKED;
}

void PlatformServicePlug::SetLeaderboard(Leaderboard leaderboard, int value) {
    const LeaderboardEntry* entry = EntryOf(kLeaderboards, leaderboard);
    if (QlorSettings* root = Root(); entry && root) (root->leaderboardStorage.*entry->best) = value;
}

int PlatformServicePlug::GetLeaderboard(Leaderboard leaderboard) {
    const LeaderboardEntry* entry = EntryOf(kLeaderboards, leaderboard);
    QlorSettings* root = Root();
    return entry && root ? (root->leaderboardStorage.*entry->best).Get() : 0;
}

void PlatformServicePlug::UnlockAchievement(Achievement achievement) {
    // Resolved first, so that a value outside the table throws before any state is changed.
    const std::string apiName(ResolveAchievement(achievement));
    // ISSUED means asked for and not confirmed. An achievement that was VERIFIED also returns to
    // ISSUED until the service answers.
    SetAchievementState(achievement, AchievementState::ISSUED);
    // Captures just the value and reaches the settings through Root(), so it can run after the
    // component or the settings are gone.
    const auto done = [achievement](const std::string& error) {
        if (error.empty()) return SetAchievementState(achievement, AchievementState::VERIFIED);
        // A failure leaves the achievement ISSUED and not LOCKED, even if the state was changed
        // during the wait.
        SetAchievementState(achievement, AchievementState::ISSUED);
        LogError("Achievement: {0}", error);
    };
    if (const std::shared_ptr<PlatformService> service = Service()) return service->UnlockAchievement(apiName, done);
    // Without a service this takes the same path as a failed request: the state stays ISSUED and
    // the error is logged.
    done(kNoService);
}

void PlatformServicePlug::CommitToLeaderboard(Leaderboard leaderboard, int value) {
    const std::string apiName(ResolveLeaderboard(leaderboard));
    LogInfo("Leaderboard: SET {0} = {1}", apiName, value);
    // With a best of 120, an offer of 120 is dropped and 121 is sent. The best rises only when the
    // service confirms, so after a failed write the same value can be offered again.
    if (value <= GetLeaderboard(leaderboard)) return;
    // Say 130 and 150 are both sent and 150 is confirmed first: when 130 follows, the larger of
    // 130 and 150 is stored and the best stays 150.
    const auto done = [leaderboard, value](const std::string& error) {
        // Of two writes in flight the larger stays the best, whichever is confirmed last.
        if (error.empty()) return SetLeaderboard(leaderboard, std::max(value, GetLeaderboard(leaderboard)));
        LogError("Leaderboard: {0}", error);
    };
    if (const std::shared_ptr<PlatformService> service = Service()) {
        return service->WriteLeaderboardEntry(apiName, value, done);
    }
    done(kNoService);
}

// Clears the settings only. The service's records and the fetched state are untouched, so the next
// refresh marks achievements the service has as unlocked VERIFIED again.
void PlatformServicePlug::Reset() {
    for (std::size_t i = 1; i <= kLeaderboards.size(); ++i) SetLeaderboard(static_cast<Leaderboard>(i), 0);
    for (std::size_t i = 1; i <= kAchievements.size(); ++i) {
        SetAchievementState(static_cast<Achievement>(i), AchievementState::LOCKED);
    }
}

// Raises the stored best to the score the service has for the player, and sends nothing. It reads
// the rows that RefreshLeaderboards fetched last, so it has an effect only after that has finished
// for the board.
void PlatformServicePlug::SyncLeaderboard(std::string_view lb) {
    try {
        const auto entry = LeaderboardFriendsUserCentered().find(lb);
        // Covers a board not yet answered, one whose request failed and one without entries.
        if (entry == LeaderboardFriendsUserCentered().end() || !entry->second || entry->second->empty()) return;
        // Caught at the end of this method, so the caller sees only a logged warning.
        if (!LoggedInUser()) throw NullReferenceError("No player is logged in");
        const std::string& player = LoggedInUser()->PlatformID;
        const auto row = std::ranges::find_if(
            *entry->second, [&](const LeaderboardData& data) { return data.User && data.User->PlatformID == player; });
        if (row == entry->second->end()) return;
        const Leaderboard leaderboard = ResolveLeaderboard(lb);
        const int best = GetLeaderboard(leaderboard);
        LogInfo("SYNC {0} {1}:{2} {3}", row->User->PlatformID, row->Rank, row->Score, best);
        if (row->Score <= best) return;
        LogWarning("SYNC Leaderboard {0}", lb);
        SetLeaderboard(leaderboard, static_cast<int>(static_cast<std::uint32_t>(row->Score)));
    } catch (const std::exception& failure) {
        LogWarning("{0}", failure.what());
    }
}

// Gives the position in these rows, counted from 0, and not the rank. The result is -1 without
// rows, without a logged-in player or when the player is not among them, so test it before
// indexing.
int PlatformServicePlug::GetUserLeaderboardIndex(const LeaderboardRows& lb) {
    if (!lb || !LoggedInUser()) return -1;
    for (std::size_t i = 0; i < lb->size(); ++i) {
        const UserPtr& user = (*lb)[i].User;
        if (user && user->PlatformID == LoggedInUser()->PlatformID) return static_cast<int>(i);
    }
    return -1;
}

Task<> PlatformServicePlug::WaitForInitialization() {
    const auto ready = [] {
        // The user and the texture must be there. Definitions that have not arrived don't hold
        // this up, but a list that arrived empty does.
        return LoggedInUser() && LoggedInUserTexture() && (!Achievements() || !Achievements()->empty());
    };
    // The counter drops after each wait and gives up below 0, so 150 allows 151 waits of 0.1 s,
    // about 15 s. Giving up returns just as success does, so a caller has to look at the state
    // itself.
    for (int counter = kInitializationChecks; !ready();) {
        co_await Seconds(kInitializationPoll);
        if (--counter < 0) co_return;
    }
}

}  // namespace qlor
