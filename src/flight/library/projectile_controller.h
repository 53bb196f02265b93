#pragma once

#include <list>
#include <memory>

#include "engine/render/resources/mesh.h"
#include "engine/render/shading/material.h"
#include "flight/library/air_data.h"
#include "foundation/singleton.h"

namespace qlor::Physics {

class Gun;

/// The bright streak of a tracer: additive, unlit, seen from both sides.
std::shared_ptr<Material> MakeTracerProjectileMaterial();

/// Flies the projectiles that guns fire, and draws the tracers among them. It is placed once in a scene that has guns,
/// beside the floating origin.
///
/// A projectile keeps its place on the planet in double precision and its velocity in scene axes. In each fixed step
/// it is slowed by drag and pulled by the physics world's gravity, then it pushes any body on `kTargetLayer` that lies
/// on the step's path, and flies on through it. It is gone once older than `MAX_AGE`.
///
/// Every frame each tracer is drawn as a streak along the path it took in the last frame (no longer than it has
/// flown), turned toward the main camera and widened with distance from it, so that it keeps its apparent width. Every
/// camera that sees `kTracerLayer` draws the streaks; being transparent, they cast no shadow.
class ProjectileController : public Component {
public:
    static constexpr SingletonAttribute kSingleton{.allowAutoInstantiation = false};
    static Handle<ProjectileController> INSTANCE() { return Singleton<ProjectileController>::INSTANCE(); }

    static constexpr float MAX_AGE = 3;  ///< s
    static constexpr int MAX_VISIBLE_BULLETS = 256;
    /// The game's layer of bodies that projectiles can hit.
    static constexpr Layer kTargetLayer{14};
    /// Where the streaks are drawn.
    static constexpr Layer kTracerLayer{31};

    struct Bullet {
        double3 position{0};  ///< planet-fixed, m
        float3 velocity{0};   ///< m/s, scene axes
        AirData airData;
        float mass = 0;         ///< kg
        float surfaceArea = 0;  ///< m², frontal
        bool tracer = false;
        float age = 0;  ///< s
    };

    /// With no material, the plain tracer material.
    explicit ProjectileController(std::shared_ptr<Material> tracerMaterial = {})
        : TracerProjectileMaterial(std::move(tracerMaterial)) {}

    /// The projectile of one shot of `gun`, which recoils.
    void FireProjectile(Gun& gun, bool tracer);
    /// The drag coefficient at a Mach number, which the flight of a projectile takes to be constant.
    static float GetCDForMachNumber(float mach);

    /// Newest first.
    const std::list<Bullet>& Bullets() const { return mBullets; }
    /// Four vertices for each streak, in scene axes, and the rest at the origin.
    const Mesh& TracerMesh() const { return *mMesh; }

    std::shared_ptr<Material> TracerProjectileMaterial;

private:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnUpdate() override;

    static void Fly(Bullet& bullet, float deltaT, const float3& gravity);
    /// Pushes the body that the bullet meets in the next `deltaT` seconds, if any.
    static void Hit(const Bullet& bullet, const float3& scenePosition, float deltaT);

    std::list<Bullet> mBullets;
    std::shared_ptr<Mesh> mMesh;
};

}  // namespace qlor::Physics
