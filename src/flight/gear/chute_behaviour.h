#pragma once

#include "engine/scene/component.h"

namespace qlor {

class MeshRenderer;
class OrbiterModel;
struct ChuteConfiguration;

/// Shapes the drag chute's canopy. Its object is the end of the riser, with the canopy streaming along -z, and carries
/// a `MeshRenderer` whose mesh has nine blend shapes.
///
/// Shape 0 is the canopy's whole life: packed at weight 0, reefed at 0.4, full at 0.6, collapsed at 0.96. Shapes 1 to 4
/// sway it and 5 to 8 ripple it, and are neutral at 0.4.
class ChuteBehaviour final : public Component {
public:
    static constexpr int kShapeCount = 9;

    ChuteConfiguration ReplayData() const;
    void SetReplayData(const ChuteConfiguration& data);

    Handle<OrbiterModel> orbiterImpl;  ///< without one the canopy moves in real time
    float open = 0;                    ///< 0 reefed to 1 full
    float reef = 0;                    ///< 0 packed to 1 reefed
    float jett = 0;                    ///< grows by 0.1 a second once jettisoned
    float keas = 0;                    ///< scales the flutter

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Flutter(float clock);
    void SetShape(int shape, float percent);

    Handle<MeshRenderer> mRenderer;
};

}  // namespace qlor
