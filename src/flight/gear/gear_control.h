#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "foundation/reinitializable.h"

namespace qlor {

/// Every part rests at the identity rotation with the gear down. Doors close by turning about their +z, struts fold
/// forward about x.
struct GearControlParts {
    Handle<SceneObject> noseGearStrut;
    Handle<SceneObject> noseGearLeftDoor;
    Handle<SceneObject> noseGearRightDoor;
    Handle<SceneObject> leftMainGearStrut;
    Handle<SceneObject> leftMainGearDoor;
    Handle<SceneObject> rightMainGearStrut;
    Handle<SceneObject> rightMainGearDoor;
    std::vector<Handle<SceneObject>> gearRoots;  ///< hidden while the gear is fully up; not empty
};

/// Opens the gear doors and swings the struts down.
class GearControl final : public Component, public IReinitializable, public GearControlParts {
public:
    using Setup = GearControlParts;

    explicit GearControl(Setup setup) : GearControlParts(std::move(setup)) {}

    void Reinitialize() override { NoseGearPosition = MainGearLeftPosition = MainGearRightPosition = 0; }

    bool GearVisible() const;
    void SetGearVisible(bool visible);

    float NoseGearPosition = 0;  ///< 0 up to 1 down
    float MainGearLeftPosition = 0;
    float MainGearRightPosition = 0;

private:
    void OnUpdate() override;
};

}  // namespace qlor
