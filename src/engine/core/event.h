#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/handle.h"

namespace qlor {

/// What makes two listeners the same: the object and the method. C++ can't compare lambdas, so a listener made from a
/// lambda equals only its own copies, even `{this, lambda}`: a listener that is to be removed again, by an action or
/// property listener of a component for example, is written `{this, &Class::Method}`, and the same pair removes it.
struct ListenerId {
    const void* object = nullptr;
    std::array<char, 2 * sizeof(void*)> method{};

    bool operator==(const ListenerId&) const = default;
};

/// A callback that can be compared, and that falls silent when its Tracked owner is destroyed.
/// Write `{this, &Class::Method}`, `{this, lambda}`, or a bare lambda for a callback that needs no owner.
template <class... Arguments>
class Listener {
public:
    Listener() = default;

    template <std::invocable<Arguments...> Function>
    requires(!std::same_as<Function, Listener>) Listener(Function function)
        : mFunction(std::make_shared<std::function<void(Arguments...)>>(std::move(function))), mId{mFunction.get()} {}

    template <class Owner, std::invocable<Arguments...> Function>
    requires(!std::is_member_pointer_v<Function>) Listener(Owner* owner, Function function)
        : Listener(std::move(function)) {
        if constexpr (std::derived_from<Owner, Tracked>) {
            mOwner = static_cast<const Tracked*>(owner);
            mIsOwned = true;
        }
    }

    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method> && std::invocable<Method, Owner*, Arguments...> Listener(
        Owner* owner, Method method)
        : Listener(owner, [=](const Arguments&... arguments) { (owner->*method)(arguments...); }) {
        static_assert(sizeof method == sizeof mId.method);
        mId.object = owner;
        std::memcpy(mId.method.data(), &method, sizeof method);
    }

    /// A listener with the identity and the owner of `other` that calls `adapter` instead.
    template <class... Others>
    static Listener Adapting(const Listener<Others...>& other, std::function<void(Arguments...)> adapter) {
        Listener listener(std::move(adapter));
        listener.mId = other.mId;
        listener.mOwner = other.mOwner;
        listener.mIsOwned = other.mIsOwned;
        return listener;
    }

    /// False when there is nothing to call.
    explicit operator bool() const { return mFunction && (!mIsOwned || mOwner); }
    const ListenerId& Id() const { return mId; }

    void operator()(Arguments... arguments) const {
        if (!*this) return;
        const auto function = mFunction;  // The call may destroy this listener.
        (*function)(std::forward<Arguments>(arguments)...);
    }

private:
    template <class... Others>
    friend class Listener;

    std::shared_ptr<std::function<void(Arguments...)>> mFunction;
    ListenerId mId;
    Handle<const Tracked> mOwner;
    bool mIsOwned = false;
};

/// A list of listeners, called in the order they were added. One added while the event is being raised waits for the
/// next time; one removed meanwhile is skipped. An exception ends the walk and reaches the code that raised the event.
/// Raising allocates nothing.
template <class... Arguments>
class Event {
public:
    using Callback = Listener<Arguments...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// A listener added twice is called twice.
    void Add(Callback listener) {
        if (!listener) throw NullReferenceError("Can't add an empty listener");
        if (!mList) mList = std::make_shared<List>();
        if (mList->walks == 0) std::erase_if(mList->listeners, [](const Callback& old) { return !old; });
        mList->listeners.push_back(std::move(listener));
    }

    void AddOnce(Callback listener) {
        if (!Contains(listener)) Add(std::move(listener));
    }

    /// Removes every registration of the listener.
    void Remove(const Callback& listener) { RemoveById(listener.Id()); }

    void RemoveById(ListenerId id) {
        if (!mList) return;
        for (Callback& old : mList->listeners) {
            if (old.Id() == id) old = {};
        }
    }

    void Clear() {
        if (mList) std::ranges::fill(mList->listeners, Callback());
    }

    bool Contains(const Callback& listener) const {
        const auto matches = [&](const Callback& old) { return old && old.Id() == listener.Id(); };
        return mList && std::ranges::any_of(mList->listeners, matches);
    }

    bool HasListeners() const {
        return mList && std::ranges::any_of(mList->listeners, [](const Callback& old) { return bool(old); });
    }

    void operator()(Arguments... arguments) const {
        if (!mList) return;
        const Walk walk(mList);
        const std::size_t count = walk.list->listeners.size();
        for (std::size_t i = 0; i < count; ++i) walk.list->listeners[i](arguments...);
    }

private:
    struct List {
        std::vector<Callback> listeners;
        int walks = 0;
    };

    /// Keeps the list alive, and its entries in their places, while listeners run.
    struct Walk {
        explicit Walk(std::shared_ptr<List> walked) : list(std::move(walked)) { ++list->walks; }
        ~Walk() { --list->walks; }
        std::shared_ptr<List> list;
    };

    std::shared_ptr<List> mList;
};

}  // namespace qlor
