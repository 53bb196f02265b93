/*
 * Launches bullets for guns, flies them through drag and gravity, and draws the tracers as
 * streaks. FireProjectile adds to the bullet list, OnFixedStep advances and retires its entries,
 * and OnUpdate only reads it to rebuild the vertices of one mesh. Positions are kept in the fixed
 * frame in double precision, because the scene's origin can move, while velocities stay in scene
 * axes. OnCreate must run first, since it registers the instance that guns call and makes the
 * mesh.
 */
#include "flight/library/projectile_controller.h"

#include <numbers>

#include "engine/physics/physics_world.h"
#include "engine/render/components/camera.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "flight/library/atmosphere.h"
#include "flight/library/gun.h"
#include "foundation/geodesy/fixed_reference_frame.h"

namespace qlor::Physics {
namespace {

constexpr float kGramsToKilograms = 0.001f;
constexpr float kMillimetresToMetres = 0.001f;
constexpr float kDragCoefficient = 0.29f;
/// The streak's half width over its distance from the camera.
constexpr float kStreakWidth = 0.001f;

/// The air that every projectile flies through: at 1000 m, 34° N and 117° W, under average solar and magnetic
/// activity.
AirData AirOfTheRange() {
    constexpr float kLatitude = 34;
    constexpr float kLongitude = -117;
    constexpr float kAltitude = 1000;  // m
    constexpr double kMeanSolarFlux = 150;
    constexpr double kSolarFlux = 150;
    constexpr double kMagneticIndex = 4;
    // The time is that of the call, so each bullet gets the air of its launch and keeps it for its
    // whole flight.
    return AtmosphereNRLMSISE::ComputeAirData(Time::UtcNow(), kLatitude, kLongitude, kAltitude, kMeanSolarFlux,
                                              kSolarFlux, kMagneticIndex);
}

MeshData StreakQuads() {
    // Each streak owns four vertices. Indices and uvs are laid out once, and later only positions
    // change.
    constexpr auto kVertices = static_cast<uint32_t>(4 * ProjectileController::MAX_VISIBLE_BULLETS);
    MeshData data{.positions = std::vector<float3>(kVertices, float3(0))};
    for (uint32_t first = 0; first < kVertices; first += 4) {
        data.uvs.insert(data.uvs.end(), {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
        // Two triangles share the edge between the second and third vertex. This relies on the
        // corner order in OnUpdate: both head corners, then both tail corners.
        data.indices.insert(data.indices.end(), {first, first + 2, first + 1, first + 3, first + 1, first + 2});
    }
    return data;
}

}  // namespace

std::shared_ptr<Material> MakeTracerProjectileMaterial() {
    auto material = MakeMaterial("flight/tracer", RenderState::Transparent(BlendMode::Additive, CullMode::None));
    material->name = "TracerProjectileMaterial";
    material->SetColor(kMainColor, kWhite);
    return material;
}

void ProjectileController::FireProjectile(Gun& gun, bool tracer) {
    const GunSpec& spec = *gun.gunSpec;
    const CartridgeSpec& cartridge = spec.cartridge;
    const SceneObject& muzzle = *gun.gunTransform;
    RigidBody& body = *gun.rigidBody;
    const float3 muzzlePosition = muzzle.Position();
    const float3 direction = muzzle.Forward();
    const float3 arm = muzzlePosition - body.Object().Position();
    // The muzzle moves with the body, so the body's velocity and the part from its spin at the
    // muzzle's arm are added.
    const float3 velocity = cartridge.muzzleVelocity * direction + body.Velocity() + cross(body.AngularVelocity(), arm);
    const float mass = cartridge.weight * kGramsToKilograms;
    // Recoil counts only the speed the shot adds, as the bullet already shared the body's motion:
    // 10 g at 800 m/s push back with 8 N·s.
    body.AddImpulseAtPoint(-mass * cartridge.muzzleVelocity * direction, muzzlePosition);

    const float3 exit = muzzlePosition + direction * spec.barrelLength * kMillimetresToMetres;
    const float radius = 0.5f * cartridge.diameter * kMillimetresToMetres;
    // New bullets go to the front, so when the streaks run out it is the oldest tracers that are
    // not drawn.
    mBullets.push_front({.position = FixedReferenceFrame::INSTANCE()->ToFixed(exit),
                         .velocity = velocity,
                         .airData = AirOfTheRange(),
                         .mass = mass,
                         .surfaceArea = std::numbers::pi_v<float> * radius * radius,
                         .tracer = tracer});
}

float ProjectileController::GetCDForMachNumber(float /*mach*/) { return kDragCoefficient; }

void ProjectileController::OnCreate() {
    Singleton<ProjectileController>::SetINSTANCE(this);
    // A material set before creation is kept.
    if (!TracerProjectileMaterial) TracerProjectileMaterial = MakeTracerProjectileMaterial();
    mMesh = std::make_shared<Mesh>(StreakQuads());
}

void ProjectileController::OnFixedStep() {
    if (mBullets.empty()) return;
    const float deltaT = Time::FixedStep();
    const float3 gravity = PhysicsWorld::Get().gravity;
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    for (Bullet& bullet : mBullets) {
        Fly(bullet, deltaT, gravity);
        // The ray test must come before the move: it starts at the old position and covers the
        // path that the next line flies.
        Hit(bullet, frame.ToScene(bullet.position), deltaT);
        bullet.position += double3(frame.sceneToFixedRotation * bullet.velocity) * static_cast<double>(deltaT);
        bullet.age += deltaT;
    }
    mBullets.remove_if([](const Bullet& bullet) { return bullet.age > MAX_AGE; });
}

void ProjectileController::Fly(Bullet& bullet, float deltaT, const float3& gravity) {
    const float3& v = bullet.velocity;
    // Drag force over mass, hence an acceleration: at 1.1 kg/m³, 800 m/s, 3.14e-4 m² and 0.1 kg it
    // is about 320 m/s².
    const float drag = bullet.airData.density * 0.5f * dot(v, v) * bullet.surfaceArea * kDragCoefficient / bullet.mass;
    bullet.velocity += (SafeNormalize(-v) * drag + gravity) * deltaT;
}

void ProjectileController::Hit(const Bullet& bullet, const float3& scenePosition, float deltaT) {
    const float speed = length(bullet.velocity);
    // A bullet at rest has no direction, and the division below would fail.
    if (speed == 0) return;
    const auto hit =
        PhysicsWorld::Get().Raycast({scenePosition, bullet.velocity / speed}, speed * deltaT, MaskOf(kTargetLayer));
    RigidBody* body = hit ? hit->collider->Body() : nullptr;
    // Both a miss and a collider without a rigid body end here, as there is nothing to push.
    if (!body) return;
    body->AddImpulseAtPoint(bullet.mass * bullet.velocity, hit->point);
    LogInfo("Projectile hit, impact energy {0}J", 0.5f * bullet.mass * speed * speed);
}

void ProjectileController::OnUpdate() {
    if (!Renderer::Get().IsDrawing()) return;
    std::vector<float3>& vertices = mMesh->Edit().positions;
    auto free = vertices.begin();
    const Camera* camera = Camera::Main();
    if (camera && !mBullets.empty()) {
        const float3 eye = camera->Object().Position();
        const float deltaT = Time::Delta();
        const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
        for (const Bullet& bullet : mBullets) {
            // The vertex count is a multiple of four and each tracer writes four, so one check per
            // bullet keeps the writes in bounds.
            if (free == vertices.end()) break;
            if (!bullet.tracer) continue;
            const float3 head = frame.ToScene(bullet.position);
            // The streak spans one frame's flight, but no more than the bullet's age, so it does
            // not reach back behind the launch point.
            const float3 tail = head - bullet.velocity * std::min(bullet.age, deltaT);
            // Square to both the flight and the line of sight, so the quad faces the camera.
            // Scaling by distance keeps its apparent width: the half width is 0.5 m at 500 m.
            const float3 across = SafeNormalize(cross(head - tail, head - eye)) * kStreakWidth * length(head - eye);
            for (const float3& corner : {head + across, head - across, tail + across, tail - across}) *free++ = corner;
        }
    }
    // Collapses the unused quads to a point, which also wipes streaks left from the last frame.
    std::fill(free, vertices.end(), float3(0));
    mMesh->RecalculateBounds();
    Renderer::Get().Queue(mMesh, TracerProjectileMaterial, {.layer = kTracerLayer});
}

}  // namespace qlor::Physics
