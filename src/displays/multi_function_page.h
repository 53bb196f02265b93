#pragma once

#include <array>
#include <memory>

#include "displays/instrument_page.h"

namespace qlor {

class Material;
class Mesh;

/// The flight-instrument page of a multi-function display: an attitude ball in its dial and a heading card, drawn as
/// meshes, under a baked menu bar and tape backgrounds, with value boxes, readouts, four moving tapes and the
/// flight-director symbols queued each frame. The ball's centre is at (0, 0.35). Its camera, on the same object,
/// renders on even frames only; the HUD has the odd ones.
class MultiFunctionPage final : public InstrumentPage {
public:
    struct Meshes {
        std::shared_ptr<Mesh> ADIMesh, ADIDialMesh, ADFMesh, ADFBkgndMesh;
        std::shared_ptr<Material> ADIMaterial, ADIDialMaterial, ADFMaterial, ADFBkgndMaterial;
    };

    MultiFunctionPage(Setup setup, Meshes meshes);

    std::shared_ptr<Mesh> ADIMesh;  ///< attitude ball
    std::shared_ptr<Material> ADIMaterial;
    std::shared_ptr<Mesh> ADIDialMesh;  ///< fixed dial round the ball
    std::shared_ptr<Material> ADIDialMaterial;
    std::shared_ptr<Mesh> ADFMesh;  ///< heading card
    std::shared_ptr<Material> ADFMaterial;
    std::shared_ptr<Mesh> ADFBkgndMesh;  ///< behind the heading card, drawn after it
    std::shared_ptr<Material> ADFBkgndMaterial;

    std::array<std::string_view, 6> MenuTitles{"UP", "A/E", "ORBIT", "DATA", "MSG RST", "MSG ACK"};

    /// Speeds above this are still shown on the 50 kt scale, with a whole number in the centre.
    static constexpr float velocityThreshold = 500;

    const std::shared_ptr<Mesh>& InstrumentBackground() const { return mInstrumentBackgroundMesh; }

private:
    void OnUpdate() override;
    void PreRender() override;
    void Render() override;
    void Bake() override;

    void DrawBox(float x, float y, float width, float height, std::string_view title, std::string_view value);
    void DrawBoxTop(float x, float y, float width, float height, std::string_view title, std::string_view value);
    template <class RenderLabel, class RenderCentre>
    void DrawTape(std::string_view title, HorizontalAlignment grid, float offset, float spacing, int subdivisions,
                  float x, float y, float w, float h, RenderLabel render, RenderCentre renderCenter);
    void DrawTapes();

    std::shared_ptr<Mesh> mInstrumentBackgroundMesh;
    std::string mCentre;
};

}  // namespace qlor
