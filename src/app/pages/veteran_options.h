#pragma once

#include "engine/scene/component.h"

namespace qlor {

/// Shows its lock each time its page is shown while the veteran's options are still locked: they open to a pilot who
/// has landed safely once.
class VeteranOptions final : public Component {
public:
    explicit VeteranOptions(Handle<SceneObject> lockIcon) : lockIcon(std::move(lockIcon)) {}

    Handle<SceneObject> lockIcon;

private:
    void OnEnable() override;
};

}  // namespace qlor
