#pragma once

#include "engine/scene/component.h"
#include "engine/sound/mixer.h"

namespace qlor {

/// A Voice on a scene object. It stops when it is disabled or hidden, and does not start while it is. A tween can move
/// "volume" and "pitch".
class SoundSource final : public Component, public Voice {
public:
    struct Setup {
        SoundClipPtr clip;  ///< From `Mixer::Get().Load`.
        float volume = 1;
        bool loop = false;
        bool mute = false;
        bool playWhenEnabled = false;
    };

    SoundSource() : SoundSource(Setup{}) {}
    explicit SoundSource(const Setup& setup);

    void Play();

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void ListMembers(MemberSearch& members) override;

    bool mPlayWhenEnabled;
};

/// The player's ears: they turn with this object. Only sound fields (see SoundClip) depend on that.
class SoundListener final : public Component {
    void OnLateUpdate() override;
};

}  // namespace qlor
