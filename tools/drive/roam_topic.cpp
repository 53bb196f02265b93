#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "app/application_main.h"
#include "drive/topics.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/headset/simulated_headset.h"
#include "engine/render/components/camera.h"
#include "engine/render/compositor.h"
#include "engine/scene/scene.h"
#include "ui/surface/clickable_widgets.h"
#include "ui/widgets/vd_button.h"

namespace qlor::drive {
namespace {

/// The moves that a failure prints.
constexpr std::size_t kRememberedMoves = 24;
/// How long the headset may be on with nothing to see: longer than any fade and any load between the game's states.
constexpr float kDarkSeconds = 10;
/// Wall-clock seconds that may pass without a frame before the game counts as hung.
constexpr int kHangSeconds = 60;
/// Moves between the pictures that are looked at, when there are pictures.
constexpr int kPictureEvery = 250;
/// The share of a picture's pixels that must be lit for it not to be black. Stars alone light 0.002.
constexpr float kLeastLitShare = 0.0005f;
/// Where the head looks for a picture that is not black: ahead, to each side, behind, up and down.
constexpr float2 kAllRound[] = {{0, 0}, {90, 0}, {180, 0}, {-90, 0}, {0, 80}, {0, -80}};

/// Warnings that tell of a fault in the game's flow: a tween that outlived its target, a panel shown over another
/// without the one before being hidden.
constexpr std::string_view kFaultWarnings[] = {"[Animation]", "Ui is already showing"};

/// While it lives, keeps the first warning of a fault that any thread logs.
class WarningWatch {
public:
    WarningWatch() {
        mPrevious = SetLogSink([this](LogLevel level, std::string_view line) {
            mPrevious ? mPrevious(level, line) : WriteToStandardError(level, line);
            const auto isKind = [&](std::string_view kind) { return line.starts_with(kind); };
            if (level != LogLevel::WARNING || std::ranges::none_of(kFaultWarnings, isKind)) return;
            const std::scoped_lock lock(mMutex);
            if (mFirst.empty()) mFirst = line;
        });
    }
    WarningWatch(const WarningWatch&) = delete;
    WarningWatch& operator=(const WarningWatch&) = delete;
    ~WarningWatch() { SetLogSink(std::move(mPrevious)); }

    /// What the fault was, or nothing.
    std::string Fault() const {
        const std::scoped_lock lock(mMutex);
        return mFirst.empty() ? "" : Format("a warning was logged: {0}", mFirst);
    }

private:
    LogSink mPrevious;
    mutable std::mutex mMutex;
    std::string mFirst;
};

constexpr Button kButtons[] = {Button::One, Button::Two, Button::Trigger, Button::Thumbstick, Button::Fire1};

/// Whether anything is seen: the fade is not at black and a camera draws for the eyes.
bool SomethingIsShown() {
    const Handle<ApplicationMain> main = TheGame();
    if (main && main->opacity <= 0.02f) return false;
    for (const Camera* camera : Scene::Get().FindAll<Camera>()) {
        if (camera->IsRunning() && !camera->target) return true;
    }
    return false;
}

/// Whether a click on it hands the player over to another program: the manual, to the desktop's browser. A player
/// comes back from that, but a run would pile the programs up.
bool LeavesTheGame(const SceneObject& widget) {
    const vdButton* button = widget.Find<vdButton>();
    return button && std::ranges::find(button->action.globalActions, QlorSettings::GlobalActions::OPEN_MANUAL) !=
                         button->action.globalActions.end();
}

float LitShare(const Image& picture) {
    std::size_t lit = 0;
    for (const Color32& pixel : picture.pixels) lit += std::max({pixel.r, pixel.g, pixel.b}) > 12;
    return picture.pixels.empty() ? 0 : float(lit) / float(picture.pixels.size());
}

/// A player who does anything that can be done, at any moment, chosen by a seeded random source: clicks on what is
/// offered, buttons, keys, grabs, the thumbstick, turns of the head, sweeps of the ray, taking the headset off, and
/// waiting. It fails on a logged error, a warning of a fault, a thrown one, a picture left black, or (from a thread of
/// its own) frames that stop coming; the failure names the seed and the last moves.
class Roamer {
public:
    Roamer(Player& player, std::uint64_t seed) : mPlayer(player), mSeed(seed), mRandom(seed) {}

    /// Runs the moves and prints one line of JSON about them; with `trace`, each move goes to the log as it is made.
    void Play(int moves, bool trace);
    /// Called after every frame, those of other commands included.
    void AfterFrame();

private:
    void Move();
    void Click();
    void PressButton();
    void HoldKey();
    void Grab();
    void Thumb();
    void Look();
    void Sweep();
    void TakeOff();
    void Wait();

