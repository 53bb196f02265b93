/*
 * Builds a menu in a live canvas and checks the row of badges and the detail carousel it opens.
 * Bar() makes the menu: a navigation controller shows a records page with the bar, and the bar
 * pushes the detail page when a badge is clicked or viewed. Set() supplies the entries, while
 * Detail() and Carousel() read the page on top. The earned states are held by the plug, and the
 * chosen index is read through a static function of AchievementsCarousel, so it outlasts the page
 * that showed it.
 */
#include "platform/screens/achievement_screens.h"

#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/render/image.h"
#include "engine/render/resources/texture.h"
#include "support/settings_test.h"
#include "ui/lists/carousel.h"
#include "ui/pages/page_kit.h"

namespace qlor {
namespace {

using Plug = PlatformServicePlug;
using Badge = Plug::Achievement;
using State = QlorSettings::AchievementState;
using testing::ElementsAre;

Sprite Picture(int width, int height) { return Sprite::Of(std::make_shared<Texture>(Image(width, height))); }

class AchievementScreensTest : public SettingsTest {
protected:
    AchievementScreensTest() {
        // The first read of each record resets it, with a warning.
        for (int i = 1; i <= 15; ++i) Plug::GetAchievementState(Badge(i));
        log.Clear();
    }

    /// A set of entries for these achievements, each picture `aspect` times as wide as high.
    std::shared_ptr<AchievementsSet> Set(const std::vector<std::pair<Badge, float>>& entries,
                                         Badge secret = Badge::Undefined) {
        // The locked picture stays 8 by 8 whatever the aspect, so a badge sized by the wrong
        // picture shows up as a wrong width. An aspect of 2 gives an unlocked picture of 16 by 8.
        auto set = std::make_shared<AchievementsSet>();
        for (const auto& [badge, aspect] : entries) {
            set->achievements.push_back({.image = Picture(int(8 * aspect), 8),
                                         .lockedImage = Picture(8, 8),
                                         .achievementId = badge,
                                         .secret = badge == secret});
        }
        return set;
    }

    /// A menu of one page that holds the bar, as the records page does.
    AchievementsBar& Bar(const std::shared_ptr<const AchievementsSet>& set) {
        // The panel stays inactive while it is put together, so it first goes live with its parts
        // in place.
        SceneObject& panel = SceneObject::Create("Panel", {.active = false});
        panel.Add<Canvas>();
        panel.Add<CanvasRect>(CanvasRectSettings::Fixed({1024, 600}));
        // The detail template must be set before the navigation controller is made, because the
        // records page captures a copy of it.
        detail = MakeViewTemplate("Detail", [set](SceneObject& page) { DetailPage(page, set); });
        navigation = &panel.Add<vdUiNavigationController>(
            {.initialViewController = MakeViewTemplate("Records", [set, detail = detail](SceneObject& page) {
                 PageKit::Page(page, 400, {});
                 PageKit::Box(page, "Bar", PageKit::Top({0, 200}, {900, 50}))
                     .Add<AchievementsBar>({.achievementsSet = set,
                                            .achievementPrototype = BadgeTemplate,
                                            .achievementDetailView = detail});
             })});
        panel.SetActive(true);
        // Half a second lets the records page finish opening before the bar is looked up.
        RunSeconds(0.5);
        return *navigation->ActiveViewController()->Object().FindInTree<AchievementsBar>();
    }

    static void BadgeTemplate(SceneObject& badge) {
        badge.Add<CanvasRect>(CanvasRectSettings::Fixed({10, 10}));
        badge.Add<CanvasImage>();
        badge.Add<PointerTrigger>();
        PageKit::Box(badge, "Label", CanvasRectSettings::Filling()).Add<CanvasText>();
    }

    static void DetailPage(SceneObject& root, const std::shared_ptr<const AchievementsSet>& set) {
        PageKit::Page(root, 400, {});
        SceneObject& holder = PageKit::Box(root, "Carousel", CanvasRectSettings::Filling());
        SceneObject& stage = PageKit::Box(holder, "Stage", CanvasRectSettings::Filling());
        holder.Add<AchievementsCarousel>(set);
        // One template is given here; AchievementsCarousel turns it into a view for each entry of
        // the set, so seven badges give seven views.
        holder.Add<vdUiCarouselController>(
            {.subView = stage,
             .views = {MakeViewTemplate("Page", [](SceneObject& page) {
                 page.Add<CanvasRect>(CanvasRectSettings::Fixed({900, 400}));
                 auto& image = PageKit::Box(page, "Image", CanvasRectSettings::Filling()).Add<CanvasImage>();
                 auto& title = PageKit::Box(page, "Title", CanvasRectSettings::Filling()).Add<CanvasText>();
                 auto& text = PageKit::Box(page, "Text", CanvasRectSettings::Filling()).Add<CanvasText>();
                 page.Add<AchievementDetail>({.image = image, .title = title, .description = text});
             })}});
    }

    /// The detail page's title and description, once its carousel has placed its page.
    std::pair<std::string, std::string> Detail() {
        SceneObject& page = *Carousel().ActiveView();
        // The order follows DetailPage, which makes the title box before the text box; swapping
        // them there would swap this pair.
        const auto texts = page.FindAllInTree<CanvasText>();
        return {texts[0]->text, texts[1]->text};
    }

    // Needs the detail page on top, since the lookup is dereferenced; the records page has no
    // carousel to find.
    vdUiCarouselController& Carousel() {
        return *navigation->ActiveViewController()->Object().FindInTree<vdUiCarouselController>();
    }

