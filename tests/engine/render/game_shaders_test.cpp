/*
 * Draws each of the game's surface shaders on a quad in front of a camera and requires that the
 * log stays free of errors. SurfaceShaders picks them by searching the sources that Read loads
 * from the asset folder, so a new shader file is covered without being listed here. The log is
 * cleared after each one, so an error counts only against the shader named in the trace.
 */
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/files.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/shapes.h"
#include "engine/render/shading/material.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

using GameShaders = PictureTest;

std::string Read(const Path& path) {
    // A file that cannot be opened gives an empty string, which SurfaceShaders passes over as
    // incomplete.
    std::ifstream file(path);
    std::stringstream source;
    source << file.rdbuf();
    return source.str();
}

/// The shaders that draw a surface: files with a fragment stage and a main that no other file includes as a part
/// of its own.
std::vector<std::string> SurfaceShaders() {
    const Path folder = AssetPath("shaders");
    std::map<std::string, std::string> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".glsl") continue;
        sources[entry.path().lexically_relative(folder).generic_string()] = Read(entry.path());
    }
    std::set<std::string> parts;
    const std::regex include(R"re(#include "([^"]+)")re");
    for (const auto& [name, text] : sources) {
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
            const std::string target = (*it)[1];
            parts.insert(target);
            // An include may be relative to the shaders folder or to the including file, so both
            // readings are recorded: "../lib/noise.glsl" in "sea/waves.glsl" also marks
            // "lib/noise.glsl", spelled like the keys of `sources`.
            parts.insert(Path(name).parent_path().append(target).lexically_normal().generic_string());
        }
    }
    std::vector<std::string> names;
    for (const auto& [name, text] : sources) {
        const bool complete =
            text.find("#ifdef FRAGMENT") != std::string::npos &&
            (text.find("void main()") != std::string::npos || text.find("engine/uv_vertex.glsl") != std::string::npos);
        if (parts.contains(name) || !complete) continue;
        names.push_back(Path(name).replace_extension().generic_string());
    }
    return names;
}

TEST_F(GameShaders, EachSurfaceShaderCompilesInItsPlainVariant) {
    const std::vector<std::string> names = SurfaceShaders();
    // With an empty list the loop below would pass without compiling anything.
    ASSERT_GT(names.size(), 10u) << "the game's shaders were not found";
    SceneObject::Create("Camera").Add<Camera>();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SceneObject& quad = SceneObject::Create(name, {.position = {0, 0, 2}});
        quad.Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(MakeQuad()), .materials = {MakeMaterial(name)}});
        Shoot();
        EXPECT_THAT(log.Lines(LogLevel::ERROR), testing::IsEmpty());
        log.Clear();
        quad.Destroy();
    }
}

}  // namespace
}  // namespace qlor
