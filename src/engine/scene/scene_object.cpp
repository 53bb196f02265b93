/*
 * Links the objects of the scene into a tree and keeps two derived things in it: whether each
 * object is active, and its pose in the scene. Moving an object writes its local pose and marks
 * its subtree stale; the next reading of a scene pose computes it from the parents down. Activity
 * is passed down at once: the flags of the subtree change first, then the affected components are
 * refreshed in running order. Destruction is merely queued with the scene.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/scene/scene.h"

namespace qlor {

SceneObject& SceneObject::Create(std::string name, const Placement& placement) {
    return Scene::Get().Root().AddChild(std::move(name), placement);
}

SceneObject& SceneObject::AddChild(std::string childName, const Placement& placement) {
    SceneObject& child = *mChildren.emplace_back(new SceneObject);
    child.name = std::move(childName);
    child.layer = placement.layer.value_or(layer);
    child.mParent = this;
    child.mActive = placement.active;
    child.mActiveInHierarchy = placement.active && mActiveInHierarchy;
    child.mLocalScale = placement.scale;
    // A new object starts out marked as having an up-to-date scene pose. This call marks it stale,
    // so that the parent's pose and the scale set just above take effect.
    child.SetLocalPose({placement.position, placement.rotation});
    return child;
}

SceneObject::~SceneObject() {
    for (const SceneObject* child : mChildren) delete child;
}

void SceneObject::Destroy() { Scene::Get().mDoomedObjects.emplace_back(this); }

void SceneObject::Attach(std::shared_ptr<Component> component, int executionOrder) {
    component->mObject = this;
    component->mExecutionOrder = executionOrder;
    component->mSequence = Scene::Get().mNextSequence++;
    mComponents.emplace_back(std::move(component))->Refresh();
}

void SceneObject::SetActive(bool active) {
    mActive = active;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    Scene& scene = Scene::Get();
    // A nested call, made while a component is refreshed, finds the depth at 1 and takes buffer 1,
    // while the outer loop still walks buffer 0. A deque keeps the reference to that one valid as
    // it grows.
    if (scene.mActivityBuffers.size() <= scene.mActivityDepth) scene.mActivityBuffers.emplace_back();
    std::vector<Component*>& affected = scene.mActivityBuffers[scene.mActivityDepth];
    affected.clear();
    struct Nested {
        std::size_t& depth;
        // Runs on an exception too; otherwise the depth would stay too high for later calls.
        ~Nested() { --depth; }
    } nested{++scene.mActivityDepth};
    PropagateActivity(affected);
    std::ranges::sort(affected, Component::RunsBefore);
    for (Component* component : affected) component->Refresh();
}

void SceneObject::PropagateActivity(std::vector<Component*>& affected) {
    const bool active = mActive && mParent->mActiveInHierarchy;
    // Nothing below can have changed either, as a child depends only on this flag and its own. So
    // a hidden child of a tree being shown keeps its subtree hidden.
    if (active == mActiveInHierarchy) return;
    mActiveInHierarchy = active;
    for (const auto& component : mComponents) affected.push_back(component.get());
    for (SceneObject* child : mChildren) child->PropagateActivity(affected);
}

void SceneObject::SetParent(SceneObject* parent) {
    for (const SceneObject* ancestor = parent; ancestor; ancestor = ancestor->mParent) {
        if (ancestor == this) throw ArgumentError("{0} can't be put under itself", name);
    }
    std::erase(mParent->mChildren, this);
    mParent = parent ? parent : &Scene::Get().Root();
    mParent->mChildren.push_back(this);
    InvalidateWorld();
    RefreshActivity();
}

void SceneObject::SetParentInPlace(SceneObject* parent) {
    // Read before the move, which changes it. Only position and rotation are restored; the local
    // scale stays, so the size follows the new parent's scale.
    const Pose pose = ScenePose();
    SetParent(parent);
    SetScenePose(pose);
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = mParent->mChildren;
    std::erase(siblings, this);
    // The object is already out of the list, so the last place is the list's present size: of four
    // siblings, index 9 becomes 3. Negative indices go to the front.
    siblings.insert(siblings.begin() + Clamp<std::ptrdiff_t>(index, 0, std::ssize(siblings)), this);
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (SceneObject* child : mChildren) {
        if (child->name == childName) return child;
        if (SceneObject* found = child->FindChild(childName)) return found;
    }
    return nullptr;
}

SceneObject& SceneObject::Child(std::string_view childName) const {
    SceneObject* found = FindChild(childName);
    return found ? *found : throw ArgumentError("{0} has no object named {1}", name, childName);
}

void SceneObject::SetLocalPosition(const float3& position) {
    mLocal.position = position;
    InvalidateWorld();
}

void SceneObject::SetLocalRotation(const quaternion& rotation) {
    mLocal.rotation = glm::normalize(rotation);
    InvalidateWorld();
}

void SceneObject::SetLocalScale(const float3& scale) {
    mLocalScale = scale;
    InvalidateWorld();
}

void SceneObject::SetLocalPose(const Pose& pose) {
    mLocal.position = pose.position;
    SetLocalRotation(pose.rotation);
}

void SceneObject::SetPosition(const float3& position) {
    SetLocalPosition(Parent() ? mParent->PointToLocal(position) : position);
}

void SceneObject::SetRotation(const quaternion& rotation) {
    // The conjugate undoes the parent's unit rotation: with the parent at 90 degrees and 30 wanted
    // about the same axis, -60 is stored.
    SetLocalRotation(Parent() ? glm::conjugate(mParent->Rotation()) * rotation : rotation);
}

void SceneObject::SetScenePose(const Pose& pose) {
    SetPosition(pose.position);
    SetRotation(pose.rotation);
}

float4x4 SceneObject::SceneToLocal() const { return glm::affineInverse(LocalToScene()); }

float3 SceneObject::PointToLocal(const float3& scene) const {
    // Subtracting first keeps the precision of a near point when both are far from the origin.
    return glm::inverse(float3x3(LocalToScene())) * (scene - Position());
}

const SceneObject::WorldPose& SceneObject::ComputeWorld() const {
    // Brings stale ancestors up to date first. The root must not go stale, since it has no parent
    // to read here.
    const WorldPose& parent = mParent->World();
    mWorld.matrix = parent.matrix * ComposeMatrix(mLocal.position, mLocal.rotation, mLocalScale);
    mWorld.rotation = parent.rotation * mLocal.rotation;
    // After 4294967295 the sum wraps to 0, and max makes it 1.
    mWorld.version = std::max(mWorld.version + 1, 1u);
    mWorldIsStale = false;
    return mWorld;
}

void SceneObject::InvalidateWorld() {
    // Descendants of a stale object are stale already, because computing one computes its
    // ancestors first. Repeated moves between two readings thus stop here.
    if (mWorldIsStale) return;
    mWorldIsStale = true;
    for (SceneObject* child : mChildren) child->InvalidateWorld();
}

void SceneObject::ListMembers(MemberSearch& members) {
    members.Property("position", *this, &SceneObject::Position, &SceneObject::SetPosition);
    members.Property("rotation", *this, &SceneObject::Rotation, &SceneObject::SetRotation);
    members.Property("localPosition", *this, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition);
    members.Property("localRotation", *this, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation);
    members.Property("localEulerAngles", *this, &SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles);
    members.Property("localScale", *this, &SceneObject::LocalScale, &SceneObject::SetLocalScale);
}

}  // namespace qlor
