/*
 * Runs the engine against a preferences file in the test's own data folder and checks what reaches
 * the disk and what comes back. Shutting the engine down saves the settings, so a test that wants
 * to see or edit the file destroys the engine first or saves explicitly, and then starts again.
 * Record values carry a companion key with a leading underscore that holds a hash of the value's
 * text and its name; a mismatch resets the record. The expected keys, defaults and ranges come
 * from a text table next to this code. The last two tests need no engine and check conversions and
 * averages on their own.
 */
#include <cmath>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/preferences.h"
#include "foundation/text/csv_parser.h"
#include "foundation/text/translation.h"
#include "support/settings_test.h"

namespace qlor {
namespace {

using Json = nlohmann::json;
using S = QlorSettings;

// Stored() shows the disk, not the running settings, so a change is visible there only after a
// save or a shutdown.
struct StoredSettings : SettingsTest {
    Path File() const { return data / "preferences.json"; }
    Json Stored() const { return Json::parse(ReadFile(File())); }

    /// Quits, changes these keys in the file, and starts again.
    void RestartWith(const Json& changes) {
        // The engine has to be gone before the file is read, because its shutdown saves; an edit
        // made earlier would be overwritten. Clearing the log afterwards leaves just the messages
        // of the start that loads the edited file.
        engine.reset();
        Json stored = Stored();
        stored.update(changes);
        SaveFile(File(), stored.dump());
        log.Clear();
        Restart();
    }
};

TEST_F(StoredSettings, AFirstStartSavesEveryDefault) {
    engine.reset();
    const Json stored = Stored();
    EXPECT_EQ(stored.size(), 163);
    EXPECT_EQ(stored["qlor.newFlight.approach.hacTurnAngle"], 180);
    EXPECT_EQ(stored["qlor.newFlight.dateTime"], "0");
    EXPECT_EQ(stored["qlor.debugSettings.otherTextures.filterMode"], 1);
    EXPECT_EQ(stored["qlor.leaderboardConfig.score"], 2);
    EXPECT_EQ(stored["qlor.statisticStorage.lastLandingGrade"], 7);

    // The first run logs warnings while it resets records that have no valid check yet. With those
    // cleared, a second start and save over the saved file must stay silent, which shows that the
    // written checks fit their values.
    log.Clear();
    Restart();
    Settings().SavePlayerPrefs();
    EXPECT_EQ(log.Warnings(), 0);
}

/// One line of the table of stored settings: key, first-start value and, for a slider, its range.
struct StoredKey {
    std::string key;
    Json value;
    std::optional<FloatRange> range;
};

// Reads tab-separated fields. The value is parsed as JSON, so a text in the table needs its quotes
// and a number must not have them; a malformed value throws and fails the test. Blank lines and
// lines starting with '#' are skipped.
std::vector<StoredKey> ReadStoredKeys() {
    std::ifstream file(canonical(AssetPath("")) / "../tests/app/settings/stored_settings.txt");
    std::vector<StoredKey> keys;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        std::istringstream fields(line);
        StoredKey& stored = keys.emplace_back();
        std::string value;
        std::getline(fields, stored.key, '\t');
        std::getline(fields, value, '\t');
        stored.value = Json::parse(value);
        // The range is set only when both numbers can be read. A line that ends after the value,
        // or has just one number, leaves it empty.
        if (FloatRange range; fields >> range.min >> range.max) stored.range = range;
    }
    return keys;
}

/// What the tree declares of a stored setting.
struct Declared {
    const EnumType* type;
    std::optional<FloatRange> range;
};

/// The text that a check value is computed from, less the property's name.
std::string ValueText(const Declared& declared, const Json& stored) {
    // The file holds an enumeration as a number, but its check is computed from the member's name,
    // so renaming a member invalidates checks that were saved before.
    if (declared.type) return declared.type->NameOf(stored.get<int>());
    // dump() would put JSON quotes around a text and the hash would differ, so texts are taken as
    // they are. A stored 0 becomes "0".
    return stored.is_string() ? stored.get<std::string>() : stored.dump();
}

// As pairs, ranges compare by both ends, and a setting without a range matches only a table line
// without one.
std::optional<std::pair<float, float>> Ends(const std::optional<FloatRange>& range) {
    return range ? std::optional(std::pair(range->min, range->max)) : std::nullopt;
}

TEST_F(StoredSettings, EveryKeyHasItsDefaultAndRange) {
    // Collected while the engine runs, since the settings tree is needed for it; the file is read
    // after the shutdown. The EnumType pointers are used after that point, so the types have to
    // outlive the engine.
    std::map<std::string, Declared> declared;
    Settings().ForEachProperty([&](const std::string& key, const SettingsProperty& property) {
        if (property.IsStored()) declared[key] = {property.GetEnumType(), property.range};
    });
    engine.reset();
    const Json saved = Stored();
    const std::vector<StoredKey> keys = ReadStoredKeys();
    // The three equal sizes, together with the lookup of each table key below, mean that neither
    // the file nor the tree has a key the table lacks, as long as the table names no key twice. A
    // new stored setting therefore needs a new table line and a new count here and in the other
    // tests that expect 163.
    ASSERT_EQ(keys.size(), 163);
    EXPECT_EQ(saved.size(), keys.size());
    EXPECT_EQ(declared.size(), keys.size());
    for (const auto& [key, value, range] : keys) {
        ASSERT_TRUE(saved.contains(key) && declared.contains(key)) << key;
        const std::string name = key.substr(key.rfind('.') + 1);
        if (name.starts_with('_')) {
            // Drops the underscore to find the guarded value:
            // "qlor.statisticStorage._crashesTotal" leads to "qlor.statisticStorage.crashesTotal".
            // With a saved 0 the expected check is the hash of "0crashesTotal".
            const std::string valueKey = key.substr(0, key.rfind('.') + 1) + name.substr(1);
            EXPECT_EQ(value, "");
            EXPECT_EQ(saved[key], S::mCreateMd5(ValueText(declared[valueKey], saved[valueKey]) + name.substr(1)))
                << key;
        } else {
            EXPECT_EQ(saved[key], value) << key;
        }
        EXPECT_EQ(Ends(declared[key].range), Ends(range)) << key;
    }
}

TEST_F(StoredSettings, EveryEnumerationMemberHasAText) {
    std::map<std::string, std::string> texts;
    for (const auto& row : CsvParser::Parse(ReadFile(AssetPath("Translations/en_us.csv")))) texts[row[0]] = row.back();
    std::set<std::string_view> types;
    Settings().ForEachProperty([&](const std::string&, const SettingsProperty& property) {
        const EnumType* type = property.GetEnumType();
        // Several settings can share one type, so a type is examined only the first time insert()
        // accepts its name. The return leaves the lambda, not the test, and the walk goes on with
        // the next property.
        if (!type || !types.insert(type->name).second) return;
        for (std::string_view member : type->members) {
            const std::string key = ToUpper(Format("ENUM_{0}_{1}", type->name, member));
            // Inside a lambda a failed ASSERT also returns just from the lambda: the remaining
            // members of this type are skipped, while other types are still checked.
            ASSERT_TRUE(texts.contains(key)) << key;
            EXPECT_NE(texts[key], member) << key;  // The player reads it.
        }
    });
    EXPECT_EQ(types.size(), 28);
}

TEST_F(StoredSettings, BothTextureGroupsHaveKeysOfTheirOwn) {
    // One field is changed in each group and the other left at its default. If the groups shared
    // their keys, one group's values would overwrite the other's, and at least one of the four
    // expectations after the restart would fail.
    Settings().debugSettings.terrainTextures.maxAnisotropy = 8;
    Settings().debugSettings.otherTextures.filterMode = TextureFilter::Trilinear;
    Restart();
    const auto& debug = Settings().debugSettings;
    EXPECT_EQ(debug.terrainTextures.maxAnisotropy.Get(), 8);
    EXPECT_EQ(debug.terrainTextures.filterMode.Get(), TextureFilter::Bilinear);
    EXPECT_EQ(debug.otherTextures.maxAnisotropy.Get(), 4);
    EXPECT_EQ(debug.otherTextures.filterMode.Get(), TextureFilter::Trilinear);
    engine.reset();
    EXPECT_EQ(Stored()["qlor.debugSettings.terrainTextures.maxAnisotropy"], 8);
    EXPECT_EQ(Stored()["qlor.debugSettings.otherTextures.filterMode"], 2);
}

TEST_F(StoredSettings, FloatsThatAreNotFiniteComeBackAsThemselves) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // JSON has no number for NaN or the infinities, so they are stored as texts. The 0.4 case
    // expects the short decimal: a float widened to double would be 0.4000000059604645 and would
    // not equal the double 0.4.
    const struct {
        float value;
        Json stored;
    } cases[] = {{std::nanf(""), "NaN"}, {kInfinity, "Infinity"}, {-kInfinity, "-Infinity"}, {0.4f, 0.4}, {-0.f, -0.0}};
    // Gets the resets of a first start over with. Otherwise the shutdown inside the first
    // Restart() would log their warnings after log.Clear(), and the count of zero would fail.
    Settings().SavePlayerPrefs();
    for (const auto& [value, stored] : cases) {
        Settings().audio.musicVolume = value;
        log.Clear();
        Restart();
        EXPECT_THAT(Settings().audio.musicVolume.Get(), testing::NanSensitiveFloatEq(value)) << stored;
        EXPECT_EQ(log.Warnings(), 0) << stored;
        Settings().SavePlayerPrefs();
        EXPECT_EQ(Stored()["qlor.audio.musicVolume"], stored);
    }
}

