// The rate update over the network: button 1011 and menu item 32779.

#include "app/main_dialog.h"

namespace zelvo {

void CZelvoDlg::mapUpdateCommands() {}

}  // namespace zelvo
