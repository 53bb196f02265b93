#pragma once

#include <algorithm>
#include <vector>

#include "foundation/geodesy/geoid.h"
#include "foundation/singleton.h"

namespace qlor {

class FixedPositionNode;

/// The floating origin: the point of the planet that is the scene's (0, 0, 0). There the scene's x is east, y up and z
/// north. Keeping it near the viewer keeps scene coordinates small enough for single precision. On a flat world the
/// planet-fixed axes are already those: the scene's axes are never turned.
class FixedReferenceFrame : public Component {
public:
    static constexpr SingletonAttribute kSingleton{.allowAutoInstantiation = false};
    static constexpr int ExecutionOrder = -1000;
    static Handle<FixedReferenceFrame> INSTANCE() { return Singleton<FixedReferenceFrame>::INSTANCE(); }

    explicit FixedReferenceFrame(const GeoidAsset& geoidAsset = {}, bool flat = false)
        : geoidAsset(geoidAsset), flat(flat), geoid(geoidAsset.MakeGeoid()) {}

    const double3& FixedOrigin() const { return mFixedOrigin; }
    /// Carries over whatever has moved in the scene since the last time, then re-places every node. A rigid body's
    /// angular velocity turns with the axes; its linear velocity keeps its components.
    void SetFixedOrigin(const double3& origin);

    float3 ToScene(const double3& fixedPosition) const {
        return fixedToSceneRotation * float3(fixedPosition - mFixedOrigin);
    }
    double3 ToFixed(const float3& scenePosition) const {
        return mFixedOrigin + double3(sceneToFixedRotation * scenePosition);
    }

    void AddNode(FixedPositionNode& node);
    void RemoveNode(FixedPositionNode& node);
    const std::vector<FixedPositionNode*>& nodes() const { return mNodes; }
    /// Calls `action` for each node in order, with no allocation. A node added meanwhile waits for the next walk, and
    /// one removed meanwhile is skipped.
    void ForEachNode(const auto& action) {
        ++mWalks;
        const std::size_t count = mNodes.size();
        try {
            for (std::size_t i = 0; i < count; ++i) {
                if (mNodes[i]) action(*mNodes[i]);
            }
        } catch (...) {
            EndWalk();
            throw;
        }
        EndWalk();
    }

    /// Each unlocked node takes its scene pose as its place on the planet.
    void UpdateFixedTransformsOnAllNodes();
    /// Each node, locked or not, is put in the scene from its place on the planet.
    void UpdateSceneTransformsOnAllNodes(const quaternion& deltaSceneRotation);

    /// The axes that `geoid` was built from.
    GeoidAsset geoidAsset;
    /// A flat world, with gravity along -y of the planet-fixed frame, the height on y and the plane in x and z.
    bool flat;
    Geoid geoid;
    quaternion sceneToFixedRotation = kNoRotation;
    quaternion fixedToSceneRotation = kNoRotation;

private:
    void OnCreate() override { Singleton<FixedReferenceFrame>::SetINSTANCE(this); }
    void PlaceInScene(FixedPositionNode& node, const quaternion& deltaSceneRotation) const;

    double3 mFixedOrigin{0};
    /// Drops the places of the nodes removed during the walks, once the last walk ends.
    void EndWalk();

    std::vector<FixedPositionNode*> mNodes;  ///< A node removes itself as it is destroyed.
    int mWalks = 0;                          ///< Walks under way; while there are any, a removed node leaves a null.
};

}  // namespace qlor
