#pragma once

#include "engine/core/per_engine.h"
#include "engine/scene/component.h"

namespace qlor {

/// The page that warns of a failure, or of a duty, before a flight begins.
class Briefing final : public Component {
public:
    enum class BriefingText { STUCK_OPEN_SPEEDBRAKE, STUCK_CLOSE_SPEEDBRAKE, LATE_CHUTE, MANUAL_SPEEDBRAKE };

    /// What the page says when it is next shown.
    static BriefingText& briefingText() { return PerEngine<Statics>().briefingText; }

private:
    struct Statics {
        BriefingText briefingText = BriefingText::MANUAL_SPEEDBRAKE;
    };
};

}  // namespace qlor
