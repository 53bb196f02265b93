#pragma once

#include <span>

namespace qlor {

/// SOURCE TARGET [--crop X Y WIDTH HEIGHT] [--width PIXELS] [--quality 1..100] [--tint RRGGBB]: a screenshot cut,
/// shrunk, coloured and written as a JPEG or a PNG. Bad arguments throw an ArgumentError that names them.
void MakePicture(std::span<char*> arguments);

/// FOLDER: the plan view and the profile of the approach, as SVG files.
void MakeDiagrams(std::span<char*> arguments);

}  // namespace qlor
