/*
 * Loads the clips by id from a folder and checks that the ids, names and files belong together.
 * The first test uses the full set of assets, the second a folder with just two files. In the
 * second, loading has to go on past the gaps and log each one. The loaded set then goes to the
 * audio component, to show that a line without a clip does not hold up the radio.
 */
#include "audio/audio_clips.h"

#include <filesystem>

#include "audio/new_audio.h"
#include "engine/core/files.h"
#include "engine/scene/scene_object.h"
#include "engine/sound/sound_source.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using C = Clip;

// Adds nothing of its own; the tests use the base fixture's data folder, log and frames.
class AudioClipsTest : public EngineTest {};

TEST_F(AudioClipsTest, EveryIdButNoSoundHasItsClip) {
    const QLorAudioClips asset = QLorAudioClips::Load(AssetPath("audio"));
    EXPECT_FALSE(asset[C::AUDIOCLIP_NO_SOUND]);
    // Starts at 1 to step over the id that stands for no sound.
    for (int id = 1; id < QLorAudioClips::kCount; ++id) {
        const SoundClipPtr& clip = asset.clips.at(static_cast<size_t>(id));
        // Stops the test on an empty slot, because the next check reads the clip's length through
        // the pointer.
        ASSERT_TRUE(clip) << id << " " << QLorAudioClips::Name(static_cast<Clip>(id));
        EXPECT_GT(clip->Length(), 0.2f) << QLorAudioClips::Name(static_cast<Clip>(id));
    }
    // The ids that the rules and the sources lean on, by name and place.
    EXPECT_EQ(QLorAudioClips::Name(C::AUDIOCLIP_3KNACKER), "3KNACKER");
    // Pins the number itself, so that an id inserted or removed before this one is noticed.
    EXPECT_EQ(static_cast<int>(C::AUDIOCLIP_YOU_GOT_IT), 80);
    EXPECT_EQ(static_cast<int>(C::AUDIOCLIP_WIND_LOOP), QLorAudioClips::kFirstEffect);
    // The alarm holds the last id, so an id added after it would fail here.
    EXPECT_EQ(static_cast<int>(C::AUDIOCLIP_ALARM_SOUND), QLorAudioClips::kCount - 1);
    EXPECT_LT(asset[C::AUDIOCLIP_3KNACKER]->Length(), 1) << "the crash is a burst of static";
}

TEST_F(AudioClipsTest, AMissingClipIsNamedByItsIdAndTheOthersStillLoad) {
    const Path folder = data.Get() / "audio";
    std::filesystem::create_directories(folder);
    for (const char* file : {"1000.ogg", "touch.ogg"})
        std::filesystem::copy_file(AssetPath("audio") / file, folder / file);

    const QLorAudioClips asset = QLorAudioClips::Load(folder);
    EXPECT_TRUE(asset[C::AUDIOCLIP_1000]);
    EXPECT_TRUE(asset[C::AUDIOCLIP_TOUCH]);
    EXPECT_FALSE(asset[C::AUDIOCLIP_THE_100FT]);
    // Two clips were copied and the no-sound id needs none, which leaves the count less three to
    // be reported.
    EXPECT_EQ(log.Errors("[AUDIO] clip"), QLorAudioClips::kCount - 3);
    EXPECT_EQ(log.Errors("clip 69 (THE_100FT) is missing"), 1);
    // The errors so far were provoked on purpose, so they are dropped before the radio part.
    log.Clear();

    // A line without its clip is silence, and the radio is free for the next one at once.
    NewAudio& audio = SceneObject::Create("Audio").Add<NewAudio>(asset);
    RunFrames(1);
    audio.PlayRadioClip(C::AUDIOCLIP_THE_100FT, NewAudio::EQueueMode::NEXT);
    EXPECT_FALSE(audio.radioSource().IsPlaying());
    // IF_IDLE gives way to a line in progress, so this clip starts just when the missing one has
    // left the radio free.
    audio.PlayRadioClip(C::AUDIOCLIP_TOUCH, NewAudio::EQueueMode::IF_IDLE);
    EXPECT_TRUE(audio.radioSource().IsPlaying());
    EXPECT_EQ(audio.Radio().NowPlaying(), C::AUDIOCLIP_TOUCH);
}

}  // namespace
}  // namespace qlor
