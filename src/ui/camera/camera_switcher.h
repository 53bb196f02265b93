#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/singleton.h"

namespace qlor {

/// The scene's set of views, of which exactly one is shown. The scene holds one, which starts on entry 1.
class CameraSwitcher final : public Component {
public:
    static constexpr SingletonAttribute kSingleton{.allowAutoInstantiation = false};
    static Handle<CameraSwitcher> INSTANCE() { return Singleton<CameraSwitcher>::INSTANCE(); }

    /// The entries of the main scene.
    static constexpr int kChase = 0;
    static constexpr int kCockpit = 1;

    /// One view: the objects that are shown and hidden together.
    struct Cameras {
        std::string Name = {};
        std::vector<Handle<SceneObject>> CameraArray = {};
        bool isInternal = false;  ///< Seen from the flight deck.

        void SetEnabled(bool enabled) const;
    };

    /// Throws ArgumentError if there are no `cams`.
    explicit CameraSwitcher(std::vector<Cameras> cams, std::vector<Handle<SceneObject>> disableWhenInternal = {},
                            std::vector<Handle<SceneObject>> disableWhenExternal = {});

    int ActiveCameraIndex() const { return mActiveCameraIndex; }
    /// Wraps round at both ends.
    void SetActiveCameraIndex(int index);
    bool ActiveCameraIsInternal() const { return Cams.at(mActiveCameraIndex).isInternal; }

    /// Shows what belongs to the active entry and hides the rest. Call it after changing one of the lists.
    void SwitchCameras();

    /// The vehicle calls these around a jump in time. No view has sound of its own, so they have nothing to do.
    void DisableAudio() {}
    void ResetAudio() {}
    void EnableAudio() {}

    std::vector<Cameras> Cams;
    std::vector<Handle<SceneObject>> DisableWhenInternal;
    std::vector<Handle<SceneObject>> DisableWhenExternal;

private:
    void OnCreate() override;
    void OnStart() override;

    int mActiveCameraIndex = -1;
};

}  // namespace qlor
