#include <array>
#include <string>

#include "platform/dialog.h"
#include "rates/rate_set.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "resources/template_builders.h"

namespace zelvo {
namespace {

using platform::ControlKind;
using platform::kNoId;
using templates::button;
using templates::control;
using templates::label;
using templates::picture;
namespace style = platform::style;

// Rows of the two columns: USD to CAD and JOD on the left, KWD to SYP and ILS on the
// right, each row a flag, a label ("1 USD:", "100 JPY:") and an edit.
constexpr int kFirstRowY = 30;
constexpr int kRowStep = 18;
constexpr int kLeftColumnX = 10;
constexpr int kRightColumnX = 158;

// Currencies in the order of the rows, down the left column and then down the right,
// which is also the order Tab walks the edits.
constexpr std::array<Currency, kCurrencyCount> kRowOrder = {0, 1, 2, 3, 4, 5, 6, 7, 16,
                                                            8, 9, 10, 11, 12, 13, 14, 15, 17};
constexpr int kRowsPerColumn = 9;

platform::DialogTemplate buildManualRates() {
  platform::DialogTemplate t;
  t.caption = utf8ToCp1254("Yeni Değer Belirle");
  t.cx = 308;
  t.cy = 223;
  std::vector<std::string> kinds;
  for (int k = 0; k < kRateTypeCount; ++k) kinds.push_back(rateTypeText(static_cast<RateType>(k)));
  t.controls = {
      label(kNoId, "Değer Tipi:", kLeftColumnX, 10, 40, 8),
      control(ids::kManualRateTypeCombo, ControlKind::ComboBox, style::TabStop, "", 55, 8, 85, 60,
              kinds),
  };
  for (int row = 0; row < kCurrencyCount; ++row) {
    const Currency c = kRowOrder[static_cast<std::size_t>(row)];
    const int x = row < kRowsPerColumn ? kLeftColumnX : kRightColumnX;
    const int y = kFirstRowY + (row % kRowsPerColumn) * kRowStep;
    const CurrencyInfo& info = currencyInfo(c);
    const std::string caption = info.manualUnit + " " + info.code + ":";
    t.controls.push_back(picture(ids::kFirstManualFlag + c, x, y, 15, 13));
    t.controls.push_back(label(kNoId, caption.c_str(), x + 20, y + 2, 38, 8));
    t.controls.push_back(control(ids::manualEdit(c), ControlKind::Edit,
                                 style::Border | style::AutoHScroll | style::TabStop, "", x + 60, y, 70, 12));
  }
  t.controls.push_back(button(ids::kManualSave, "Değerleri Kaydet", kLeftColumnX, 198, 84, 14, style::TabStop));
  t.controls.push_back(button(platform::kIdOk, "Değerleri Geçerli  Kıl", 112, 198, 84, 14,
                              style::DefaultButton | style::TabStop));
  t.controls.push_back(button(platform::kIdCancel, "İptal", 214, 198, 84, 14, style::TabStop));
  return t;
}

}  // namespace

const platform::DialogTemplate& manualRatesDialogTemplate() {
  static const platform::DialogTemplate t = buildManualRates();
  return t;
}

}  // namespace zelvo
