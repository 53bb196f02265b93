/*
 * Gives the player fields to read for the sky's clock, the observer's place and the directions of
 * the sun and the moon, and two more for the memory of the tile textures. The sky's fields go
 * through OfSky and are null while there is no sky; the texture fields read static values and need
 * none.
 */
#include "app/application_main.h"
#include "drive/topics.h"
#include "sky/astronomy.h"
#include "terrain/managed_texture.h"

namespace qlor::drive {
namespace {

Astronomy* Sky() {
    const Handle<ApplicationMain> main = TheGame();
    return main && main->astronomy ? main->astronomy.Get() : nullptr;
}

Json Vector(const float3& v) { return Json::array({v.x, v.y, v.z}); }

/// A field of the sky, or null without one.
std::function<Json()> OfSky(Json (*read)(const Astronomy&)) {
    // Looks the sky up at each read, not at registration, so a field can be added before the sky
    // exists.
    return [read]() -> Json {
        const Astronomy* sky = Sky();
        return sky ? read(*sky) : Json();
    };
}

}  // namespace

void AddSkyTopic(Player& player) {
    player.AddField("skyTicks", OfSky([](const Astronomy& sky) { return Json(sky.timeTicksUTC); }));
    player.AddField("skyLatitude", OfSky([](const Astronomy& sky) { return Json(sky.latitude); }));
    player.AddField("skyLongitude", OfSky([](const Astronomy& sky) { return Json(sky.longitude); }));
    player.AddField("sun", OfSky([](const Astronomy& sky) { return Vector(sky.GetSunDirection(sky.timeTicksUTC)); }));
    player.AddField("moon", OfSky([](const Astronomy& sky) { return Vector(sky.GetMoonDirection(sky.timeTicksUTC)); }));
    // The tile textures held now, against the cache's budget.
    player.AddField("tileCacheBytes", [] { return Json(rendering::ManagedTexture::TotalBytes()); });
    player.AddField("tileCacheBudget", [] { return Json(rendering::ManagedTexture::mMaxMemoryUsage); });
}

}  // namespace qlor::drive
