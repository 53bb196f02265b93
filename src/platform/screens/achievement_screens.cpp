/*
 * Shows the game's achievements in three ways: a centred row of badges, a carousel of detail pages
 * and a grid of tiles. Row and carousel read the locally mirrored states through `IsUnlocked`,
 * while the grid reads the flags in `Plug::Achievements()`, so the two can differ until a progress
 * refresh. A click on a badge stores its index per engine and pushes the detail view, whose
 * carousel copies that index when created. Each detail page then fills itself from the carousel's
 * current index.
 */
#include "platform/screens/achievement_screens.h"

#include <algorithm>

#include "engine/canvas/canvas_rect.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/per_engine.h"
#include "engine/render/resources/texture.h"
#include "engine/time/time.h"
#include "foundation/text/translation.h"
#include "ui/lists/carousel.h"

namespace qlor {
namespace {

using Plug = PlatformServicePlug;
using Entry = AchievementsSet::AchievementImage;

/// Width over height of the sprite's texels; 1 for a sprite without a picture.
float Aspect(const Sprite& sprite) {
    float2 size = sprite.texels.Size();
    if ((size.x <= 0 || size.y <= 0) && sprite.texture) {
        // An empty texel rectangle falls back to the whole texture's size.
        size = float2(float(sprite.texture->Width()), float(sprite.texture->Height()));
    }
    return size.x > 0 && size.y > 0 ? size.x / size.y : 1;
}

const Sprite& Picture(const Entry& entry) {
    return AchievementsSet::IsUnlocked(entry) ? entry.image : entry.lockedImage;
}

std::string NameKey(Plug::Achievement achievement) { return Translation::KeyOf(achievement); }

}  // namespace

bool AchievementsSet::IsUnlocked(const AchievementImage& entry) {
    // ISSUED counts as unlocked along with VERIFIED, so a badge changes as soon as the unlock is
    // requested, without waiting for the service.
    return Plug::GetAchievementState(entry.achievementId) != Plug::AchievementState::LOCKED;
}

std::string AchievementsSet::ShownName(const AchievementImage& entry) {
    return entry.secret && !IsUnlocked(entry) ? Translation::Get("TEXT_SECRET_ACHIEVEMENT")
                                              : Translation::Get(NameKey(entry.achievementId));
}

// The bar -------------------------------------------------------------------------------------------------------------

void AchievementsBar::OnEnable() {
    // A bar shown again builds its row afresh, over none of the old one.
    for (const Handle<SceneObject>& badge : mBadges) {
        if (badge) badge->Destroy();
    }
    mBadges.clear();
    if (!achievementsSet || !achievementPrototype) return;
    const std::vector<Entry>& entries = achievementsSet->achievements;
    // The signed size matters for an empty set: an unsigned 0 - 1 would wrap to a huge count of
    // gaps. With three square pictures, `maxHeight` 100 and `separator` 10, the width comes to
    // 320, `x` starts at -160 and the badge centres land at -110, 0 and 110.
    float width = separator * float(std::max<std::ptrdiff_t>(0, std::ssize(entries) - 1));
    for (const Entry& entry : entries) width += maxHeight * Aspect(entry.image);

    float x = -width / 2;
    for (int i = 0; i < int(entries.size()); ++i) {
        const Entry& entry = entries[std::size_t(i)];
        const bool unlocked = AchievementsSet::IsUnlocked(entry);
        SceneObject& badge = Instantiate(achievementPrototype, Object());
        badge.name = std::string(EnumName(entry.achievementId));
        // Sized by the unlocked picture even when the locked one is shown, so the badges add up to
        // the width summed above in either state.
        const float2 size(maxHeight * Aspect(entry.image), maxHeight);
        if (CanvasImage* image = badge.FindInTree<CanvasImage>(Hidden::INCLUDE)) {
            image->sprite = Picture(entry);
            image->color = kWhite;
            CanvasRect& rect = image->Object().Get<CanvasRect>();
            static_cast<CanvasRectSettings&>(rect) = CanvasRectSettings::Fixed(size);
            if (PointerTrigger* trigger = image->Object().Find<PointerTrigger>()) {
                // The index is captured by value and refers to the order of `achievements`, which
                // the carousel shares through `currentIndex`.
                trigger->On(PointerAction::Click).Add({this, [this, i](const PointerEvent&) { ViewAchievement(i); }});
            }
        }
        PlacePage(badge, {x + size.x / 2, 0});
        if (CanvasText* label = badge.FindInTree<CanvasText>(Hidden::INCLUDE)) {
            label->text = AchievementsSet::ShownName(entry);
            label->color = unlocked ? kWhite : lockedColor;
            label->Object().SetActive(false);
        }
        mBadges.emplace_back(&badge);
        x += size.x + separator;
    }
}

void AchievementsBar::ViewAchievement(int index) {
    // Set before the push, because the carousel reads it only in its `OnCreate`.
    AchievementsCarousel::currentIndex() = index;
    if (vdUiViewController* page = Object().FindUpward<vdUiViewController>()) {
        page->PushViewController(achievementDetailView);
    }
}

// The detail carousel ------------------------------------------------------------------------------------------------

int& AchievementsCarousel::currentIndex() {
    struct Chosen {
        int index = 0;
    };
    return PerEngine<Chosen>().index;
}

void AchievementsCarousel::OnCreate() {
    vdUiCarouselController& carousel = Object().Get<vdUiCarouselController>();
    const std::size_t count = achievementsSet ? achievementsSet->achievements.size() : 0;
    if (!carousel.views.empty()) carousel.views.assign(count, carousel.views.front());
    carousel.currentIndex = currentIndex();
}

void AchievementDetail::OnEnable() {
    const AchievementsCarousel* set = Object().FindUpward<AchievementsCarousel>();
    if (!set || !set->achievementsSet) return;
    const vdUiCarouselController& carousel = set->Object().Get<vdUiCarouselController>();
    const std::vector<Entry>& entries = set->achievementsSet->achievements;
    // Guards the indexing below; a page outside the set keeps its present content.
    if (carousel.currentIndex < 0 || carousel.currentIndex >= int(entries.size())) return;
    const Entry& entry = entries[std::size_t(carousel.currentIndex)];
    const bool unlocked = AchievementsSet::IsUnlocked(entry);
    if (mSetup.image) {
        mSetup.image->sprite = Picture(entry);
        mSetup.image->color = kWhite;
    }
    const std::string state = Translation::Get(unlocked ? "TEXT_ACHIEVEMENT_UNLOCKED" : "TEXT_ACHIEVEMENT_LOCKED");
    if (mSetup.title) mSetup.title->text = AchievementsSet::ShownName(entry) + " (" + state + ")";
    if (mSetup.description) {
        // The secret flag plays no part here: a locked secret achievement hides its name but still
        // shows its `_LOCKED_DESCRIPTION` text.
        mSetup.description->text =
            Translation::Get(NameKey(entry.achievementId) + (unlocked ? "_UNLOCKED" : "_LOCKED") + "_DESCRIPTION");
    }
}

// The older grid -----------------------------------------------------------------------------------------------------

void AchievementView::Focus(const std::string& title) {
    if (Title) Title->text = title;
}

void AchievementView::OnStart() {
    mGv = Object().Get<GridView>();
    // The callbacks hold a handle instead of `this`, so that they can test whether the view still
    // exists when the grid calls them.
    const Handle<AchievementView> self(this);
    mGv->Source = [self](const UiFilter::Type&) {
        UiCells cells;
        if (!self || !Plug::Achievements()) return cells;
        for (const Plug::AchievementData& definition : *Plug::Achievements()) {
            auto cell = std::make_shared<UiCellOf<Plug::AchievementData>>();
            // A copy, so the cell doesn't depend on the definitions list staying in place; a later
            // change there shows only once `Source` has run again.
            cell->Data = definition;
            cell->Asset = self->Asset;
            cell->Update = [self](UiCell& filled) {
                if (!self || !filled.Instance) return;
                const Plug::AchievementData& data = static_cast<UiCellOf<Plug::AchievementData>&>(filled).Data;
                AchievementRenderer& tile = filled.Instance->Get<AchievementRenderer>();
                tile.Title = data.Name;
                tile.Image = self->Sprites ? self->Sprites(data.Name) : std::nullopt;
                tile.Unlocked = data.Unlocked;
                tile.Redraw();
            };
            cells.push_back(std::move(cell));
        }
        return cells;
    };
    // Comes after `Source` is set, since the cells are built from it.
    mGv->Refresh();
}

void AchievementRenderer::Redraw() {
    if (!mImage && ImageAsset) mImage = ImageAsset->Find<CanvasImage>();
    // Only the target changes here; `OnUpdate` fades the visible alpha towards it.
    mAlpha = Unlocked ? ALPHA_UNLOCKED : ALPHA_LOCKED;
    if (!mImage) return;
    if (Image) mImage->sprite = *Image;
    mImage->type = ImageType::Simple;
}

void AchievementRenderer::OnUpdate() {
    // Covers a share of the remaining gap each frame: at 60 frames a second that is 0.1, so a fade
    // from 0 to 1 passes 0.1, then 0.19. The cap at 1 keeps a frame longer than a sixth of a
    // second from overshooting the target.
    mColor.a += (mAlpha - mColor.a) * std::min(1.0f, 6 * Time::Delta());
    if (mImage) mImage->color = mColor;
}

AchievementView* AchievementRenderer::View() {
    // Looked up on the direct parent only, and tried again on later calls until found.
    if (!mView && Object().Parent()) mView = Object().Parent()->Find<AchievementView>();
    return mView.Get();
}

void AchievementRenderer::Focus() {
    if (AchievementView* view = View()) view->Focus(Title);
    mAlpha = Unlocked ? ALPHA_FOCUS : ALPHA_LOCKED_FOCUS;
}

void AchievementRenderer::Unfocus() {
    if (AchievementView* view = View()) view->Focus("");
    mAlpha = Unlocked ? ALPHA_UNLOCKED : ALPHA_LOCKED;
}

}  // namespace qlor
