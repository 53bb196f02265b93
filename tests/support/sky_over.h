#pragma once

#include "engine/scene/scene_object.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "sky/astronomy.h"

namespace qlor {

/// A sky of its own objects seen from `place`, where the floating origin is put too. Needs the floating-origin frame.
inline Astronomy& SkyOver(const GeodeticPosition& place) {
    FixedReferenceFrame::INSTANCE()->SetFixedOrigin(place.fixedPosition());
    SceneObject& sky = SceneObject::Create("Sky");
    Astronomy& astronomy = sky.Add<Astronomy>(Astronomy::Setup{sky.AddChild("Sun"), sky.AddChild("Sun ring"),
                                                               sky.AddChild("Moon pivot"), sky.AddChild("Moon")});
    astronomy.latitude = float(place.latitude);
    astronomy.longitude = float(place.longitude);
    return astronomy;
}

}  // namespace qlor
