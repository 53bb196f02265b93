/*
 * Computes the root's derived values, loads the stored settings and decides whether the veteran
 * options are open to the player. Loading comes first, because that decision reads the loaded
 * player, landing totals and debug overrides; a player who fails it gets the restricted choices
 * reset. Averages are worked out from the comma-joined score lists in the statistics.
 */
#include "app/settings/qlor_settings.h"

#include "app/settings/data_binding.h"

namespace qlor {
namespace {

int MeanOf(const std::string& scores) {
    int count = 0;
    return QlorSettings::GetAverage(scores, count);
}

int CountOf(const std::string& scores) {
    int count = 0;
    QlorSettings::GetAverage(scores, count);
    return count;
}

// Hard landings, crash landings and bailouts don't count. One success is enough for
// CheckVeteranOptions.
int SuccessesIn(const QlorSettings::Statistics& statistics) {
    return statistics.safeLandingsTotal + statistics.goodLandingsTotal + statistics.perfectLandingsTotal;
}

}  // namespace

// The average settings share their names with the text lists in statisticStorage, but hold numbers
// computed from them.
QlorSettings::QlorSettings()
    : selectedRunwayIndex(this, "selectedRunwayIndex", [this] { return SelectedRunwayIndex(); }),
      averageScoreFinal(this, "averageScoreFinal", [this] { return MeanOf(statisticStorage.averageScoreFinal); }),
      averageFinalCount(this, "averageFinalCount", [this] { return CountOf(statisticStorage.averageScoreFinal); }),
      averageScoreFull(this, "averageScoreFull", [this] { return MeanOf(statisticStorage.averageScoreFull); }),
      averageFullCount(this, "averageFullCount", [this] { return CountOf(statisticStorage.averageScoreFull); }),
      totalSuccessfulLandings(this, "totalSuccessfulLandings", [this] { return SuccessesIn(statisticStorage); }) {}

QlorSettings& QlorSettings::Root() {
    QlorSettings* root = DataBinding::GetRootModel<QlorSettings>();
    return root ? *root : throw NullReferenceError("The root model is not a QlorSettings");
}

void QlorSettings::LoadPlayerPrefs() {
    try {
        AbstractSettingsModel::LoadPlayerPrefs();
    } catch (const std::exception& error) {
        LogWarning("{0}", error);
    }
    // A separate try, so that the veteran check still runs on whatever was loaded when loading
    // fails.
    try {
        if (!CheckVeteranOptions()) ResetVeteranOptions();
    } catch (const std::exception& error) {
        LogWarning("{0}", error);
    }

    LogInfo("[PREFS] numberOfFlightsTotal = {0}", statisticStorage.numberOfFlightsTotal);
    // The grade is read first. On a first start that resets it, which would otherwise undo the assignment.
    if (statisticStorage.lastLandingGrade != Statistics::kNoLandingYet && statisticStorage.numberOfFlightsTotal <= 0) {
        // With no flights on record, a stored grade of 3, say, goes back to 7.
        statisticStorage.lastLandingGrade = Statistics::kNoLandingYet;
    }
    LogInfo("[PREFS] lastLandingGrade = {0}", statisticStorage.lastLandingGrade);
}

bool QlorSettings::CheckVeteranOptions() {
    // The debug override wins in both directions: with it ON and veteranModeOverride OFF, even a
    // player with ten good landings is no veteran. Without it, any player but GUEST needs one
    // successful landing.
    const bool isVeteran = debugSettings.overrideVeteran == ON
                               ? debugSettings.veteranModeOverride == ON
                               : settings.player != Player::GUEST && totalSuccessfulLandings > 0;
    enableVeteranOptions = isVeteran ? ON : OFF;
    return isVeteran;
}

// The speedbrakePreference, landing site, runway and time of day keep their values.
void QlorSettings::ResetVeteranOptions() {
    ApproachConfig& approach = newFlight.approach;
    approach.entryPoint = ApproachConfig::EntryPoint::NOMINAL;
    approach.wind.direction = WindDirection::N;
    approach.wind.speed = WindSpeed::CALM;
    approach.failures.instrumentFailure = InstrumentFailure::OFF;
    approach.failures.speedbrake = Speedbrake::AUTO;
    settings.stabilityAugmentation = StabilityAugmentation::FULL;
    settings.showManualSpeedbrake = ON;
}

int QlorSettings::GetAverage(std::string_view values, int& count) {
    // The sum is wider than the items, so that adding large scores doesn't overflow an int.
    std::int64_t sum = 0;
    count = 0;
    while (!values.empty()) {
        const std::string_view item = values.substr(0, values.find(','));
        // Drops the item and its comma. The last item has no comma, so the length is capped: for
        // "80,90" this removes 3 characters, then 2.
        values.remove_prefix(std::min(item.size() + 1, values.size()));
        if (const auto number = ParseNumber<int>(item)) {
            sum += *number;
            ++count;
        }
    }
    // Skipped items don't weigh on the mean: "70,75,x" gives 145 / 2 = 72 with a count of 2. A
    // list without numbers gives 0 instead of dividing by zero.
    return count == 0 ? 0 : static_cast<int>(sum / count);
}

// The result keeps its site's own enumeration, as the numbers alone are ambiguous: EAFB22L, KSC33
// and WSSH35 are all 0.
EnumValue QlorSettings::SelectedRunwayIndex() const {
    switch (newFlight.landingSite.Get()) {
        case NewFlight::LandingSite::EAFB: return newFlight.runwayEAFB.Get();
        case NewFlight::LandingSite::KSC: return newFlight.runwayKSC.Get();
        case NewFlight::LandingSite::WSSH: return newFlight.runwayWSSH.Get();
    }
    // Reached when the stored number matches no enumerator.
    throw InvalidOperationError("There is no landing site {0}", newFlight.landingSite);
}

}  // namespace qlor
