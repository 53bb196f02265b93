/*
 * Fills the version into the translated "HOME_VERSION" pattern once, so a later change of language
 * leaves the text alone.
 */
#include "app/pages/print_version.h"

#include "app/version.h"
#include "engine/canvas/text/canvas_text.h"
#include "foundation/text/translation.h"

namespace qlor {

void PrintVersion::OnCreate() {
    Object().Get<CanvasText>().text = Format(Translation::Get("HOME_VERSION"), ApplicationVersion());
}

}  // namespace qlor
