// Copies the cockpit and menu type from the system's fonts into the baked fonts, checking that each one reads.

#include <filesystem>

#include "bake/common/recipe.h"
#include "engine/canvas/text/font.h"
#include "engine/core/error.h"

namespace {

/// Where Debian's fonts-b612 package puts them.
const std::filesystem::path kSystemFolder = "/usr/share/fonts/opentype/b612";
constexpr const char* kFonts[] = {"B612-Regular", "B612-Bold", "B612Mono-Regular"};

}  // namespace

int main(int argc, char** argv) {
    return qlor::bake::RunRecipe(argc, argv, [](const qlor::bake::Folders& folders) {
        for (const char* name : kFonts) {
            const std::filesystem::path source = kSystemFolder / (std::string(name) + ".otf");
            if (!exists(source))
                throw qlor::FileError("{0} is missing: install the package fonts-b612", source.string());
            qlor::Font::Load(source)->GlyphOf(U'A');
            copy_file(source, folders.output / source.filename());
        }
    });
}
