#pragma once
// The modal watchdog of the test programs: every modal window that opens (a Dialog run
// with DoModal, a message box shown for real because no recorder is installed, any
// QDialog::exec) is handed to the live ModalScript if that expects it; otherwise the
// test fails and the window is closed at once, so no test ever waits on a window.

#include <string>

namespace zelvo::platform {

class ModalScript;

// Installs the watchdog on the application object (once; later calls do nothing).
void installModalWatchdog();

// The script that receives opened dialogs; returns the one it replaces.
ModalScript* setCurrentModalScript(ModalScript* script);

}  // namespace zelvo::platform
