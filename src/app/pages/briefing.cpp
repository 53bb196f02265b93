/*
 * Shows the chosen warning, looked up afresh each time the page is enabled, and lets Skip start
 * the flight if the application exists.
 */
#include "app/pages/briefing.h"

#include "app/application_main.h"
#include "engine/canvas/text/canvas_text.h"
#include "foundation/text/translation.h"

namespace qlor {

void Briefing::OnEnable() {
    if (text) text->text = Translation::Get(briefingText());
}

void Briefing::Skip() {
    const Handle<ApplicationMain> main = ApplicationMain::INSTANCE();
    if (!main) return;
    main->ui->HideMenu();
    main->SetPaused(false);
}

}  // namespace qlor
