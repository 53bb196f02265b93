/*
 * Poses doors and struts from three leg positions, where 0 is up and 1 is down, and hides the gear
 * while all three are 0. The model's own pose is doors open and legs down, so the angles applied
 * are those of the stowed gear and shrink to zero as a leg extends.
 */
#include "flight/gear/gear_control.h"

#include "engine/scene/scene_object.h"

namespace qlor {
namespace {

constexpr float kNoseDoorDegrees = 60;
constexpr float kMainDoorDegrees = 85;
constexpr float kNoseStrutDegrees = 105;
constexpr float kMainStrutDegrees = 95;

/// Doors open in the first third of a leg's travel.
void PoseDoor(SceneObject& door, float travel, float degrees) {
    // A main door at 85° when stowed stands at 42.5° at a travel of 1/6 and is fully open from
    // 1/3.
    door.SetLocalEulerAngles({0, 0, (1 - Clamp01(3 * travel)) * degrees});
}

/// Struts swing in the last 60 % of it.
void PoseStrut(SceneObject& strut, float travel, float degrees) {
    // The strut starts at 0.4, after the door has opened, and on the way up it is stowed before
    // the door closes. At 0.7 a main strut is at -47.5°.
    strut.SetLocalEulerAngles({-(1 - InverseLerp(0.4f, 1, travel)) * degrees, 0, 0});
}

}  // namespace

// The first root stands for the others, since SetGearVisible switches them together; there must be
// at least one.
bool GearControl::GearVisible() const { return gearRoots.at(0)->IsActive(); }

void GearControl::SetGearVisible(bool visible) {
    if (visible == GearVisible()) return;
    for (const auto& root : gearRoots) root->SetActive(visible);
}

void GearControl::OnUpdate() {
    SetGearVisible(NoseGearPosition != 0 || MainGearLeftPosition != 0 || MainGearRightPosition != 0);
    PoseDoor(*noseGearRightDoor, NoseGearPosition, kNoseDoorDegrees);
    PoseDoor(*noseGearLeftDoor, NoseGearPosition, kNoseDoorDegrees);
    PoseDoor(*leftMainGearDoor, MainGearLeftPosition, kMainDoorDegrees);
    PoseDoor(*rightMainGearDoor, MainGearRightPosition, kMainDoorDegrees);
    PoseStrut(*noseGearStrut, NoseGearPosition, kNoseStrutDegrees);
    PoseStrut(*leftMainGearStrut, MainGearLeftPosition, kMainStrutDegrees);
    PoseStrut(*rightMainGearStrut, MainGearRightPosition, kMainStrutDegrees);
}

}  // namespace qlor
