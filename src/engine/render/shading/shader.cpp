/*
 * Turns a shader file into the text for a compiler, and the compiler's log back into places in the
 * files. The constructor runs `Append`, which splices in includes, gathers keywords and notes the
 * origin of each line it keeps. `Source` puts a preamble before that text, and `DescribeFailure`
 * builds the preamble again to learn how many lines to subtract. The two must therefore use the
 * same keywords, and text and origins must grow in step.
 */
#include "engine/render/shading/shader.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/core/error.h"

namespace qlor {
namespace {

constexpr std::string_view kInclude = "#include";
constexpr std::string_view kKeywords = "#pragma keywords";

// GLSL ES wants the version on the very first line, so no line break may follow the opening
// bracket.
constexpr std::string_view kHeader = R"(#version 320 es
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp sampler2DShadow;
precision highp image2D;
)";

Path ShaderFolder() { return AssetPath("shaders"); }

/// The path as a message should give it.
std::string ShortName(const Path& path) {
    // A file in the shader folder is named relative to it, such as engine/common.glsl. For one
    // outside, the relative path is empty or climbs with "..", and the normalised full path is
    // given instead.
    const Path relative = path.lexically_normal().lexically_relative(ShaderFolder().lexically_normal());
    return (relative.empty() || relative.string().starts_with("..") ? path.lexically_normal() : relative).string();
}

Path FindInclude(std::string_view directive, const Path& includer, int line) {
    const size_t open = directive.find('"'), close = directive.rfind('"');
    // The two are equal when the line has no quote or just one. In `#include "a.glsl"` they are 9
    // and 16, which leaves the 6 characters from 10 on.
    if (open != close) {
        const std::string_view name = directive.substr(open + 1, close - open - 1);
        for (const Path& folder : {includer.parent_path(), ShaderFolder()}) {
            if (is_regular_file(folder / name)) return folder / name;
        }
    }
    throw FileError("{0}:{1}: can't find the file of {2}", ShortName(includer), line, directive);
}

const char* StageName(ShaderStage stage) {
    return stage == ShaderStage::Vertex ? "VERTEX" : stage == ShaderStage::Fragment ? "FRAGMENT" : "COMPUTE";
}

/// The line that a line of a compiler's log is about, or 0. Compilers differ: "0:12(5):", "ERROR: 0:12:", "0(12) :".
int LineNumberIn(const std::string& message) {
    const size_t start = message.find_first_of("0123456789");
    int source = 0, line = 0;
    if (start == std::string::npos) return 0;
    // Reads a one-digit source number, one ':' or '(', then the line, whose limit of nine digits
    // keeps it within an int. "ERROR: 0:12:" is read from its first digit and gives 12; a message
    // of another form gives 0.
    return std::sscanf(message.c_str() + start, "%1d%*1[:(]%9d", &source, &line) == 2 ? line : 0;
}

}  // namespace

const Shader& Shader::Find(std::string_view name) { return FromFile(ShaderFolder() / (std::string(name) + ".glsl")); }

const Shader& Shader::FromFile(const Path& path) {
    static std::mutex mutex;
    static std::map<Path, std::unique_ptr<Shader>> shaders;

    const std::scoped_lock lock(mutex);
    std::unique_ptr<Shader>& shader = shaders[path];
    // If the constructor throws, the map keeps an empty pointer, so the next request for the path
    // reads the file again. The lock is held while reading, so threads that ask at once share one
    // shader.
    if (!shader) shader.reset(new Shader(path));
    return *shader;
}

Shader::Shader(const Path& path) { Append(path); }

void Shader::Append(const Path& path) {
    const std::string name = ShortName(path);
    if (std::ranges::find(mFiles, name) != mFiles.end()) return;
    const size_t file = mFiles.size();
    // The name goes in before the lines are read, so files that include each other end here rather
    // than recurse forever. It also puts the shader's own file first, where `Name` looks for it.
    mFiles.push_back(name);

    std::istringstream lines(ReadFile(path));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // On a blank line the search gives npos, which `min` cuts to the line's length, as
        // `substr` throws beyond that.
        const auto text = std::string_view(line).substr(std::min(line.find_first_not_of(" \t"), line.size()));
        // Conditions such as `#ifdef` are not evaluated here, so an include or a keyword line
        // inside one takes effect for all stages.
        if (text.starts_with(kInclude)) {
            Append(FindInclude(text, path, number));
        } else if (text.starts_with(kKeywords)) {
            DeclareKeywords(text.substr(kKeywords.size()));
        } else {
            // Entry i of `mOrigins` describes line i of `mText`, counted from 0, so neither may be
            // added to without the other.
            mText += line + '\n';
            mOrigins.push_back({file, number});
        }
    }
}

void Shader::DeclareKeywords(std::string_view names) {
    std::istringstream words{std::string(names.substr(0, names.find("//")))};
    for (std::string word; words >> word;) {
        const Keyword keyword(word);
        // A keyword declared twice, perhaps by two included files, is listed once, which keeps the
        // preamble from defining it twice.
        if (!mKeywordSet.Has(keyword)) mKeywords.push_back(keyword);
        mKeywordSet.Enable(keyword);
    }
}

std::string Shader::Preamble(ShaderStage stage, const KeywordSet& keywords) const {
    std::string text = std::string(kHeader) + "#define " + StageName(stage) + " 1\n";
    for (const Keyword& keyword : mKeywords) {
        if (keywords.Has(keyword)) text += "#define " + keyword.Name() + " 1\n";
    }
    return text;
}

std::string Shader::Source(ShaderStage stage, const KeywordSet& keywords) const {
    return Preamble(stage, keywords) + mText;
}

std::string Shader::DescribeFailure(std::string_view compilerLog, const KeywordSet& keywords) const {
    std::string names;
    for (const Keyword& keyword : mKeywords) {
        if (keywords.Has(keyword)) names += (names.empty() ? "" : " ") + keyword.Name();
    }
    std::string description = Format("Shader {0} with keywords [{1}] failed to compile:", Name(), names);

    // The stage changes a word but not the number of lines, so any stage will do here.
    const auto preambleLines = std::ranges::count(Preamble(ShaderStage::Vertex, keywords), '\n');
    std::istringstream messages{std::string(compilerLog)};
    for (std::string message; std::getline(messages, message);) {
        const auto index = LineNumberIn(message) - 1 - preambleLines;
        description += "\n  ";
        if (index >= 0 && index < std::ssize(mOrigins)) {
            description += Format("{0}:{1}: ", mFiles[mOrigins[index].file], mOrigins[index].line);
        }
        description += message;
    }
    return description;
}

}  // namespace qlor
