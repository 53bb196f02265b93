#pragma once

#include <array>

#include "engine/canvas/pointer/raycaster.h"
#include "engine/core/event.h"

namespace qlor {

enum class PointerAction { Enter, Exit, Down, Drag, Up, Click, Select, Deselect, Move };

/// Hears what the pointer does to its object and to the objects below it.
///
/// `Enter` and `Exit` come to every trigger above the hit. `Down` comes to the nearest one, and that one then has
/// `Drag` in every frame and `Up` wherever the pointer has gone, followed by `Click` if it is still there. `Select`,
/// `Deselect` and `Move` concern the selected object.
class PointerTrigger final : public Component {
public:
    Event<const PointerEvent&>& On(PointerAction action) { return mEvents[static_cast<size_t>(action)]; }

    /// Calls the listeners, and logs what they throw.
    void Send(PointerAction action, const PointerEvent& event = {}) {
        Guarded("a pointer event", [&] { On(action)(event); });
    }

private:
    std::array<Event<const PointerEvent&>, kEnumCount<PointerAction>> mEvents;
};

}  // namespace qlor
