#pragma once

#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/render/shading/shader_names.h"

namespace qlor {

enum class ShaderStage { Vertex, Fragment, Compute };

/// The source of a shader program: one file of GLSL ES 3.2, without a version line, that holds all its stages between
/// `#ifdef VERTEX`, `#ifdef FRAGMENT` or `#ifdef COMPUTE`. Two directives are added to the language:
///
///     #include "engine/common.glsl"            a file under assets/shaders, taken once
///     #pragma keywords USE_SHADOW USE_DECAL    the keywords that make variants; others are ignored
///
/// `engine/common.glsl` lists what the renderer gives every shader.
class Shader {
public:
    /// The shader in assets/shaders/`name`.glsl. It is read once and lives for the rest of the run. A missing file or
    /// include throws an error that names it.
    static const Shader& Find(std::string_view name);
    /// The same for a file anywhere. Its includes are looked for beside it first.
    static const Shader& FromFile(const Path& path);

    const std::string& Name() const { return mFiles.front(); }
    const KeywordSet& Keywords() const { return mKeywordSet; }

    /// The text to compile for one stage of one variant.
    std::string Source(ShaderStage stage, const KeywordSet& keywords) const;
    /// A compiler's log for `Source(..., keywords)` as a message that gives the keywords and true files and lines.
    std::string DescribeFailure(std::string_view compilerLog, const KeywordSet& keywords) const;

private:
    struct Origin {
        size_t file;
        int line;
    };

    explicit Shader(const Path& path);
    void Append(const Path& path);
    void DeclareKeywords(std::string_view names);
    std::string Preamble(ShaderStage stage, const KeywordSet& keywords) const;

    std::string mText;
    std::vector<std::string> mFiles;
    std::vector<Origin> mOrigins;  ///< One for each line of `mText`.
    std::vector<Keyword> mKeywords;
    KeywordSet mKeywordSet;
};

}  // namespace qlor
