#include "sky/lights/vd_lightsource.h"

namespace qlor {

VDLightsource::Cone::Cone(float minFovDeg, float maxFovDeg)
    : minFovDeg(minFovDeg),
      maxFovDeg(maxFovDeg),
      cosMaxAngle(std::cos(maxFovDeg / 2 * kDegToRad)),
      cosMinAngle(std::cos(minFovDeg / 2 * kDegToRad)),
      sinAngle(std::sin(maxFovDeg / 2 * kDegToRad)),
      sinReciprocal(1 / sinAngle) {}

bool VDLightsource::Cone::IntersectsSphere(const float3& sphereCenter, float sphereRadius) const {
    const float z = sphereCenter.z;
    const float offAxisSquared = glm::dot(float2(sphereCenter), float2(sphereCenter));

    // The centre must lie in the cone that is wider all round by the radius, whose apex is further back.
    const float a = z + sinReciprocal * sphereRadius;
    if (a <= 0 || a * a < cosMaxAngle * (cosMaxAngle * (offAxisSquared + a * a))) return false;

    if (z < -sphereRadius) return false;
    return z >= -sphereRadius * sinAngle || z * z + offAxisSquared <= sphereRadius * sphereRadius;
}

VDLightsource::Cone VDLightsource::cone() const {
    if (mCone.minFovDeg != spotAngleMin || mCone.maxFovDeg != spotAngleMax) mCone = {spotAngleMin, spotAngleMax};
    return mCone;
}

}  // namespace qlor
