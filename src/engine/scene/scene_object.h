#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace qlor {

/// How a new object starts. The pose is relative to its parent.
struct Placement {
    float3 position{0};
    quaternion rotation = kNoRotation;
    float3 scale{1};
    std::optional<Layer> layer;  ///< By default the parent's.
    bool active = true;
};

/// Whether a search looks into hidden objects.
enum class Hidden { SKIP, INCLUDE };

/// A named place in the scene, with a pose, components and children. Its parent owns it. A reference is good until the
/// end of the frame; keep a Handle for longer.
///
/// Poses are single precision, in metres. "Local" is relative to the parent, anything else is in the scene's frame.
class SceneObject final : public Reflected {
public:
    /// A new object at the top of the scene.
    static SceneObject& Create(std::string name, const Placement& placement = {});
    SceneObject& AddChild(std::string name, const Placement& placement = {});

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    /// The object, its components and its children stay whole until the end of the frame.
    void Destroy();

    std::string name;
    std::string tag;
    std::string ToString() const override { return name; }
    Layer layer = Layer::DEFAULT;
    /// For an object at the top of the scene.
    bool survivesSceneLoads = false;

    bool IsActive() const { return mActive; }
    bool IsActiveInHierarchy() const { return mActiveInHierarchy; }
    /// Showing a tree creates and enables its components, all its objects being active by then.
    void SetActive(bool active);

    /// Null at the top of the scene.
    SceneObject* Parent() const { return mParent && mParent->mParent ? mParent : nullptr; }
    /// Moves the object to the end of `parent`'s children (null: the top of the scene), keeping its local pose.
    void SetParent(SceneObject* parent);
    /// The same, but it stays where it is in the scene.
    void SetParentInPlace(SceneObject* parent);
    /// In order. The view ends when a child is added, moved or removed.
    std::span<SceneObject* const> Children() const { return mChildren; }
    void SetSiblingIndex(int index);
    /// The first descendant of that name, depth first and hidden ones included, or null.
    SceneObject* FindChild(std::string_view childName) const;
    /// The same, but throws ArgumentError if there is none.
    SceneObject& Child(std::string_view childName) const;

    /// Calls `visit` for this object and each descendant, depth first.
    void ForEachInTree(Hidden hidden, const auto& visit) {
        visit(*this);
        for (std::size_t i = 0; i < mChildren.size(); ++i) {
            if (hidden == Hidden::INCLUDE || mChildren[i]->mActive) mChildren[i]->ForEachInTree(hidden, visit);
        }
    }

    template <class T, class... Arguments>
    T& Add(Arguments&&... arguments) {
        const auto component = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        Attach(component, T::ExecutionOrder);
        return *component;
    }

    /// For a component that is made from its nested aggregate: `Add<Lamp>({.range = 3})`.
    template <class T>
    T& Add(typename T::Setup&& setup) {
        return Add<T, typename T::Setup>(std::move(setup));
    }

    /// The first component on this object that is a `T` (a class or an interface), or null.
    template <class T>
    T* Find() const {
        for (const auto& component : mComponents) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    /// The same, but throws NullReferenceError if there is none.
    template <class T>
    T& Get() const {
        T* found = Find<T>();
        return found ? *found : throw NullReferenceError("{0} has no {1}", name, kTypeName<T>);
    }

    /// Every `T` on this object.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> all;
        AppendAll(all);
        return all;
    }

    /// Every `T` on this object and its descendants, depth first.
    template <class T>
    std::vector<T*> FindAllInTree(Hidden hidden = Hidden::SKIP) {
        std::vector<T*> all;
        ForEachInTree(hidden, [&](const SceneObject& object) { object.AppendAll(all); });
        return all;
    }

    template <class T>
    T* FindInTree(Hidden hidden = Hidden::SKIP) {
        const std::vector<T*> all = FindAllInTree<T>(hidden);
        return all.empty() ? nullptr : all.front();
    }

    /// The nearest `T` on this object or an ancestor, or null.
    template <class T>
    T* FindUpward() const {
        T* found = Find<T>();
        return found || !mParent ? found : mParent->FindUpward<T>();
    }

    const float3& LocalPosition() const { return mLocal.position; }
    const quaternion& LocalRotation() const { return mLocal.rotation; }
    const float3& LocalScale() const { return mLocalScale; }
    float3 LocalEulerAngles() const { return ToEuler(mLocal.rotation); }
    void SetLocalPosition(const float3& position);
    /// Rotations are normalised as they are stored.
    void SetLocalRotation(const quaternion& rotation);
    void SetLocalEulerAngles(const float3& degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(const float3& scale);
    void SetLocalPose(const Pose& pose);

    float3 Position() const { return World().matrix[3]; }
    quaternion Rotation() const { return World().rotation; }
    Pose ScenePose() const { return {Position(), Rotation()}; }
    float3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetPosition(const float3& position);
    void SetRotation(const quaternion& rotation);
    void SetScenePose(const Pose& pose);

    float3 Right() const { return Rotation() * kRight; }
    float3 Up() const { return Rotation() * kUp; }
    float3 Forward() const { return Rotation() * kForward; }

    const float4x4& LocalToScene() const { return World().matrix; }
    float4x4 SceneToLocal() const;
    /// Points take scale, rotation and position; directions only rotation.
    float3 PointToScene(const float3& local) const { return TransformPoint(LocalToScene(), local); }
    float3 PointToLocal(const float3& scene) const;
    float3 DirectionToScene(const float3& local) const { return Rotation() * local; }
    float3 DirectionToLocal(const float3& scene) const { return glm::conjugate(Rotation()) * scene; }

    /// Differs from an earlier reading if the object or an ancestor has been moved since; never 0.
    std::uint32_t PoseVersion() const { return World().version; }

private:
    friend class Scene;

    struct WorldPose {
        float4x4 matrix{1};
        quaternion rotation = kNoRotation;
        std::uint32_t version = 1;
    };

    SceneObject() = default;
    ~SceneObject() override;

    void ListMembers(MemberSearch& members) override;

    template <class T>
    void AppendAll(std::vector<T*>& all) const {
        for (const auto& component : mComponents) {
            if (T* found = dynamic_cast<T*>(component.get())) all.push_back(found);
        }
    }

    void Attach(std::shared_ptr<Component> component, int executionOrder);
    void RefreshActivity();
    void PropagateActivity(std::vector<Component*>& affected);

    const WorldPose& World() const { return mWorldIsStale ? ComputeWorld() : mWorld; }
    const WorldPose& ComputeWorld() const;
    void InvalidateWorld();

    SceneObject* mParent = nullptr;  ///< The scene's own root for a top-level object.
    std::vector<SceneObject*> mChildren;
    std::vector<std::shared_ptr<Component>> mComponents;
    Pose mLocal;
    float3 mLocalScale{1};
    mutable WorldPose mWorld;
    mutable bool mWorldIsStale = false;  ///< If set, it is set on all descendants too.
    bool mActive = true;
    bool mActiveInHierarchy = true;
};

}  // namespace qlor
