#include "displays/hud/hud_font.h"

namespace qlor {
namespace {

/// Codes `first` to `last` in a row, `step` texels apart.
struct CellRun {
    int first, last;
    int x, y, w, h;
    int step = 0;
};

constexpr CellRun kCellRuns[] = {
    {32, 32, 499, 181, 8, 8},         // space
    {33, 37, 313, 1, 32, 48, 34},     // large digits 0-4
    {38, 42, 1, 77, 32, 48, 34},      // large digits 5-9
    {43, 43, 255, 1, 56, 56},         // boresight
    {44, 44, 171, 181, 168, 40},      // speed-brake scale
    {45, 45, 171, 77, 32, 48},        // minus sign, tape tick
    {46, 46, 205, 77, 44, 48},        // glideslope indicator
    {47, 47, 251, 77, 32, 48},        // slash
    {48, 48, 483, 1, 24, 36},         // digit 0
    {49, 53, 381, 277, 24, 36, 26},   // digits 1-5
    {54, 57, 347, 321, 24, 36, 26},   // digits 6-9
    {59, 59, 341, 181, 48, 40},       //
    {60, 60, 391, 181, 64, 40},       //
    {61, 61, 457, 181, 40, 40},       // tape pointer
    {62, 62, 1, 233, 36, 40},         //
    {63, 63, 39, 233, 28, 40},        //
    {64, 64, 347, 277, 32, 32},       // runway aim point
    {65, 70, 285, 77, 32, 48, 34},    // A-F
    {71, 85, 1, 129, 32, 48, 34},     // G-U
    {86, 90, 1, 181, 32, 48, 34},     // V-Z
    {91, 91, 69, 233, 344, 40},       // negative pitch line
    {92, 92, 1, 277, 344, 40},        // horizon line
    {93, 93, 1, 321, 344, 40},        // positive pitch line
    {94, 94, 213, 1, 40, 64},         // speed-brake command
    {95, 95, 415, 233, 40, 40},       // speed-brake actual
    {96, 96, 489, 77, 16, 40},        // decimal point
    {97, 98, 451, 321, 24, 36, 26},   // a-b
    {99, 111, 171, 365, 24, 36, 26},  // c-o
    {112, 122, 1, 409, 24, 36, 26},   // p-z
    {123, 123, 1, 1, 104, 72},        // caged velocity vector
    {124, 124, 457, 233, 40, 40},     // guidance cue
    {125, 125, 107, 1, 104, 72},      // velocity vector
    {126, 126, 1, 365, 168, 40},      // flare and outer-glideslope indicator
};

std::array<double, 4 * kHudFontCells> MakeTable() {
    std::array<double, 4 * kHudFontCells> table{};
    for (const CellRun& run : kCellRuns)
        for (int code = run.first; code <= run.last; ++code) {
            const int i = 4 * code;
            table[i] = (run.x + (code - run.first) * run.step) / double(kHudFontTexels);
            table[i + 1] = run.y / double(kHudFontTexels);
            table[i + 2] = run.w / double(kHudFontTexels);
            table[i + 3] = run.h / double(kHudFontTexels);
        }
    return table;
}

}  // namespace

const std::array<double, 4 * kHudFontCells>& HudFontTable() {
    static const std::array<double, 4 * kHudFontCells> table = MakeTable();
    return table;
}

hud::rect HudFontCell(int code) {
    const double* cell = &HudFontTable().at(4 * size_t(code));
    return {float(cell[0]), float(cell[1]), float(cell[2]), float(cell[3])};
}

}  // namespace qlor
