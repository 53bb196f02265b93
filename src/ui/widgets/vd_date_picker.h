#pragma once

#include "engine/core/per_engine.h"
#include "engine/scene/component.h"
#include "engine/time/time_zone.h"

namespace qlor {

class vdDatePicker final : public Component {
public:
    /// The zone in which every picker shows its value.
    static TimeZone& timeZone() { return PerEngine<Statics>().timeZone; }

private:
    struct Statics {
        TimeZone timeZone;
    };
};

}  // namespace qlor
