// The manual rates: menu items 32778 and 32785.

#include "app/main_dialog.h"

namespace zelvo {

void CZelvoDlg::mapManualCommands() {}

}  // namespace zelvo
