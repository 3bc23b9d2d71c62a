/*
 * Collects the addresses of the templates the getters return by reference; the caller gets a new
 * vector but owns none of the templates.
 */
#include "resources/dialog_templates.h"

namespace zelvo {

std::vector<const platform::DialogTemplate*> allDialogTemplates() {
  return {&mainDialogTemplate(),           &aboutDialogTemplate(),
          &helpDialogTemplate(),           &termsDialogTemplate(),
          &rateTypeDialogTemplate(),       &resultCurrencyDialogTemplate(),
          &manualRatesDialogTemplate(),    &archiveDialogTemplate(),
          &dateChoiceDialogTemplate()};
}

}  // namespace zelvo
