/*
 * Checks that the overlay host keeps at most one card under its canvas while cards are shown,
 * replaced and hidden. The fixture gives each card a named child, and Cards() reads those names
 * back after a frame has carried out the pending destructions.
 */
#include "app/overlays/info_overlay.h"

#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using Type = InfoOverlay::InfoOverlayType;

/// A host whose three cards are named after their types, over a canvas of its own.
class InfoOverlayTest : public EngineTest {
protected:
    InfoOverlayTest() {
        SceneObject& object = SceneObject::Create("Information", {.active = false});
        canvas = object.AddChild("Canvas");
        std::vector<Blueprint> cards;
        for (const char* name : {"Controls", "Camera", "Score"}) {
            // The name is captured by value because the blueprint runs later, when its card is
            // shown and the loop variable has moved on.
            cards.push_back([name](SceneObject& card) { card.AddChild(name); });
        }
        host = object.Add<InfoOverlay>({canvas, std::move(cards)});
    }

    /// The cards under the canvas once the frame's destructions are done.
    std::vector<std::string> Cards() {
        // A replaced card is still a child of the canvas until the frame ends, so reading at once
        // could list two cards.
        RunFrames(1);
        std::vector<std::string> names;
        for (const SceneObject* card : canvas->Children()) names.push_back(card->Children().front()->name);
        return names;
    }

    Handle<SceneObject> canvas;
    Handle<InfoOverlay> host;
};

TEST_F(InfoOverlayTest, ShowsOneCardAtATime) {
    host->ShowInfoOverlay(Type::CONTROLLER_INFO);
    EXPECT_TRUE(host->Object().IsActive());
    EXPECT_EQ(host->currentOverlay, Type::CONTROLLER_INFO);
    EXPECT_EQ(Cards(), std::vector<std::string>{"Controls"});

    host->ShowInfoOverlay(Type::SCORE_INFO);
    EXPECT_EQ(host->currentOverlay, Type::SCORE_INFO);
    EXPECT_EQ(Cards(), std::vector<std::string>{"Score"}) << "the new card replaces the old";

    host->ShowInfoOverlay(Type::SCORE_INFO);
    EXPECT_EQ(Cards(), std::vector<std::string>{"Score"}) << "showing it again makes it afresh";
}

TEST_F(InfoOverlayTest, HidingEndsTheCardAndIsHarmlessWhenDoneAgain) {
    host->ShowInfoOverlay(Type::CAMERA_INFO);
    RunFrames(1);
    host->HideOverlay();
    EXPECT_EQ(host->currentOverlay, Type::NONE);
    EXPECT_FALSE(host->Object().IsActive());
    EXPECT_TRUE(Cards().empty());
    host->HideOverlay();
    EXPECT_EQ(host->currentOverlay, Type::NONE);
    EXPECT_TRUE(Cards().empty());
}

TEST_F(InfoOverlayTest, AHideOnAnInactiveHostDoesNothing) {
    host->ShowInfoOverlay(Type::CONTROLLER_INFO);
    RunFrames(1);
    // The host is switched off directly here, not through HideOverlay(), so the card and
    // currentOverlay are left as they were and the hide that follows must not touch them.
    host->Object().SetActive(false);
    host->HideOverlay();
    EXPECT_EQ(host->currentOverlay, Type::CONTROLLER_INFO);
    EXPECT_EQ(Cards(), std::vector<std::string>{"Controls"});
}

}  // namespace
}  // namespace qlor
