#pragma once

#include <functional>
#include <string>
#include <variant>

#include "engine/core/error.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace qlor {

/// A value that carries its type. An enumeration travels as its number.
using Value = std::variant<std::monostate, int, std::int64_t, float, double, std::string, float2, float3, float4,
                           double2, double3, double4, Color, Color32, quaternion>;

template <class T>
Value ToValue(const T& value) {
    if constexpr (Enumeration<T>) {
        return static_cast<int>(value);
    } else {
        return value;
    }
}

/// Throws InvalidCastError when the value holds another type.
template <class T>
T ValueAs(const Value& value) {
    if constexpr (Enumeration<T>) {
        return static_cast<T>(ValueAs<int>(value));
    } else {
        if (const T* held = std::get_if<T>(&value)) return *held;
        throw InvalidCastError("The value is not a {0}", kFullTypeName<T>);
    }
}

/// One member of one object, found by name. It must not be used after the object is gone.
struct Member {
    /// `sample` shows the wanted type to a member that can hold several.
    std::function<Value(const Value& sample)> get;
    std::function<void(const Value&)> set;

    explicit operator bool() const { return get != nullptr; }
};

/// Looks for one name among the members that an object lists. The first match wins.
class MemberSearch {
public:
    /// `index` is -1 for the member itself, or the element of a list.
    MemberSearch(std::string_view name, int index) : mName(name), mIndex(index) {}

    template <class T>
    void Field(std::string_view name, T& field) {
        if (!Wants(name)) return;
        Offer({[&field](const Value&) { return ToValue(field); }, [&field](const Value& v) { field = ValueAs<T>(v); }});
    }

    template <class Owner, class Getter, class Setter>
    void Property(std::string_view name, Owner& owner, Getter get, Setter set) {
        using T = std::remove_cvref_t<std::invoke_result_t<Getter, Owner&>>;
        if (!Wants(name)) return;
        Offer({[&owner, get](const Value&) { return ToValue(std::invoke(get, owner)); },
               [&owner, set](const Value& v) { std::invoke(set, owner, ValueAs<T>(v)); }});
    }

    template <class Container>
    void List(std::string_view name, Container& list) {
        if (!Wants(name)) return;
        mFound = {[&list, i = mIndex](const Value&) { return ToValue(list.at(i)); },
                  [&list, i = mIndex](const Value& v) { list.at(i) = ValueAs<typename Container::value_type>(v); }};
    }

    /// Answers for whatever name is sought, unless a member listed earlier has it: a material's uniforms.
    void Offer(Member member);

    std::string_view Name() const { return mName; }
    const Member& Found() const { return mFound; }

private:
    bool Wants(std::string_view name) const { return !mFound && name == mName; }

    std::string_view mName;
    int mIndex;
    Member mFound;
};

/// An object whose members can be reached by name, which is how tweens reach them.
class Reflected : public Tracked {
public:
    /// Empty when there is no such member.
    Member FindMember(std::string_view name, int index = -1);

    /// How messages name the object; by default its class.
    virtual std::string ToString() const;

protected:
    /// One line for each member: `members.Field("opacity", opacity);`
    virtual void ListMembers(MemberSearch& /*members*/) {}
};

/// The static members of a class, reached by name like those of an object. The class lists them in
/// `static void ListStaticMembers(MemberSearch& members)`, and is named `kStaticMembers<T>`.
struct StaticMembers {
    void (*list)(MemberSearch& members);

    /// Empty when there is no such member.
    Member FindMember(std::string_view name, int index = -1) const;
};

template <class T>
inline constexpr StaticMembers kStaticMembers{&T::ListStaticMembers};

}  // namespace qlor