TEST_F(StoredSettings, ASaveThatAListenerStartsMidSaveLeavesTheWritingToTheOuterOne) {
    // On a first start the records fail their checks while the save reads them, and their resets notify.
    int inner = 0;
    bool fileWasWrittenEarly = false;
    Binding().AddPropertyChangeListener<std::string>("statisticStorage._crashesTotal", [&](const std::string& check) {
        // Calls with an empty check are passed over, so `inner` counts only the check that the
        // reset computes.
        if (check.empty()) return;
        Settings().statisticStorage.SavePlayerPrefs();
        // Runs while the outer save is still going through the settings. A nested save that wrote
        // the file now would make it exist here, with records that the outer save has not yet
        // dealt with.
        fileWasWrittenEarly |= exists(File());
        ++inner;
    });
    // Precondition: with a file left from an earlier save, exists() in the listener would say
    // nothing about who wrote it.
    ASSERT_FALSE(exists(File()));
    Settings().SavePlayerPrefs();
    EXPECT_EQ(inner, 1);
    EXPECT_FALSE(fileWasWrittenEarly);
    EXPECT_EQ(Stored()["qlor.statisticStorage._crashesTotal"], S::mCreateMd5("0crashesTotal"));
    EXPECT_EQ(Stored().size(), 163);
}

