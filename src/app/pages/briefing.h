#pragma once

#include "engine/core/per_engine.h"
#include "engine/scene/component.h"

namespace qlor {

class CanvasText;

/// The page that warns of a failure, or of a duty, before a flight begins. Its continue button calls `Skip`.
class Briefing final : public Component {
public:
    enum class BriefingText { STUCK_OPEN_SPEEDBRAKE, STUCK_CLOSE_SPEEDBRAKE, LATE_CHUTE, MANUAL_SPEEDBRAKE };

    explicit Briefing(Handle<CanvasText> text = {}) : text(std::move(text)) {}

    /// What the page says when it is next shown.
    static BriefingText& briefingText() { return PerEngine<Statics>().briefingText; }

    /// Hides the menu and resumes the flight.
    void Skip();

    Handle<CanvasText> text;

private:
    struct Statics {
        BriefingText briefingText = BriefingText::MANUAL_SPEEDBRAKE;
    };

    void OnEnable() override;
};

}  // namespace qlor