    static CanvasImage& ImageOf(const SceneObject& badge) { return badge.Get<CanvasImage>(); }

    vdUiNavigationController* navigation = nullptr;
    ViewTemplate detail;
};

TEST_F(AchievementScreensTest, CentresTheRowAndSizesEachBadgeByItsUnlockedPicture) {
    AchievementsBar& bar = Bar(Set({{Badge::Pilot, 1}, {Badge::Commander, 2}, {Badge::AstronautCandidate, 1}}));
    std::vector<float> centres, widths;
    std::vector<std::string> names;
    for (const auto& badge : bar.Badges()) {
        centres.push_back(PagePosition(*badge).x);
        widths.push_back(badge->Get<CanvasRect>().Size().x);
        names.push_back(badge->name);
    }
    // The bar is 50 high, so the widths are 50, 100 and 50, with gaps of 10: 220 in all. Centred
    // on zero, the row runs from -110 to 110, which puts the first centre at -110 + 25 = -85 and
    // the second at -110 + 50 + 10 + 50 = 0.
    EXPECT_THAT(centres, ElementsAre(-85, 0, 85));
    EXPECT_THAT(widths, ElementsAre(50, 100, 50)) << "the locked picture is square, the badge is not";
    EXPECT_THAT(names, ElementsAre("Pilot", "Commander", "AstronautCandidate"));
    // The label starts inactive, so the search has to include hidden objects.
    const auto label = bar.Badges()[0]->FindInTree<CanvasText>(Hidden::INCLUDE);
    EXPECT_FALSE(label->Object().IsActive()) << "the template shows it, if it wants";
    EXPECT_EQ(label->text, "Pilot");
}

TEST_F(AchievementScreensTest, ASecretBadgeKeepsItsNameUntilItIsEarnedEvenUnconfirmed) {
    const auto set = Set({{Badge::Daredevil, 1}}, Badge::Daredevil);
    AchievementsBar& bar = Bar(set);
    SceneObject& locked = *bar.Badges()[0];
    EXPECT_EQ(ImageOf(locked).sprite->texture, set->achievements[0].lockedImage.texture);
    const CanvasText& label = *locked.FindInTree<CanvasText>(Hidden::INCLUDE);
    EXPECT_EQ(label.text, "Secret badge");
    EXPECT_EQ(label.color, kWhite.WithAlpha(0.25f));
    bar.ViewAchievement(0);
    RunSeconds(0.8);
    EXPECT_EQ(Detail().first, "Secret badge (not yet earned)");
    EXPECT_EQ(Detail().second, "Something daring, flown without help. Keep trying new approaches.");

    // The open page was built while the badge was locked, so it is popped and a new one pushed to
    // read the changed state.
    navigation->PopViewController();
    RunSeconds(0.5);
    Plug::SetAchievementState(Badge::Daredevil, State::ISSUED);
    navigation->PushViewController(detail);
    RunSeconds(0.8);
    EXPECT_EQ(Detail().first, "Daredevil (earned)");
    EXPECT_EQ(Carousel().ActiveView()->FindInTree<CanvasImage>()->sprite->texture, set->achievements[0].image.texture);
}

TEST_F(AchievementScreensTest, AClickedBadgeOpensTheDetailsThereAndMovingThemLeavesTheChoice) {
    std::vector<std::pair<Badge, float>> entries;
    for (int i = 1; i <= 7; ++i) entries.emplace_back(Badge(i), 1.0f);
    AchievementsBar& bar = Bar(Set(entries));
    // Index 4 is the badge with id 5, as the ids start at 1.
    bar.Badges()[4]->Get<PointerTrigger>().Send(PointerAction::Click);
    RunSeconds(0.8);
    ASSERT_EQ(navigation->Depth(), 2);
    EXPECT_EQ(Carousel().views.size(), 7u);
    EXPECT_EQ(Carousel().currentIndex, 4);
    EXPECT_EQ(Detail().first, "Exceptional Bravery Medal (not yet earned)");
    EXPECT_EQ(Detail().second, "Land safely in a severe wind from the east or the west.");
    Carousel().CycleTo(6);
    RunSeconds(0.5);
    EXPECT_EQ(Detail().first, "Senior Astronaut Badge (not yet earned)");
    navigation->PopViewController();
    RunSeconds(0.5);
    // CycleTo(6) moved the open page's own index; the shared one still holds 4, the badge that was
    // clicked.
    EXPECT_EQ(AchievementsCarousel::currentIndex(), 4);
    navigation->PushViewController(
        MakeViewTemplate("Detail", [&](SceneObject& page) { DetailPage(page, Set(entries)); }));
    RunSeconds(0.8);
    EXPECT_EQ(Carousel().currentIndex, 4) << "a detail carousel made now opens on the badge chosen last";
}

TEST_F(AchievementScreensTest, AnEmptySetBuildsNothingAndABarShownAgainBuildsItsRowAfresh) {
    EXPECT_TRUE(Bar(Set({})).Badges().empty());
    // This call replaces navigation and detail, so the helpers now refer to the second menu.
    AchievementsBar& bar = Bar(Set({{Badge::Pilot, 1}, {Badge::Commander, 1}}));
    bar.Object().SetActive(false);
    bar.Object().SetActive(true);
    RunFrames(1);
    // Two children, not four: the old row is gone once the new one is built.
    EXPECT_EQ(bar.Object().Children().size(), 2u);
}

}  // namespace
}  // namespace qlor