TEST_F(StoredSettings, EveryKindOfValueSurvivesARestart) {
    // Too long for a double, whose steps are 128 apart at this size: the final 1 would be lost and
    // 638536356000000000 would come back.
    Settings().newFlight.dateTime = 638536356000000001;
    Settings().audio.voiceVolume = 33.3f;
    // A number without a matching site is kept as it is and not replaced by the default. The last
    // expectation relies on this: the runway derived from the site has no case for 9, so reading
    // it throws.
    Settings().newFlight.landingSite = S::NewFlight::LandingSite{9};
    // The name needs both escaping and a character outside ASCII to survive the file. It is read
    // back through the translation of Player::USER, which shows the stored name.
    Settings().achievementStorage.userName = "Zoë \"Z\"";
    Settings().achievementStorage.pilot = S::AchievementState::VERIFIED;
    Restart();
    EXPECT_EQ(Settings().newFlight.dateTime.Get(), 638536356000000001);
    EXPECT_EQ(Settings().audio.voiceVolume.Get(), 33.3f);
    EXPECT_EQ(Translation::Get(S::Player::USER), "Zoë \"Z\"");
    EXPECT_EQ(Settings().achievementStorage.pilot.Get(), S::AchievementState::VERIFIED);
    EXPECT_THROW(Settings().selectedRunwayIndex.Get(), InvalidOperationError);
}

TEST_F(StoredSettings, AnEditedRecordIsResetOnce) {
    Settings().statisticStorage.numberOfFlightsTotal = 3;
    Settings().SavePlayerPrefs();
    // A literal rather than a call of mCreateMd5: a changed hash would otherwise alter both sides
    // of the comparison and go unnoticed, while checks in existing files would stop fitting.
    EXPECT_EQ(Stored()["qlor.statisticStorage._numberOfFlightsTotal"], "uVo+BsY1Ep3Gzadj5/IUkw==");
    // Both values are changed without their checks. The count is now 4 beside the check made for
    // 3, so it falls back to 0, and the pilot falls back to LOCKED.
    RestartWith({{"qlor.statisticStorage.numberOfFlightsTotal", 4}, {"qlor.achievementStorage.pilot", 2}});
    EXPECT_EQ(Settings().statisticStorage.numberOfFlightsTotal.Get(), 0);
    EXPECT_EQ(log.Warnings("Reset numberOfFlightsTotal - This should only happen on first start"), 1);
    EXPECT_EQ(Settings().achievementStorage.pilot.Get(), S::AchievementState::LOCKED);
    EXPECT_EQ(S::mCreateMd5("a€é"), S::mCreateMd5("a??"));
}

