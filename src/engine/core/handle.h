#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace qlor {

namespace detail {

/// Shared by a Tracked object and its handles, and freed with the last of them. Main thread only.
struct Life {
    int references = 1;
    bool alive = true;
};

inline Life* Retain(Life* life) {
    if (life) ++life->references;
    return life;
}

void Release(Life* life);
[[noreturn]] void ThrowEmptyHandle(const char* signature);

}  // namespace detail

/// The base of everything that a Handle can refer to. A copy is a new object, with no handles to it.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~Tracked() {
        Expire();
        detail::Release(mLife);
    }

protected:
    /// Empties every handle now, for an object that ends before its memory is freed.
    void Expire() { mLife->alive = false; }

private:
    template <class T>
    friend class Handle;

    detail::Life* mLife = new detail::Life;
};

/// A weak reference: it owns nothing, and is empty once its target is destroyed. Reaching through an empty handle
/// throws NullReferenceError. `T` need only be declared, except where a handle is made from a pointer or reference.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : mTarget(target), mLife(target ? detail::Retain(target->Tracked::mLife) : nullptr) {}
    Handle(T& target) : Handle(&target) {}
    Handle(const Handle& other) : mTarget(other.mTarget), mLife(detail::Retain(other.mLife)) {}
    Handle(Handle&& other) noexcept : mTarget(other.mTarget), mLife(std::exchange(other.mLife, nullptr)) {}
    template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>) Handle(const Handle<Derived>& other)
        : Handle(other.Get()) {}
    ~Handle() {
        if (mLife) detail::Release(mLife);
    }

    Handle& operator=(Handle other) noexcept {
        std::swap(mTarget, other.mTarget);
        std::swap(mLife, other.mLife);
        return *this;
    }

    /// The target, or null.
    T* Get() const { return *this ? mTarget : nullptr; }
    explicit operator bool() const { return mLife && mLife->alive; }

    T& operator*() const {
        if (!*this) detail::ThrowEmptyHandle(__PRETTY_FUNCTION__);
        return *mTarget;
    }
    T* operator->() const { return &**this; }

    /// Empty handles are equal.
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* target) const { return Get() == target; }

private:
    T* mTarget = nullptr;
    detail::Life* mLife = nullptr;
};

}  // namespace qlor
