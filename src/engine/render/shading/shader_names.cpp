/*
 * Turns names into small numbers and back, with separate tables for uniforms and keywords.
 */
#include "engine/render/shading/shader_names.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/core/error.h"

namespace qlor {
namespace {

/// Numbers names in the order they are first met. Ids are kept in constants, so a table lasts for the whole process.
class NameTable {
public:
    // Index 0 is used up before a caller can ask, so names registered later get ids that test as
    // true.
    NameTable() { IndexOf(""); }

    size_t IndexOf(std::string_view name) {
        const std::scoped_lock lock(mMutex);
        if (const auto found = mIndices.find(name); found != mIndices.end()) return found->second;
        mNames.emplace_back(name);
        // The key is a view of the string in the deque, which does not move its elements as it
        // grows; a vector would leave the views dangling.
        return mIndices[mNames.back()] = mNames.size() - 1;
    }

    const std::string& NameAt(size_t index) {
        const std::scoped_lock lock(mMutex);
        return mNames[index];
    }

private:
    std::mutex mMutex;
    std::deque<std::string> mNames;
    std::unordered_map<std::string_view, size_t> mIndices;
};

template <class Kind>
NameTable& TableOf() {
    // Built on first use, so constants in other files can make ids during static initialisation.
    static NameTable table;
    return table;
}

}  // namespace

UniformId::UniformId(std::string_view name) : mIndex(int(TableOf<UniformId>().IndexOf(name))) {}

const std::string& UniformId::Name() const { return TableOf<UniformId>().NameAt(size_t(mIndex)); }

Keyword::Keyword(std::string_view name) : mIndex(TableOf<Keyword>().IndexOf(name)) {
    // `KeywordSet` indexes its bits unchecked and relies on this limit.
    if (mIndex >= KeywordSet::kCapacity) throw OutOfRangeError("Shader keyword {0} is one too many", name);
}

const std::string& Keyword::Name() const { return TableOf<Keyword>().NameAt(mIndex); }

}  // namespace qlor
