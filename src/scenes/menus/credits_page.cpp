#include "scenes/menus/menu_pages.h"

namespace qlor::MenuPages {

ViewTemplate CreditsPage() { return TitledPage("PAGE_CREDITS"); }

}  // namespace qlor::MenuPages
