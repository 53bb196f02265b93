#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace qlor {

/// The name of a uniform, sampler or storage block, resolved to a number that holds for the whole run. A text converts
/// to it at the cost of a look-up, so code that runs every frame keeps its ids in constants.
class UniformId {
public:
    /// Names nothing, and no block ever holds a value for it.
    UniformId() = default;
    UniformId(std::string_view name);
    UniformId(const char* name) : UniformId(std::string_view(name)) {}
    UniformId(const std::string& name) : UniformId(std::string_view(name)) {}

    const std::string& Name() const;
    explicit operator bool() const { return mIndex != 0; }
    bool operator==(const UniformId&) const = default;

private:
    int mIndex = 0;
};

/// A switch that selects a variant of a shader: the shader is compiled with the keyword's name defined.
class Keyword {
public:
    Keyword(std::string_view name);
    Keyword(const char* name) : Keyword(std::string_view(name)) {}
    Keyword(const std::string& name) : Keyword(std::string_view(name)) {}

    const std::string& Name() const;
    size_t Index() const { return mIndex; }

private:
    size_t mIndex;
};

class KeywordSet {
public:
    static constexpr size_t kCapacity = 128;

    KeywordSet() = default;
    KeywordSet(std::initializer_list<Keyword> keywords) {
        for (Keyword keyword : keywords) Enable(keyword);
    }

    void Set(Keyword keyword, bool enabled) { mBits[keyword.Index()] = enabled; }
    void Enable(Keyword keyword) { Set(keyword, true); }
    void Disable(Keyword keyword) { Set(keyword, false); }
    bool Has(Keyword keyword) const { return mBits[keyword.Index()]; }

    friend KeywordSet operator|(KeywordSet a, const KeywordSet& b) { return a.mBits |= b.mBits, a; }
    friend KeywordSet operator&(KeywordSet a, const KeywordSet& b) { return a.mBits &= b.mBits, a; }
    bool operator==(const KeywordSet&) const = default;

private:
    std::bitset<kCapacity> mBits;
};

}  // namespace qlor