TEST_F(StoredSettings, ADamagedValueAloneTakesItsDefault) {
    Settings().statisticStorage.numberOfFlightsTotal = 3;
    // Four ways to be unusable: a date text with a letter in it, a text where a number belongs, a
    // number far beyond the range of int, and a list where a text belongs.
    const Json damages[] = {{{"qlor.newFlight.dateTime", "12x4"}},
                            {{"qlor.newFlight.approach.hacTurnAngle", "wide"}},
                            {{"qlor.settings.player", 1e30}},
                            {{"qlor.achievementStorage.avatarImage", {1, 2}}}};
    for (const Json& damage : damages) {
        RestartWith(damage);
        // Exactly one warning, naming the damaged key. This also shows that the damage of the
        // round before is gone, replaced by a usable value in the save at shutdown.
        EXPECT_THAT(log.Lines(LogLevel::WARNING), testing::ElementsAre(testing::HasSubstr(damage.begin().key())));
        EXPECT_EQ(Settings().statisticStorage.numberOfFlightsTotal.Get(), 3);
        EXPECT_EQ(Settings().newFlight.approach.hacTurnAngle.Get(), 180);
    }
}

TEST_F(StoredSettings, AnUnreadableStoreIsSetAside) {
    // The first text is not valid JSON; the second is, but holds a list instead of an object. Both
    // must be moved away, the second under the next free number so that the first copy is kept.
    for (const char* junk : {"{\"cut", "[]"}) {
        engine.reset();
        SaveFile(File(), junk);
        Restart();
    }
    engine.reset();
    EXPECT_EQ(ReadFile(data / "preferences.json.unreadable-1"), "{\"cut");
    EXPECT_EQ(ReadFile(data / "preferences.json.unreadable-2"), "[]");
    EXPECT_EQ(Stored().size(), 163);
}

TEST_F(StoredSettings, AFailedSaveIsReportedKeepsTheOldFileAndIsTriedAgain) {
    Settings().SavePlayerPrefs();
    // The save writes to this name, which contains the process id, before it replaces the real
    // file. A folder in its place, with something in it, makes that step fail.
    const Path inTheWay = Format("{0}.{1}.new", File(), getpid());
    std::filesystem::create_directories(inTheWay / "full");
    Settings().audio.voiceVolume = 5;
    Settings().audio.SavePlayerPrefs();
    EXPECT_EQ(log.Errors("Can't save"), 1);
    EXPECT_EQ(Stored()["qlor.audio.voiceVolume"], 80);

    log.Clear();
    std::filesystem::remove_all(inTheWay);
    // Pausing saves. Nothing has been assigned since the failed attempt, so the 5 reaches the disk
    // only if that failure left the change marked as unsaved.
    engine->SetPaused(true);
    EXPECT_EQ(Stored()["qlor.audio.voiceVolume"], 5);
}

TEST_F(StoredSettings, OnlyAVeteranKeepsTheHardOptions) {
    using enum S::Speedbrake;
    // The hard options survive a start for a USER with at least one good landing, or for anyone
    // when the override is on. A GUEST's landing does not count, so the third case loses them.
    const struct {
        S::Player player;
        int landings;
        bool overridden;
        S::WindSpeed wind;
        S::Speedbrake speedbrake;
    } cases[] = {{S::Player::USER, 0, false, S::WindSpeed::CALM, AUTO},
                 {S::Player::USER, 1, false, S::WindSpeed::SEVERE, MANUAL},
                 {S::Player::GUEST, 1, false, S::WindSpeed::CALM, AUTO},
                 {S::Player::GUEST, 0, true, S::WindSpeed::SEVERE, MANUAL}};
    for (auto [player, landings, overridden, wind, speedbrake] : cases) {
        Settings().settings.player = player;
        Settings().statisticStorage.goodLandingsTotal = landings;
        Settings().debugSettings.overrideVeteran = Settings().debugSettings.veteranModeOverride =
            S::QLorBool(overridden);
        // Set again in each round, because the restart before may have put them back to CALM and
        // AUTO.
        Settings().newFlight.approach.wind.speed = S::WindSpeed::SEVERE;
        Settings().newFlight.approach.failures.speedbrake = MANUAL;
        Restart();
        EXPECT_EQ(Settings().newFlight.approach.wind.speed.Get(), wind);
        EXPECT_EQ(Settings().newFlight.approach.failures.speedbrake.Get(), speedbrake);
    }
}

