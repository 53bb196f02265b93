#pragma once

#include "app/settings/settings_model.h"
#include "engine/render/resources/texture.h"

namespace qlor {

struct Score;

/// The root of the settings: every choice, option and record of the game, and its two top-level states. The names and
/// the enumerations' numbers are a stored format.
class QlorSettings : public AbstractSettingsModel {
public:
    enum class GlobalActions {
        PAUSE_GAME,
        RESUME_GAME,
        EXIT_TO_MAIN_MENU,
        RECENTER,
        START_FLIGHT,
        BACK_BUTTON_PRESSED,
        SET_TIME_TO_NOW,
        ENTER_REPLAY,
        EXIT_REPLAY,
        RESTART_FLIGHT,
        QUICK_FLIGHT,
        RESTART_QUICK_FLIGHT,
        CLEAR_STATS_ACHIEVEMENTS,
        OPEN_MANUAL,
        AUTOLAND_DEMO
    };
    enum class PlanetDisplayState { GAME, INTRO, SITE_SELECTION, APPROACH_SELECTION, WEATHER_SELECTION, SETTINGS };
    enum class SimState { SIMULATION_RUNNING, SIMULATION_PAUSED, SIMULATION_ENDED, REPLAY_RUNNING, REPLAY_PAUSED };
    enum class Help { INTRODUCTION, AUTOLAND, MANUAL };
    enum class BooleanOffOn { OFF, ON };
    enum class BooleanHideShow { HIDE, SHOW };
    enum class Player { USER, GUEST, AUTO };
    enum class Speedbrake { AUTO, MANUAL, OPEN, CLOSE };
    enum class InstrumentFailure { OFF, GUIDANCE, HUD };
    enum class StabilityAugmentation { FULL, NONE };
    enum class WindDirection { N, NE, E, SE, S, SW, W, NW };
    enum class WindSpeed { CALM, LIGHT, MODERATE, SEVERE };
    enum class ComfortRating { COMFORTABLE, MODERATE };
    enum class DisabledTooltip { NONE, FINAL_APPROACH, VETERAN, NO_CORRIDOR, NO_HUD };
    enum class ApproachType { FULL, FINAL };
    enum class LeaderboardFilter { FRIENDS, TOP100, USER };
    enum class LeaderboardFilter2 { ALL, FRIENDS };
    enum class LeaderboardFilter3 { USER, TOP };
    enum class LandingScore { SAFE, GOOD, PERFECT };
    enum class LeaderboardMode { MAX, AVERAGE, CONSECUTIVE };
    enum class AchievementState { LOCKED, ISSUED, VERIFIED };

    static constexpr BooleanOffOn OFF = BooleanOffOn::OFF;
    static constexpr BooleanOffOn ON = BooleanOffOn::ON;

    /// A truth value that converts to and from the forms in which settings hold one.
    struct QLorBool {
        QLorBool(bool truth) : value(truth) {}
        QLorBool(int number) : value(number != 0) {}
        QLorBool(BooleanOffOn state) : value(state == ON) {}
        QLorBool(BooleanHideShow state) : value(state == BooleanHideShow::SHOW) {}

        operator bool() const { return value; }
        operator int() const { return value; }
        operator BooleanOffOn() const { return value ? ON : OFF; }
        operator BooleanHideShow() const { return value ? BooleanHideShow::SHOW : BooleanHideShow::HIDE; }

        bool value;
    };

    /// The direction is relative to the runway: N is a headwind.
    struct Wind : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        Setting<WindDirection> direction{this, "direction"};
        Setting<WindSpeed> speed{this, "speed"};
    };

