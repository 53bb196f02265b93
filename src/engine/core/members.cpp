/*
 * Finds members by name: a fresh MemberSearch is passed through the owner's list, and what it
 * holds afterwards, possibly nothing, is returned.
 */
#include "engine/core/members.h"

#include "engine/core/names.h"

namespace qlor {

void MemberSearch::Offer(Member member) {
    if (mFound) return;
    if (mIndex < 0) {
        mFound = std::move(member);
        return;
    }
    // An indexed search gets accessors that throw when called; they own a copy of the name, since
    // mName is only a view.
    const auto fail = [name = std::string(mName)](const Value&) -> Value {
        throw ArgumentError("{0} is not a list", name);
    };
    mFound = {fail, fail};
}

Member Reflected::FindMember(std::string_view name, int index) {
    MemberSearch search(name, index);
    ListMembers(search);
    return search.Found();
}

std::string Reflected::ToString() const { return TypeName(typeid(*this)); }

Member StaticMembers::FindMember(std::string_view name, int index) const {
    MemberSearch search(name, index);
    list(search);
    return search.Found();
}

}  // namespace qlor