TEST_F(StoredSettings, GuardedValuesNotifyTheirCheckFirstAndOnlyOnChange) {
    auto& statistics = Settings().statisticStorage;
    statistics.SavePlayerPrefs();  // Past the resets of a first start.
    log.Clear();
    std::vector<std::string> heard;
    statistics.PropertyChanged.Add([&](ISettingsModel&, std::string_view name) { heard.emplace_back(name); });
    const auto store = [](int flights, const std::string& check) {
        Preferences::Get().SetInt("qlor.statisticStorage.numberOfFlightsTotal", flights);
        Preferences::Get().SetText("qlor.statisticStorage._numberOfFlightsTotal", check);
    };
    // The steps run in order and build on each other; `stored` is what the preferences hold after
    // the step. "set" changes only the model, so they still hold 0 until "load the same" saves the
    // 5. An edited check is loaded without complaint and heard alone; the following "save" finds
    // that it does not fit the 6, resets the record, notifies for both and stores 0.
    const struct {
        const char* step;
        std::function<void()> act;
        std::vector<std::string> heard;
        int stored;
    } steps[] = {
        {"set", [&] { statistics.numberOfFlightsTotal = 5; }, {"_numberOfFlightsTotal", "numberOfFlightsTotal"}, 0},
        {"set the same", [&] { statistics.numberOfFlightsTotal = 5; }, {}, 0},
        {"load the same", [&] { statistics.SavePlayerPrefs(), statistics.LoadPlayerPrefs(); }, {}, 5},
        {"load another",
         [&] { store(6, S::mCreateMd5("6numberOfFlightsTotal")), statistics.LoadPlayerPrefs(); },
         {"_numberOfFlightsTotal", "numberOfFlightsTotal"},
         6},
        {"edit the check", [&] { store(6, "edited"), statistics.LoadPlayerPrefs(); }, {"_numberOfFlightsTotal"}, 6},
        {"save", [&] { statistics.SavePlayerPrefs(); }, {"_numberOfFlightsTotal", "numberOfFlightsTotal"}, 0},
    };
    for (const auto& [step, act, expected, stored] : steps) {
        heard.clear();
        act();
        EXPECT_EQ(heard, expected) << step;
        EXPECT_EQ(Preferences::Get().GetInt("qlor.statisticStorage.numberOfFlightsTotal", -1), stored) << step;
    }
    // One reset over the whole sequence, the one in "save". The resets of the first start were
    // cleared from the log above.
    EXPECT_EQ(log.Warnings("Reset numberOfFlightsTotal"), 1);
    EXPECT_EQ(Preferences::Get().GetText("qlor.statisticStorage._numberOfFlightsTotal", ""),
              S::mCreateMd5("0numberOfFlightsTotal"));
}

TEST_F(StoredSettings, DerivedValuesFollowTheirSources) {
    using Site = S::NewFlight::LandingSite;
    auto& flight = Settings().newFlight;
    flight.runwayEAFB = S::NewFlight::EafbRunway::EAFB04R;
    flight.runwayWSSH = S::NewFlight::WsshRunway::WSSH17;
    // KSC's runway is not assigned above, so KSC33 is its default. Type and number are compared
    // separately, since runways of different sites could have equal numbers.
    const struct {
        Site site;
        EnumValue runway;
        const char* name;
    } sites[] = {{Site::EAFB, S::NewFlight::EafbRunway::EAFB04R, "EAFB04R"},
                 {Site::KSC, S::NewFlight::KscRunway::KSC33, "KSC33"},
                 {Site::WSSH, S::NewFlight::WsshRunway::WSSH17, "WSSH17"}};
    for (auto [site, runway, name] : sites) {
        flight.landingSite = site;
        const EnumValue selected = Settings().selectedRunwayIndex;
        EXPECT_EQ(selected.type, runway.type) << name;
        EXPECT_EQ(static_cast<int>(selected), static_cast<int>(runway)) << name;
        EXPECT_EQ(selected.Name(), name);
        EXPECT_EQ(Settings().selectedRunwayIndex.GetEnumType()->name, runway.type->name);
    }

    auto& statistics = Settings().statisticStorage;
    // The successful landings are 2 + 3 + 5 = 10; the 7 hard ones are left out.
    statistics.safeLandingsTotal = 2;
    statistics.goodLandingsTotal = 3;
    statistics.perfectLandingsTotal = 5;
    statistics.hardLandingsTotal = 7;
    // Items that are not numbers are skipped and not counted: ",90,80" gives 170 / 2 = 85, and
    // "1,x,-4" gives -3 / 2, which comes out as -1.
    statistics.averageScoreFinal = ",90,80";
    statistics.averageScoreFull = "1,x,-4";
    EXPECT_EQ(Settings().totalSuccessfulLandings, 10);
    EXPECT_EQ(std::pair(Settings().averageScoreFinal.Get(), Settings().averageFinalCount.Get()), std::pair(85, 2));
    EXPECT_EQ(std::pair(Settings().averageScoreFull.Get(), Settings().averageFullCount.Get()), std::pair(-1, 2));
    EXPECT_THROW(Settings().totalSuccessfulLandings.SetValue(1), InvalidOperationError);
}

