#include "scenes/menus/menu_pages.h"

namespace qlor::MenuPages {

ViewTemplate RecordsPage() { return TitledPage("PAGE_RECORDS"); }

}  // namespace qlor::MenuPages
