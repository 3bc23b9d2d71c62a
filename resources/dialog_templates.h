#pragma once
// The templates the dialogs are built from: every control with its id, kind, style, text
// and rectangle in dialog units, and the main menu.

#include <vector>

#include "platform/dialog_template.h"
#include "platform/menu_template.h"

namespace zelvo {

const platform::DialogTemplate& mainDialogTemplate();   // 102, "Zelvo 1.07b+"
const platform::MenuTemplate& mainMenuTemplate();       // 130
const platform::DialogTemplate& aboutDialogTemplate();  // 100
const platform::DialogTemplate& helpDialogTemplate();   // 135, "YARDIM"
const platform::DialogTemplate& termsDialogTemplate();  // 136, "Sözleşme"
const platform::DialogTemplate& rateTypeDialogTemplate();        // 133, "İşlem Baz"
const platform::DialogTemplate& resultCurrencyDialogTemplate();  // 134, "İslem Sonuç Kuru"
const platform::DialogTemplate& manualRatesDialogTemplate();     // 140, "Yeni Değer Belirle"
const platform::DialogTemplate& archiveDialogTemplate();         // 162, "Arşiv İdare Panosu"
const platform::DialogTemplate& dateChoiceDialogTemplate();      // "Tarihten": the day of "&Tarihten..."

// Every dialog template above, once: what checks of all dialogs walk (a new template is
// added here too).
std::vector<const platform::DialogTemplate*> allDialogTemplates();

}  // namespace zelvo
