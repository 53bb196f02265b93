/*
 * Turns the state of two OpenXR hand controllers into the one Controller that the game reads. The
 * constructor makes the actions, suggests which inputs work them and then attaches them, in that
 * order, because OpenXR takes neither new actions nor new suggestions once a set is attached. Each
 * Read syncs the actions once, reads both hands, settles which of them is active and fills the
 * Controller from that. The trigger state, the last pose and the active hand are carried from one
 * Read to the next.
 */
#include "engine/headset/openxr/xr_hands.h"

#include <cstring>

namespace qlor::xr {
namespace {

// The gap keeps a finger that rests halfway from letting go of the stick and grabbing it again.
constexpr float kTriggerPulled = 0.55f;
constexpr float kTriggerLetGo = 0.35f;

// The order counts: index 0 of mHands and the first half of a "right|left" input both mean the
// right hand, and mActive starts there.
constexpr std::array kHandPaths{"/user/hand/right", "/user/hand/left"};

// `name` has to be valid in an OpenXR path, so it keeps to lower case and underscores; `title` is
// the text that a runtime can show to the player.
struct ActionInfo {
    const char* name;
    const char* title;
    XrActionType type;
};

/// In the order of Hands::Action.
constexpr ActionInfo kActions[] = {
    {"aim", "Point and fly", XR_ACTION_TYPE_POSE_INPUT},
    {"trigger", "Select or hold the stick", XR_ACTION_TYPE_FLOAT_INPUT},
    {"one", "Change the view", XR_ACTION_TYPE_BOOLEAN_INPUT},
    {"two", "Pause or go back", XR_ACTION_TYPE_BOOLEAN_INPUT},
    {"thumbstick", "Speed brake and outside view", XR_ACTION_TYPE_VECTOR2F_INPUT},
    {"thumb_click", "Thumbstick pressed", XR_ACTION_TYPE_BOOLEAN_INPUT},
    {"touchpad", "Speed brake and outside view by touch", XR_ACTION_TYPE_VECTOR2F_INPUT},
    {"touchpad_touch", "Touchpad touched", XR_ACTION_TYPE_BOOLEAN_INPUT},
};

/// Which input of a controller works each action; an empty one is not bound. "right|left" gives one for each hand. A
/// profile that comes with an extension is suggested only when the runtime has switched that on.
struct Profile {
    const char* name;
    // A profile may list fewer inputs than there are actions, since the rest become empty views.
    // With six inputs named, kTouchpad and kTouchpadTouch stay unbound.
    std::array<std::string_view, std::size(kActions)> inputs;
    const char* extension = nullptr;
};

// Some profiles bind a click to the trigger, which is a float action. OpenXR turns the click into
// 0 or 1, and both lie clear of the two thresholds.
constexpr Profile kProfiles[] = {
    {"khr/simple_controller", {"aim/pose", "select/click", "", "menu/click"}},
    {"valve/index_controller", {"aim/pose", "trigger/value", "a/click", "b/click", "thumbstick", "thumbstick/click"}},
    {"oculus/touch_controller",
     {"aim/pose", "trigger/value", "a/click|x/click", "b/click|y/click", "thumbstick", "thumbstick/click"}},
    {"microsoft/motion_controller",
     {"aim/pose", "trigger/value", "trackpad/click", "menu/click", "thumbstick", "thumbstick/click"}},
    {"hp/mixed_reality_controller",
     {"aim/pose", "trigger/value", "a/click|x/click", "b/click|y/click", "thumbstick", "thumbstick/click"},
     XR_EXT_HP_MIXED_REALITY_CONTROLLER_EXTENSION_NAME},
    {"htc/vive_cosmos_controller",
     {"aim/pose", "trigger/value", "a/click|x/click", "b/click|y/click", "thumbstick", "thumbstick/click"},
     XR_HTC_VIVE_COSMOS_CONTROLLER_INTERACTION_EXTENSION_NAME},
    {"htc/vive_controller",
     {"aim/pose", "trigger/value", "trackpad/click", "menu/click", "", "", "trackpad", "trackpad/touch"}},
    // The remotes of stand-alone headsets and phones.
    {"oculus/go_controller",
     {"aim/pose", "trigger/click", "trackpad/click", "back/click", "", "", "trackpad", "trackpad/touch"}},
    {"huawei/controller",
     {"aim/pose", "trigger/value", "trackpad/click", "back/click", "", "", "trackpad", "trackpad/touch"},
     XR_HUAWEI_CONTROLLER_INTERACTION_EXTENSION_NAME},
    {"google/daydream_controller",
     {"aim/pose", "select/click", "trackpad/click", "", "", "", "trackpad", "trackpad/touch"}},
};

// "a/click|x/click" gives "a/click" for hand 0 and "x/click" for hand 1; "aim/pose" has no bar and
// goes to both.
std::string_view InputOfHand(std::string_view input, std::size_t hand) {
    const std::size_t bar = input.find('|');
    if (bar == std::string_view::npos) return input;
    return hand == 0 ? input.substr(0, bar) : input.substr(bar + 1);
}

}  // namespace

Hands::Hands(const Runtime& runtime) : mRuntime(runtime), mInstance(runtime.Instance()), mSession(runtime.Session()) {
    static_assert(std::size(kActions) == kActionCount);
    // The paths have to be known first: CreateActions names them as subaction paths, and Attach
    // makes a space for each.
    for (std::size_t hand = 0; hand < mHands.size(); ++hand) mHands[hand].path = PathOf(kHandPaths[hand]);
    CreateActions();
    SuggestBindings();
    Attach();
}

XrPath Hands::PathOf(const std::string& text) const {
    XrPath path = XR_NULL_PATH;
    Check(xrStringToPath(mInstance, text.c_str(), &path), "xrStringToPath");
    return path;
}

void Hands::CreateActions() {
    const XrActionSetCreateInfo setInfo{XR_TYPE_ACTION_SET_CREATE_INFO, nullptr, "flying", "Flying"};
    XrActionSet set = XR_NULL_HANDLE;
    Check(xrCreateActionSet(mInstance, &setInfo, &set), "xrCreateActionSet");
    // Owned at once, so that a failure further down still destroys the set. The actions need no
    // owner, since they go with their set.
    mSet.reset(set);

    // With both hands as subaction paths, a single action can be asked about each hand separately.
    // Query relies on that.
    const std::array hands{mHands[0].path, mHands[1].path};
    for (std::size_t action = 0; action < mActions.size(); ++action) {
        XrActionCreateInfo info{.type = XR_TYPE_ACTION_CREATE_INFO,
                                .actionType = kActions[action].type,
                                .countSubactionPaths = hands.size(),
                                .subactionPaths = hands.data()};
        // The structure starts zeroed and its last byte is not written, so a text that had to be
        // cut still ends in a zero.
        std::strncpy(info.actionName, kActions[action].name, sizeof info.actionName - 1);
        std::strncpy(info.localizedActionName, kActions[action].title, sizeof info.localizedActionName - 1);
        Check(xrCreateAction(set, &info, &mActions[action]), "xrCreateAction");
    }
}

void Hands::SuggestBindings() const {
    for (const Profile& profile : kProfiles) {
        if (profile.extension && !mRuntime.HasEnabled(profile.extension)) continue;
        std::vector<XrActionSuggestedBinding> bindings;
        for (std::size_t action = 0; action < mActions.size(); ++action) {
            if (profile.inputs[action].empty()) continue;
            for (std::size_t hand = 0; hand < mHands.size(); ++hand) {
                const std::string_view input = InputOfHand(profile.inputs[action], hand);
                // For the left hand this makes, for example, /user/hand/left/input/x/click.
                bindings.push_back({mActions[action], PathOf(Format("{0}/input/{1}", kHandPaths[hand], input))});
            }
        }
        const XrInteractionProfileSuggestedBinding suggestion{
            .type = XR_TYPE_INTERACTION_PROFILE_SUGGESTED_BINDING,
            .interactionProfile = PathOf(Format("/interaction_profiles/{0}", profile.name)),
            .countSuggestedBindings = static_cast<std::uint32_t>(bindings.size()),
            .suggestedBindings = bindings.data()};
        const XrResult result = xrSuggestInteractionProfileBindings(mInstance, &suggestion);
        // A runtime may not know a profile or one of its inputs. That costs only this profile's
        // suggestion, and the loop goes on with the next; other results go to Check.
        const bool isUnknownToRuntime = result == XR_ERROR_PATH_UNSUPPORTED;
        if (!isUnknownToRuntime) Check(result, "xrSuggestInteractionProfileBindings");
    }
}

// One aim action yields two spaces, told apart by the subaction path. Attaching comes last because
// it happens once for a session and freezes the set.
void Hands::Attach() {
    for (Hand& hand : mHands) {
        const XrActionSpaceCreateInfo info{XR_TYPE_ACTION_SPACE_CREATE_INFO, nullptr, mActions[kAim], hand.path,
                                           ToXr({})};
        XrSpace space = XR_NULL_HANDLE;
        Check(xrCreateActionSpace(mSession, &info, &space), "xrCreateActionSpace");
        hand.space.reset(space);
    }
    const XrActionSet set = mSet.get();
    const XrSessionActionSetsAttachInfo info{XR_TYPE_SESSION_ACTION_SETS_ATTACH_INFO, nullptr, 1, &set};
    Check(xrAttachSessionActionSets(mSession, &info), "xrAttachSessionActionSets");
}

// Without the subaction path the runtime would merge the states of both hands.
XrActionStateGetInfo Hands::Query(Action action, const Hand& hand) const {
    return {.type = XR_TYPE_ACTION_STATE_GET_INFO, .action = mActions[action], .subactionPath = hand.path};
}

// An action that is unbound, or whose controller is off, is inactive and counts as not pressed, so
// callers need not know the profile.
bool Hands::IsDown(Action action, const Hand& hand) const {
    const XrActionStateGetInfo query = Query(action, hand);
    XrActionStateBoolean state{XR_TYPE_ACTION_STATE_BOOLEAN};
    Check(xrGetActionStateBoolean(mSession, &query, &state), "xrGetActionStateBoolean");
    return state.isActive && state.currentState;
}

std::optional<float2> Hands::Axes(Action action, const Hand& hand) const {
    const XrActionStateGetInfo query = Query(action, hand);
    XrActionStateVector2f state{XR_TYPE_ACTION_STATE_VECTOR2F};
    Check(xrGetActionStateVector2f(mSession, &query, &state), "xrGetActionStateVector2f");
    // Inactive differs from centred: Read takes a touchpad that answers, even with (0, 0), as the
    // mark of a remote.
    if (!state.isActive) return std::nullopt;
    return float2(state.currentState.x, state.currentState.y);
}

void Hands::ReadHand(Hand& hand, XrSpace space, XrTime time) const {
    const XrActionStateGetInfo query = Query(kTrigger, hand);
    XrActionStateFloat trigger{XR_TYPE_ACTION_STATE_FLOAT};
    Check(xrGetActionStateFloat(mSession, &query, &trigger), "xrGetActionStateFloat");
    hand.isConnected = trigger.isActive;
    // The threshold depends on the last state: at 0.45 a trigger that was held stays held, and one
    // that was let go stays so. A controller that drops out lets go, and must pass 0.55 again.
    hand.holdsTrigger = trigger.isActive && trigger.currentState > (hand.holdsTrigger ? kTriggerLetGo : kTriggerPulled);
    Locate(hand.space.get(), space, time, hand.pose);
}

void Hands::Read(XrSpace space, XrTime time, const Pose& toTracking, Controller& controller) {
    const XrActiveActionSet set{mSet.get(), XR_NULL_PATH};
    const XrActionsSyncInfo sync{XR_TYPE_ACTIONS_SYNC_INFO, nullptr, 1, &set};
    // The state getters below return what this sync took in, so it has to come before them.
    Check(xrSyncActions(mSession, &sync), "xrSyncActions");

    // A trigger that is still held when the other lets go must not take over: the game would miss its going down.
    const bool wasEitherHeld = mHands[0].holdsTrigger || mHands[1].holdsTrigger;
    // This overwrites holdsTrigger, which is why the old state was taken above.
    for (Hand& hand : mHands) ReadHand(hand, space, time);
    const Hand& waiting = mHands[1 - mActive];
    // The hands change over only if neither trigger was held at the last Read. When the active
    // controller drops out with its trigger held, the other takes over at the next Read at the
    // earliest.
    if (!wasEitherHeld && (waiting.holdsTrigger || (waiting.isConnected && !mHands[mActive].isConnected))) {
        mActive = 1 - mActive;
    }

    const Hand& hand = mHands[mActive];
    const Hand& other = mHands[1 - mActive];
    const std::optional<float2> touchpad = Axes(kTouchpad, hand);
    controller.type = !hand.isConnected ? ControllerType::None
                      : touchpad        ? ControllerType::Remote
                                        : ControllerType::Hand;
    // hand.pose is in `space`, so the conversion is multiplied from the left, and the pointer
    // follows from the converted pose.
    controller.pose = toTracking * hand.pose;
    controller.pointer = {controller.pose.position, controller.pose.rotation * kForward};
    controller.thumbstick = Axes(kThumbstick, hand).value_or(float2(0));
    controller.touchpad = touchpad.value_or(float2(0));
    controller.Set(Button::Trigger, hand.holdsTrigger);
    controller.Set(Button::SecondaryTrigger, other.holdsTrigger);
    controller.Set(Button::One, IsDown(kOne, hand) || IsDown(kOne, other));
    controller.Set(Button::Two, IsDown(kTwo, hand) || IsDown(kTwo, other));
    controller.Set(Button::Thumbstick, IsDown(kThumbClick, hand));
    controller.Set(Button::TouchpadTouch, IsDown(kTouchpadTouch, hand));
    controller.Set(Button::Fire1, IsDown(kThumbClick, other));
}

}  // namespace qlor::xr