    struct Failures : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        Setting<Speedbrake> speedbrake{this, "speedbrake"};
        Setting<Speedbrake> speedbrakePreference{this, "speedbrakePreference"};  ///< For quick flights.
        Setting<InstrumentFailure> instrumentFailure{this, "instrumentFailure"};
    };

    struct ApproachConfig : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        enum class HacSide { LEFT, RIGHT };
        enum class EntryPoint { NOMINAL, MINIMUM };
        enum class Approach { FINAL, STRAIGHT_IN, OVERHEAD };
        enum class TimeOfDay { DAWN, DAY, DUSK, NIGHT, UNSPECIFIED };

        Wind wind{this, "wind"};
        Failures failures{this, "failures"};
        Setting<float> hacTurnAngle{this, "hacTurnAngle", 180, FloatRange{0, 360}};
        Setting<HacSide> hacSide{this, "hacSide"};
        Setting<EntryPoint> entryPoint{this, "entryPoint"};
        Setting<Approach> approach{this, "approach"};
        Setting<TimeOfDay> timeOfDay{this, "timeOfDay"};
    };

    /// The next flight.
    struct NewFlight : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        enum class LandingSite { EAFB, KSC, WSSH };
        enum class EafbRunway { EAFB22L, EAFB04R };
        enum class KscRunway { KSC33, KSC15 };
        enum class WsshRunway { WSSH35, WSSH17 };

        ApproachConfig approach{this, "approach"};
        Setting<std::int64_t> dateTime{this, "dateTime"};  ///< UTC ticks; 0 is unset.
        Setting<LandingSite> landingSite{this, "landingSite"};
        Setting<EafbRunway> runwayEAFB{this, "runwayEAFB"};
        Setting<KscRunway> runwayKSC{this, "runwayKSC"};
        Setting<WsshRunway> runwayWSSH{this, "runwayWSSH"};
        Setting<BooleanOffOn> isRandomFlight{this, "isRandomFlight"};
    };

    struct TextureDebugSettings : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        Setting<int> maxAnisotropy{this, "maxAnisotropy", 4, FloatRange{0, 16}};
        Setting<TextureFilter> filterMode{this, "filterMode", TextureFilter::Bilinear};
    };

    /// Options for developers. Many have no reader, and are only stored.
    struct DebugSettings : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        TextureDebugSettings terrainTextures{this, "terrainTextures"};
        TextureDebugSettings otherTextures{this, "otherTextures"};
        Setting<int> foveatedRenderingLevel{this, "foveatedRenderingLevel", 4, FloatRange{0, 4}};
        Setting<int> cpuLevel{this, "cpuLevel", 2, FloatRange{0, 4}};
        Setting<int> gpuLevel{this, "gpuLevel", 2, FloatRange{0, 4}};
        Setting<int> vSync{this, "vSync", 1, FloatRange{0, 4}};
        Setting<int> maxSubdivLevel{this, "maxSubdivLevel", 12, FloatRange{0, 20}};
        Setting<int> maxTilesPerFrame{this, "maxTilesPerFrame", 64, FloatRange{1, 128}};
        Setting<float> ppovX{this, "ppovX", 0, FloatRange{-0.2f, 0.2f}};
        Setting<float> ppovY{this, "ppovY", 0, FloatRange{-0.2f, 0.2f}};
        Setting<float> ppovZ{this, "ppovZ", 0, FloatRange{-0.2f, 0.2f}};
        Setting<int> terrainMeshResolution{this, "terrainMeshResolution", 4, FloatRange{2, 16}};
        Setting<int> subdivSeedRadius{this, "subdivSeedRadius", 3, FloatRange{0, 5}};
        Setting<float> uiGamma{this, "uiGamma", 0.4f, FloatRange{0.25f, 2}};
        Setting<float> parallaxStrength{this, "parallaxStrength", 2.5f, FloatRange{-10, 10}};
        Setting<float> parallaxOffset{this, "parallaxOffset", -0.2f, FloatRange{-1, 1}};
        Setting<BooleanOffOn> showDebugInfo{this, "showDebugInfo"};
        Setting<BooleanOffOn> highRefeshRate{this, "highRefeshRate", ON};
        Setting<BooleanOffOn> useComputeShader{this, "useComputeShader", ON};
        Setting<BooleanOffOn> hideTerrain{this, "hideTerrain"};
        Setting<BooleanOffOn> flightdeckSoftShadows{this, "flightdeckSoftShadows", ON};
        Setting<BooleanOffOn> subdivideOnCoroutine{this, "subdivideOnCoroutine", ON};
        Setting<BooleanOffOn> emulate3DOF{this, "emulate3DOF"};
        Setting<BooleanOffOn> shortApproach{this, "shortApproach"};
        Setting<BooleanOffOn> perPixelTerrainNormals{this, "perPixelTerrainNormals"};
        Setting<BooleanOffOn> renderMFDs{this, "renderMFDs", ON};
        Setting<BooleanOffOn> showMFDs{this, "showMFDs", ON};
        Setting<BooleanOffOn> overrideVeteran{this, "overrideVeteran"};
        Setting<BooleanOffOn> veteranModeOverride{this, "veteranModeOverride"};
        Setting<BooleanOffOn> leaderboardTestData{this, "leaderboardTestData"};
        Setting<BooleanOffOn> enableDebugging{this, "enableDebugging"};
    };

    /// The player's preferences.
    struct Settings : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        Setting<Player> player{this, "player"};
        Setting<BooleanHideShow> showGlideslope{this, "showGlideslope", BooleanHideShow::SHOW};
        Setting<ComfortRating> comfortLevel{this, "comfortLevel", ComfortRating::MODERATE};
        Setting<BooleanOffOn> lockChaseToRunway{this, "lockChaseToRunway", ON};
        Setting<BooleanHideShow> showExternalHud{this, "showExternalHud", BooleanHideShow::SHOW};
        Setting<BooleanOffOn> alignExternalHud{this, "alignExternalHud", ON};
        Setting<StabilityAugmentation> stabilityAugmentation{this, "stabilityAugmentation"};
        Setting<BooleanOffOn> showOnboardingAnimation{this, "showOnboardingAnimation", ON};
        Setting<BooleanOffOn> showManualSpeedbrake{this, "showManualSpeedbrake", ON};
    };

    struct DisplayState : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        Setting<BooleanOffOn> runwayLights{this, "runwayLights", ON};
        Setting<BooleanOffOn> locationMarkers{this, "locationMarkers"};
    };

    /// In percent.
    struct Audio : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        Setting<float> musicVolume{this, "musicVolume", 80, FloatRange{0, 100}};
        Setting<float> effectsVolume{this, "effectsVolume", 80, FloatRange{0, 100}};
        Setting<float> voiceVolume{this, "voiceVolume", 80, FloatRange{0, 100}};
    };

    /// The choices on the leaderboard pages.
    struct LeaderboardUi : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        Setting<int> leaderboardIndex{this, "leaderboardIndex"};
        Setting<ApproachType> type{this, "type"};
        Setting<LeaderboardFilter2> filter{this, "filter"};
        Setting<LeaderboardFilter3> view{this, "view"};
        Setting<LeaderboardFilter> friends{this, "friends"};
        Setting<LeaderboardMode> mode{this, "mode"};
        Setting<LandingScore> score{this, "score", LandingScore::PERFECT};
    };

    /// The platform's user, and the local copy of each achievement's state.
    struct Achievements : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        GuardedSetting<std::string> platformId{this, "platformId"};
        GuardedSetting<std::string> userName{this, "userName"};
        Setting<std::string> avatarImage{this, "avatarImage"};
        GuardedSetting<AchievementState> daredevil{this, "daredevil"};
        GuardedSetting<AchievementState> stuntPilot{this, "stuntPilot"};
        GuardedSetting<AchievementState> distinguishedServiceMedal{this, "distinguishedServiceMedal"};
        GuardedSetting<AchievementState> exceptionalAchievementMedal{this, "exceptionalAchievementMedal"};
        GuardedSetting<AchievementState> exceptionalBraveryMedal{this, "exceptionalBraveryMedal"};
        GuardedSetting<AchievementState> masterAstronautBadge{this, "masterAstronautBadge"};
        GuardedSetting<AchievementState> seniorAstronautBadge{this, "seniorAstronautBadge"};
        GuardedSetting<AchievementState> astronautBadge{this, "astronautBadge"};
        GuardedSetting<AchievementState> goldGradeAstronautPin{this, "goldGradeAstronautPin"};
        GuardedSetting<AchievementState> silverGradeAstronautPin{this, "silverGradeAstronautPin"};
        GuardedSetting<AchievementState> spaceFlightMedal{this, "spaceFlightMedal"};
        GuardedSetting<AchievementState> commander{this, "commander"};
        GuardedSetting<AchievementState> pilot{this, "pilot"};
        GuardedSetting<AchievementState> astronautCandidate{this, "astronautCandidate"};
        GuardedSetting<AchievementState> exceptionalServiceMedal{this, "exceptionalServiceMedal"};
    };

    /// The player's best on each board, as last confirmed by the platform.
    struct Leaderboard : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        GuardedSetting<int> finalApproach{this, "finalApproach"};
        GuardedSetting<int> fullApproach{this, "fullApproach"};
        GuardedSetting<int> consecutiveSafeLandings{this, "consecutiveSafeLandings"};
        GuardedSetting<int> consecutiveGoodLandings{this, "consecutiveGoodLandings"};
        GuardedSetting<int> consecutivePerfectLandings{this, "consecutivePerfectLandings"};
        GuardedSetting<int> averageFinalApproach{this, "averageFinalApproach"};
        GuardedSetting<int> averageFullApproaches{this, "averageFullApproaches"};
    };

    /// The history of all filed flights.
    struct Statistics : AbstractSettingsModel {
        using AbstractSettingsModel::AbstractSettingsModel;

        /// The number of the grade NONE.
        static constexpr int kNoLandingYet = 7;

        GuardedSetting<int> safeLandingsTotal{this, "safeLandingsTotal"};
        GuardedSetting<int> goodLandingsTotal{this, "goodLandingsTotal"};
        GuardedSetting<int> perfectLandingsTotal{this, "perfectLandingsTotal"};
        GuardedSetting<int> lastLandingGrade{this, "lastLandingGrade", kNoLandingYet};
        GuardedSetting<int> consecutiveSafeLandingsCount{this, "consecutiveSafeLandingsCount"};
        GuardedSetting<int> consecutiveGoodLandingsCount{this, "consecutiveGoodLandingsCount"};
        GuardedSetting<int> consecutivePerfectLandingsCount{this, "consecutivePerfectLandingsCount"};
        GuardedSetting<int> numberOfFlightsTotal{this, "numberOfFlightsTotal"};
        GuardedSetting<int> hardLandingsTotal{this, "hardLandingsTotal"};
        GuardedSetting<int> crashLandingsTotal{this, "crashLandingsTotal"};
        GuardedSetting<int> crashesTotal{this, "crashesTotal"};
        GuardedSetting<int> bailoutsTotal{this, "bailoutsTotal"};
        GuardedSetting<int> flightTimeSecondsTotal{this, "flightTimeSecondsTotal"};
        GuardedSetting<int> lastScore{this, "lastScore"};
        GuardedSetting<int> lastScoreFinal{this, "lastScoreFinal"};
        GuardedSetting<int> lastScoreFull{this, "lastScoreFull"};
        GuardedSetting<int> bestScoreFinal{this, "bestScoreFinal"};
        GuardedSetting<int> bestScoreFull{this, "bestScoreFull"};
        /// The latest scores, oldest first, joined by commas.
        GuardedSetting<std::string> averageScoreFinal{this, "averageScoreFinal"};
        GuardedSetting<std::string> averageScoreFull{this, "averageScoreFull"};
    };

    /// How many scores an average is taken over.
    static constexpr int kAveragingIntegrationWindow = 25;

    QlorSettings();

    /// The running game's settings. Throws NullReferenceError until the SettingsManager has been created.
    static QlorSettings& Root();

    /// Loads the tree, then takes back the veteran's options from a player who is none.
    void LoadPlayerPrefs() override;
    /// Recomputes `enableVeteranOptions`, and returns whether it is ON.
    bool CheckVeteranOptions();
    /// The mean, without its fraction, of the whole numbers in a list; other items are skipped.
    static int GetAverage(std::string_view values, int& count);

    /// Files one scored flight into the records, once: the statistics are updated and saved, the boards are sent
    /// their values and the achievements it earns are asked for. Only the USER player's flights count; another's is
    /// marked filed and changes nothing.
    void FileLanding(Score& score);
    /// A score list with `newValue` appended and its front trimmed to the last `kAveragingIntegrationWindow` scores.
    static std::string AddAverage(std::string_view values, int newValue);
    /// Empties the statistics, without saving them; the boards' bests and the achievements stay.
    void ClearStats();

    NewFlight newFlight{this, "newFlight"};
    DebugSettings debugSettings{this, "debugSettings"};
    Settings settings{this, "settings"};
    DisplayState displayState{this, "displayState"};
    Audio audio{this, "audio"};
    LeaderboardUi leaderboardConfig{this, "leaderboardConfig"};
    Achievements achievementStorage{this, "achievementStorage"};
    Leaderboard leaderboardStorage{this, "leaderboardStorage"};
    Statistics statisticStorage{this, "statisticStorage"};

    Setting<PlanetDisplayState> planetState{this, "planetState"};
    Setting<SimState> gameState{this, "gameState"};
    Setting<BooleanOffOn> enableVeteranOptions{this, "enableVeteranOptions"};
    Setting<Help> help{this, "help"};

    /// The runway setting of the selected site, for example a KscRunway. Throws InvalidOperationError for a site that
    /// is none of the three.
    DerivedSetting<EnumValue> selectedRunwayIndex;
    /// The mean and the number of the scores in the lists of the statistics.
    DerivedSetting<int> averageScoreFinal;
    DerivedSetting<int> averageFinalCount;
    DerivedSetting<int> averageScoreFull;
    DerivedSetting<int> averageFullCount;
    /// Safe, good and perfect landings.
    DerivedSetting<int> totalSuccessfulLandings;

private:
    EnumValue SelectedRunwayIndex() const;
    void ResetVeteranOptions();
};

}  // namespace qlor
