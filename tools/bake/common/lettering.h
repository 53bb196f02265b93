#pragma once

#include <filesystem>
#include <string>

#include "engine/render/image.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace qlor::bake {

/// Coverage images of text in one face, y up like `Image`.
class Lettering {
public:
    /// Throws FileError if the face cannot be read.
    explicit Lettering(const std::filesystem::path& fontFile);
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    /// `text` set at `pixelHeight` and squeezed across by `squeeze`; coverage in alpha, the baseline at `Baseline()`.
    Image Render(const std::string& text, int pixelHeight, float squeeze = 1);
    int Baseline() const { return mBaseline; }

private:
    void Load(char c);

    std::filesystem::path mFontFile;
    FT_LibraryRec_* mLibrary = nullptr;
    FT_FaceRec_* mFace = nullptr;
    int mBaseline = 0;
};

/// Paints `color` over `target` where `text` covers it, its centre at `centre`, turned by `radians` (anticlockwise)
/// and stretched across by `stretch`.
void Stamp(Image& target, const Image& text, float2 centre, float radians, Color32 color, float stretch = 1);

}  // namespace qlor::bake
