#pragma once

#include "engine/render/view/draw_list.h"
#include "engine/scene/component.h"

namespace qlor {

/// A component that is drawn, while it is running, by the cameras that see its object's layer. A class that overrides
/// `OnEnable` or `OnDisable` must call this one's.
class Drawable : public Component, private DrawSource {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Called for each view that is really drawn and sees the layer.
    virtual void OnDraw(DrawList& list) = 0;

    void AddDraws(DrawList& list) final;
};

}  // namespace qlor