    void Frames(float seconds);
    void Frame() { mPlayer.RunFrame(); }
    void Note(std::string move);
    void LookAtPicture();
    void Watch(std::stop_token stop);
    [[noreturn]] void Fail(std::string_view why) const;
    std::string LastMoves() const;
    Json Summary(double wallSeconds) const;

    const auto& Pick(const auto& choices) { return choices[std::size_t(mRandom.Range(0, int(std::size(choices))))]; }

    Player& mPlayer;
    const std::uint64_t mSeed;
    Random mRandom;
    bool mRoaming = false;
    bool mTrace = false;
    std::atomic<int> mMove = 0;  ///< read by the watchdog too
    int mMoves = 0;
    int mErrorsBefore = 0;
    bool mMounted = true;
    float mDarkSeconds = 0;
    std::string mFault;

    mutable std::mutex mMovesMutex;
    std::deque<std::string> mLastMoves;
    std::uint64_t mMovesHash = 14695981039346656037ull;
    std::atomic<std::uint64_t> mFrames = 0;

    // What this roam went through: frames in each state, and how often it entered some.
    struct Tally {
        std::map<std::string, std::int64_t> stateFrames;  ///< counted, since a float sum would drift
        int flights = 0, replays = 0, pauses = 0, scored = 0, untakenClicks = 0, pictures = 0;
    } mTally;
    std::string mPlanetState, mGameState;
    bool mWasScored = false;
};

void Roamer::Play(int moves, bool trace) {
    if (moves < 1) throw ArgumentError("At least one move is needed");
    mMoves = moves;
    mTrace = trace;
    mTally = {};
    mFrames = 0;
    mMovesHash = 14695981039346656037ull;
    mErrorsBefore = LoggedErrorCount();
    mRoaming = true;
    const std::shared_ptr<void> stopRoaming(nullptr, [this](void*) { mRoaming = false; });
    const auto start = std::chrono::steady_clock::now();
    const std::jthread watchdog([this](std::stop_token stop) { Watch(stop); });
    const WarningWatch warnings;
    for (mMove = 1; mMove <= moves; ++mMove) {
        std::string fault;
        try {
            Move();
        } catch (const std::exception& error) {
            fault = error.what();
        }
        if (fault.empty()) fault = mFault;
        if (fault.empty() && LoggedErrorCount() > mErrorsBefore) fault = "an error was logged (above)";
        if (fault.empty()) fault = warnings.Fault();
        if (!fault.empty()) Fail(fault);
        if (!mPlayer.options.noGl && mMove % kPictureEvery == 0 && mMounted) LookAtPicture();
    }
    Print(Summary(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()).dump());
}

void Roamer::Move() {
    const int choice = mRandom.Range(0, 100);
    if (choice < 34) return Click();
    if (choice < 46) return PressButton();
    if (choice < 51) return HoldKey();
    if (choice < 61) return Grab();
    if (choice < 65) return Thumb();
    if (choice < 70) return Look();
    if (choice < 76) return Sweep();
    if (choice < 79) return TakeOff();
    Wait();
}

void Roamer::Click() {
    std::vector<ClickableWidget> offered = ClickableWidgets();
    std::erase_if(offered, [](const ClickableWidget& widget) { return LeavesTheGame(*widget.widget); });
    if (offered.empty()) {
        Note("click: nothing is offered; press Trigger");
        SimulatedHeadset::Get().Press(Button::Trigger);
        return Frames(2 / mPlayer.options.rate);
    }
    // Each label is as likely as another, so that a row of dots, which share one, counts once.
    std::vector<std::string> labels;
    for (const ClickableWidget& widget : offered) {
        if (std::ranges::find(labels, widget.widget->name) == labels.end()) labels.push_back(widget.widget->name);
    }
    const std::string& label = Pick(labels);
    std::erase_if(offered, [&](const ClickableWidget& widget) { return widget.widget->name != label; });
    const ClickableWidget& target = Pick(offered);
    Note(Format("click {0}", label));
    if (!ClickOn(mPlayer, target)) ++mTally.untakenClicks;
}

void Roamer::PressButton() {
    const Button button = Pick(kButtons);
    Note(Format("press {0}", EnumName(button)));
    SimulatedHeadset::Get().Press(button);
    Frames(2 / mPlayer.options.rate);
}

void Roamer::HoldKey() {
    const auto key = Key(mRandom.Range(int(Key::A), int(Key::Count)));
    const float seconds = mRandom.Range(0.0f, 1.5f);
    Note(Format("hold key {0} for {1:F2} s", EnumName(key), seconds));
    SimulatedHeadset::Get().Hold(key, true);
    Frames(seconds);
    SimulatedHeadset::Get().Hold(key, false);
    Frame();
}

void Roamer::Grab() {
    const int turns = mRandom.Range(1, 5);
    std::string move = "grab";
    for (int turn = 0; turn < turns; ++turn) {
        const float pitch = mRandom.Range(-60.0f, 60.0f), roll = mRandom.Range(-90.0f, 90.0f);
        const float seconds = mRandom.Range(0.0f, 3.0f);
        move += Format(" {0:F0} {1:F0} for {2:F2} s;", pitch, roll, seconds);
        SimulatedHeadset::Get().Grab(pitch, roll);
        Frames(seconds);
    }
    Note(move + " release");
    SimulatedHeadset::Get().Release();
    Frame();
}

void Roamer::Thumb() {
    const float2 position{mRandom.Range(-1.0f, 1.0f), mRandom.Range(-1.0f, 1.0f)};
    const float seconds = mRandom.Range(0.0f, 2.0f);
    Note(Format("thumb {0:F2} {1:F2} for {2:F2} s", position.x, position.y, seconds));
    SimulatedHeadset::Get().SetThumbstick(position);
    Frames(seconds);
    SimulatedHeadset::Get().SetThumbstick(float2(0));
    Frame();
}

void Roamer::Look() {
    const float yaw = mRandom.Range(-180.0f, 180.0f), pitch = mRandom.Range(-70.0f, 70.0f);
    Note(Format("look {0:F0} {1:F0}", yaw, pitch));
    SimulatedHeadset::Get().Look(yaw, pitch);
    Frame();
}

/// Aims the ray somewhere ahead and, most times, holds the trigger while sweeping it: over the globe, the sun's ring,
/// a slider, or nothing.
void Roamer::Sweep() {
    const auto direction = [](float2 degrees) {
        const float2 a = glm::radians(degrees);
        return float3(std::sin(a.x) * std::cos(a.y), std::sin(a.y), std::cos(a.x) * std::cos(a.y));
    };
    const float2 from{mRandom.Range(-90.0f, 90.0f), mRandom.Range(-60.0f, 60.0f)};
    const float2 by{mRandom.Range(-60.0f, 60.0f), mRandom.Range(-40.0f, 40.0f)};
    const bool held = mRandom.Range(0, 4) != 0;
    const int frames = mRandom.Range(1, 90);
    Note(Format("sweep from {0:F0} {1:F0} by {2:F0} {3:F0} in {4} frames{5}", from.x, from.y, by.x, by.y, frames,
                held ? ", trigger held" : ""));
    SimulatedHeadset& headset = SimulatedHeadset::Get();
    const float3 hand = Headset::Get().ActiveController().pose.position;
    headset.Point({hand, direction(from)});
    Frame();
    headset.Hold(Button::Trigger, held);
    for (int frame = 1; frame <= frames; ++frame) {
        headset.Point({hand, direction(from + by * (float(frame) / float(frames)))});
        Frame();
    }
    headset.Hold(Button::Trigger, false);
    Frame();
}

void Roamer::TakeOff() {
    const float seconds = mRandom.Range(0.0f, 20.0f);
    Note(Format("unmount for {0:F2} s, mount", seconds));
    SimulatedHeadset::Get().SetMounted(mMounted = false);
    Frames(seconds);
    SimulatedHeadset::Get().SetMounted(mMounted = true);
    mDarkSeconds = 0;
    Frame();
}

/// Mostly a moment; now and then long enough for a flight to get somewhere.
void Roamer::Wait() {
    const float seconds = mRandom.Range(0, 5) != 0 ? mRandom.Range(0.0f, 1.0f) : mRandom.Range(2.0f, 30.0f);
    Note(Format("wait {0:F2}", seconds));
    Frames(seconds);
}

void Roamer::Frames(float seconds) {
    for (auto frames = std::lround(seconds * mPlayer.options.rate); frames > 0; --frames) Frame();
}

void Roamer::Note(std::string move) {
    move = Format("{0} [{1} {2}] {3}", int(mMove), mPlanetState, mGameState, move);
    for (const char c : move) mMovesHash = (mMovesHash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    if (mTrace) LogInfo("roam {0}", move);
    const std::scoped_lock lock(mMovesMutex);
    mLastMoves.push_back(std::move(move));
    if (mLastMoves.size() > kRememberedMoves) mLastMoves.pop_front();
}

void Roamer::AfterFrame() {
    if (!mRoaming) return;
    ++mFrames;
    const float step = 1 / mPlayer.options.rate;
    const std::string planetState = mPlayer.Field("planetState")().get<std::string>();
    const std::string gameState = mPlayer.Field("gameState")().get<std::string>();
    if (planetState == "GAME" && mPlanetState != "GAME") ++mTally.flights;
    if (gameState == "REPLAY_RUNNING" && mGameState != "REPLAY_RUNNING") ++mTally.replays;
    if (gameState == "SIMULATION_PAUSED" && mGameState == "SIMULATION_RUNNING") ++mTally.pauses;
    const bool scored = mPlayer.Field("scored")() == true;
    mTally.scored += scored && !mWasScored;
    mWasScored = scored;
    mPlanetState = planetState;
    mGameState = gameState;
    ++mTally.stateFrames[planetState == "GAME" ? gameState : planetState];

    mDarkSeconds = mMounted && !SomethingIsShown() ? mDarkSeconds + step : 0;
    if (mDarkSeconds > kDarkSeconds && mFault.empty()) {
        mFault = Format("nothing has been seen for {0} s: the fade is at black or no camera draws", kDarkSeconds);
    }
}

/// A picture that is all but black is looked at again once the longest fade is over, all round: a player who looks into
/// empty space sees stars, and the menus may have been turned to where the head was, but a screen left black shows
/// nothing anywhere.
void Roamer::LookAtPicture() {
    const auto lit = [this] {
        ++mTally.pictures;
        return LitShare(TakeScreenshot([this] { Frame(); }));
    };
    if (lit() >= kLeastLitShare) return;
    Note("the picture is black; wait and look all round");
    Frames(kDarkSeconds);
    const float3 turn = ToEuler(Headset::Get().Head().rotation);
    float brightest = 0;
    for (const float2 look : kAllRound) {
        SimulatedHeadset::Get().Look(look.x, look.y);
        brightest = std::max(brightest, lit());
    }
    SimulatedHeadset::Get().Look(turn.y, -turn.x);
    if (brightest < kLeastLitShare) {
        Fail(Format("all round, the picture is still black after {0} s: at most {1:0.0000} of its pixels are lit",
                    kDarkSeconds, brightest));
    }
}

/// Frames are counted in the main thread; this one reports a hang when they stop, and ends the run, which cannot go on.
void Roamer::Watch(std::stop_token stop) {
    std::uint64_t frames = mFrames;
    auto lastFrame = std::chrono::steady_clock::now();
    while (!stop.stop_requested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto now = std::chrono::steady_clock::now();
        if (mFrames != frames) {
            frames = mFrames;
            lastFrame = now;
        } else if (now - lastFrame > std::chrono::seconds(kHangSeconds)) {
            LogError("roam --seed {0}, move {1} of {2}: no frame for {3} s; the last moves:\n{4}", mSeed, int(mMove),
                     mMoves, kHangSeconds, LastMoves());
            std::fflush(stderr);
            std::_Exit(3);
        }
    }
}

void Roamer::Fail(std::string_view why) const {
    throw Error("roam --seed {0}, move {1} of {2}: {3}; the last moves:\n{4}", mSeed, int(mMove), mMoves, why,
                LastMoves());
}

std::string Roamer::LastMoves() const {
    const std::scoped_lock lock(mMovesMutex);
    std::string moves;
    for (const std::string& move : mLastMoves) moves += Format("  {0}\n", move);
    return moves;
}

Json Roamer::Summary(double wallSeconds) const {
    Json seconds = Json::object();
    for (const auto& [state, frames] : mTally.stateFrames)
        seconds[state] = std::round(double(frames) / mPlayer.options.rate);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(mMovesHash));
    return {{"roamSeed", mSeed},
            {"moves", mMoves},
            {"movesHash", hash},
            {"frames", std::uint64_t(mFrames)},
            {"wallSeconds", std::round(wallSeconds * 10) / 10},
            {"errors", LoggedErrorCount() - mErrorsBefore},
            {"flights", mTally.flights},
            {"scored", mTally.scored},
            {"pauses", mTally.pauses},
            {"replays", mTally.replays},
            {"untakenClicks", mTally.untakenClicks},
            {"pictures", mTally.pictures},
            {"secondsIn", seconds}};
}

}  // namespace

void AddRoamTopic(Player& player) {
    const auto roamer = std::make_shared<Roamer>(player, player.options.seed);
    player.AddFrameWatcher([roamer] { roamer->AfterFrame(); });
    player.AddCommand("roam", [roamer](Arguments& arguments) {
        const int moves = ToInt(arguments.Number("The number of moves"));
        const std::string then = arguments.Rest();
        if (!then.empty() && then != "trace") throw ArgumentError("A roam may be traced, not \"{0}\"", then);
        roamer->Play(moves, then == "trace");
    });
}

}  // namespace qlor::drive
