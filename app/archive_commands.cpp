// The archive: menu items 32782 and 32783.

#include "app/main_dialog.h"

namespace zelvo {

void CZelvoDlg::mapArchiveCommands() {}

}  // namespace zelvo
