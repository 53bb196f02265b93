/*
 * Checks how flight recordings are kept, blended and stored. The Replay tests fill a small
 * recording past its capacity and blend two frames; the SerializableReplay tests send a record
 * through JSON and gzip, then damage the text or the bytes. Both of the latter start from
 * SmallReplay, so its values decide which strings the JSON contains. The damage table searches for
 * those strings, so a value changed there may need its row changed too.
 */
#include "flight/replay/replay.h"

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "flight/replay/serializable_replay.h"
#include "support/expect.h"

namespace qlor {
namespace {

using testing::HasSubstr;

// The values put exact round trips to the test: 10.1f and 0.1f have no finite binary form, the
// position mixes millions with 1e-9, and the gear text holds slashes. The second frame keeps its
// defaults.
SerializableReplay SmallReplay() {
    ReplayFrame frame{.time = 10.1f, .particleActions = {ParticleAction::SetDrag(2, {1, 0, 3})}};
    frame.hudConfig.showCss = ElementVisibility::flash;
    frame.hudConfig.gearStatus = "/GR//";
    frame.vehicleConfig.VehiclePosition = {4'627'123.123456789, 1e-9, -2e6};
    frame.audioFrame.Entries = {{AudioReplayEntry::ClipType::RADIO, 7, EAudioPriority::Next, 2}};
    SerializableReplay replay{.replayMetadata = {.GearDeploymentTime = 61.5f}, .replayData = {frame, {}}};
    replay.approachData.SceneryName = "KSC";
    replay.approachData.Wind.Gust = 0.1f;
    return replay;
}

TEST(Replay, KeepsTheNewestFramesWithTheirActions) {
    Replay replay(3);
    for (int i = 0; i < 5; ++i) {
        // The lists hold 0, 1, 2, 0 and 1 actions. The kept frames 2, 3 and 4 must come back with
        // 2, 0 and 1, so actions left over from a dropped frame show up.
        replay.RecordFrame({.time = static_cast<float>(i)}, std::vector(i % 3, ParticleAction::Play(i)));
    }
    const auto frames = replay.GetFrames();
    // The count includes the two frames that no longer fit.
    EXPECT_EQ(replay.FrameCount(), 5);
    ASSERT_EQ(frames.size(), 3);
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(frames[i - 2].time, i);
        EXPECT_EQ(frames[i - 2].particleActions, std::vector(i % 3, ParticleAction::Play(i)));
    }
}

TEST(Replay, BlendsNumbersAndTakesHeadingsTheShortWay) {
    ReplayFrame a, b;
    a.pfdConfig = {.Heading = 359, .Altitude = 100};
    b.pfdConfig = {.Heading = 3, .Altitude = 200, .DAP = "AUTO"};
    a.hudConfig.taemPhase = "OGS";
    b.hudConfig.runwayHud5 = {4, 8, 12};
    // A negated quaternion is the same rotation, but a blend that ignores the sign takes the long
    // way round. Three quarters of 4 degrees must give 3.
    b.vehicleConfig.VehicleRotation = -FromEuler(0, 4, 0);

    const ReplayFrame frame = ReplayFrame::Lerp(a, b, 0.75f);
    // The short way from 359 to 3 is 4 degrees, and 359 + 0.75 · 4 = 362 wraps to 2.
    EXPECT_EQ(frame.pfdConfig, (PrimaryFlightDisplay{.Heading = 2, .Altitude = 175, .DAP = "AUTO"}));
    EXPECT_EQ(frame.hudConfig.taemPhase, "OGS");
    EXPECT_EQ(frame.hudConfig.runwayHud5, float3(3, 6, 9));
    EXPECT_NEAR(ToEuler(frame.vehicleConfig.VehicleRotation).y, 3, 1e-3f);
    // At exactly half, DAP is still a's text; at 0.75 it was b's.
    EXPECT_EQ(ReplayFrame::Lerp(a, b, 0.5f).pfdConfig.DAP, "");
}

TEST(SerializableReplay, SurvivesJsonAndGzip) {
    const SerializableReplay replay = SmallReplay();
    const std::string json = replay.SerializeToJson();
    EXPECT_THAT(json, testing::StartsWith(R"({"approachData":{"SceneryName":"KSC","RunwayIndex":0,"HacSide":0,)"));
    EXPECT_THAT(json, HasSubstr(R"("showCss":{"_mode":2})"));
    EXPECT_THAT(json, HasSubstr(R"("NoseWheelRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0})"));
    EXPECT_EQ(SerializableReplay::DeserializeFromJson(json), replay);
    for (const auto level : {CompressionLevel::Optimal, CompressionLevel::Fastest, CompressionLevel::NoCompression}) {
        const std::string bytes = replay.SerializeToGZippedJson(level);
        EXPECT_THAT(bytes, testing::StartsWith("\x1f\x8b"));
        // Stored without compression, the text still gains gzip's header, block headers and
        // trailer, so only this level may exceed the JSON.
        EXPECT_EQ(bytes.size() > json.size(), level == CompressionLevel::NoCompression);
        EXPECT_EQ(SerializableReplay::DeserializeFromGZippedJson(bytes), replay);
    }
}

TEST(SerializableReplay, SaysWhatIsDamaged) {
    // A complaint gives the path to the field, list index included. The replayData row stays
    // well-formed JSON: a number takes the list's place and the list moves to the field x.
    const struct {
        std::string good, bad, complaint;
    } cases[] = {
        {R"("_mode":2)", R"("_mode":7)", "replayData: 0: hudConfig: showCss: _mode: 7 is not a Mode"},
        {R"("keas")", R"("knots")", "navData: keas"},
        {R"("replayData":[)", R"("replayData":3,"x":[)", "replayData"},
        {"}}]}", "}}", "parse error"},
        // A number that the record's field can't hold is no number for it.
        {R"("RunwayIndex":0)", R"("RunwayIndex":1e30)", "RunwayIndex: 1e+30 is no int"},
        {R"("GearDeploymentTime":61.5)", R"("GearDeploymentTime":1e39)", "GearDeploymentTime: 1e+39 is no float"},
        {R"("_mode":2)", R"("_mode":18446744073709551615)", "_mode: 18446744073709551615 is no"}};
    for (const auto& [good, bad, complaint] : cases) {
        std::string json = SmallReplay().SerializeToJson();
        // If `good` is not in the text, find returns npos and replace throws, so no row can pass
        // without having damaged something.
        json.replace(json.find(good), good.size(), bad);
        EXPECT_THAT(MessageOf<Error>([&] { SerializableReplay::DeserializeFromJson(json); }), HasSubstr(complaint));
    }

    const std::string bytes = SmallReplay().SerializeToGZippedJson(CompressionLevel::Optimal);
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 1;
    // A gzip stream ends with a checksum and a length of four bytes each, so cutting three bytes
    // leaves the trailer incomplete.
    for (const std::string& damaged : {flipped, bytes.substr(0, bytes.size() - 3), std::string()}) {
        EXPECT_THAT(MessageOf<Error>([&] { SerializableReplay::DeserializeFromGZippedJson(damaged); }),
                    HasSubstr("gzip data is damaged"));
    }
    // These bytes are intact; the limit applies to the unpacked size.
    EXPECT_THAT(MessageOf<Error>([&] { Gunzip(bytes, 100); }), HasSubstr("more than 100 bytes"));
}

}  // namespace
}  // namespace qlor
