#include "engine/sound/sound_source.h"

#include "engine/scene/scene_object.h"

namespace qlor {

SoundSource::SoundSource(const Setup& setup) : Voice(Mixer::Get()), mPlayWhenEnabled(setup.playWhenEnabled) {
    SetClip(setup.clip);
    SetVolume(setup.volume);
    loop = setup.loop;
    mute = setup.mute;
}

void SoundSource::Play() {
    // Not IsRunning(): a component may start a source of a tree that is being shown before that source's turn has come.
    if (IsEnabled() && !IsDestroyed() && Object().IsActiveInHierarchy()) Voice::Play();
}

void SoundSource::OnEnable() {
    if (mPlayWhenEnabled) Play();
}

void SoundSource::ListMembers(MemberSearch& members) {
    members.Property("volume", *this, &SoundSource::Volume, &SoundSource::SetVolume);
    members.Property("pitch", *this, &SoundSource::Pitch, &SoundSource::SetPitch);
}

void SoundListener::OnLateUpdate() { Mixer::Get().SetListenerRotation(Object().Rotation()); }

}  // namespace qlor