TEST_F(StoredSettings, AFailedVeteranResetIsReportedAndTheLoadGoesOn) {
    // Written to the preferences directly, so that the separate tree below, which uses the same
    // prefix, loads a hard option without a good landing to justify it.
    Preferences::Get().SetInt("qlor.newFlight.approach.failures.speedbrake", 1);
    QlorSettings root;
    root.SetPrefsPrefix("qlor");
    root.newFlight.approach.failures.PropertyChanged.Add([&](ISettingsModel&, std::string_view) {
        // Throws only when the option is put back to AUTO, which is the veteran reset during the
        // load; loading the stored 1 passes through.
        if (root.newFlight.approach.failures.speedbrake == S::Speedbrake::AUTO) throw InvalidOperationError("refused");
    });
    log.Clear();
    root.LoadPlayerPrefs();
    EXPECT_EQ(log.Warnings("refused"), 1);
    // The grade and its log line show that the load went on to other settings after the exception.
    EXPECT_EQ(root.statisticStorage.lastLandingGrade.Get(), 7);
    EXPECT_EQ(log.Infos("[PREFS] lastLandingGrade = 7"), 1);
}

TEST(QLorBool, ConvertsEveryWay) {
    using B = S::QLorBool;
    using enum S::BooleanOffOn;
    // An int is true when it is not 0, so 2 and -1 are true. An enumeration value is true only
    // when it equals ON or SHOW, so an undeclared 2 is false there.
    const struct {
        B from;
        bool truth;
    } conversions[] = {{true, true},
                       {false, false},
                       {0, false},
                       {2, true},
                       {-1, true},
                       {ON, true},
                       {OFF, false},
                       {S::BooleanOffOn{2}, false},
                       {S::BooleanHideShow::SHOW, true},
                       {S::BooleanHideShow::HIDE, false},
                       {S::BooleanHideShow{2}, false}};
    for (auto [from, truth] : conversions) {
        EXPECT_EQ(static_cast<bool>(from), truth);
        // The number given at first is not kept: a QLorBool made from 2 or -1 converts back to 1.
        EXPECT_EQ(static_cast<int>(from), truth ? 1 : 0);
        EXPECT_EQ(static_cast<S::BooleanOffOn>(from), truth ? ON : OFF);
        EXPECT_EQ(static_cast<S::BooleanHideShow>(from), truth ? S::BooleanHideShow::SHOW : S::BooleanHideShow::HIDE);
    }
}

TEST(ScoreList, AveragesTheItemsThatAreNumbers) {
    // The last list adds up to 4294967294, beyond a 32-bit int, so the sum needs a wider type even
    // though the mean fits. In "-3, 2,x" the space before the 2 is accepted, and -1 / 2 gives 0.
    const struct {
        const char* list;
        int mean, count;
    } cases[] = {{"", 0, 0}, {",90,80", 85, 2}, {"-3, 2,x", 0, 2}, {"2147483647,2147483647", 2147483647, 2}};
    for (auto [list, mean, count] : cases) {
        // Starts at a count that cannot be right, so the empty list fails if GetAverage leaves the
        // argument untouched.
        int counted = -1;
        EXPECT_EQ(S::GetAverage(list, counted), mean) << list;
        EXPECT_EQ(counted, count) << list;
    }
}

}  // namespace
}  // namespace qlor
