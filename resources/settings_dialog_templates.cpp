/*
 * Builds the two radio-button dialogs for choosing a rate type and a result currency. Each build
 * function fills a DialogTemplate, with texts converted from UTF-8 to code page 1254 on the way.
 * The public functions keep the result in a static, so it is built on the first call and every
 * caller shares one read-only object. A choice is known by its offset from kFirstChoiceRadio, so
 * the order of the radios matters as much as their texts.
 */
#include <array>

#include "platform/dialog.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "resources/template_builders.h"

namespace zelvo {
namespace {

using platform::ControlKind;
using templates::button;
using templates::control;
using templates::picture;
namespace style = platform::style;

// The height is fixed at 10. Extra styles are for the radio that opens a group; the others pass
// none.
platform::ControlTemplate radio(int id, const char* utf8, int x, int y, int cx, std::uint32_t extra = 0) {
  return control(id, ControlKind::RadioButton, extra, utf8, x, y, cx, 10);
}

platform::DialogTemplate buildRateType() {
  platform::DialogTemplate t;
  t.caption = utf8ToCp1254("İşlem Baz");
  t.cx = 130;
  t.cy = 77;
  t.controls = {
      button(platform::kIdOk, "Tamam", 78, 7, 50, 14, style::DefaultButton | style::TabStop),
      button(platform::kIdCancel, "İptal", 78, 22, 50, 14, style::TabStop),
      // In RateType order; "Efekti Satış" is the dialog's own spelling.
      radio(ids::kFirstChoiceRadio, "Efektif Alış", 7, 10, 66, style::Group | style::TabStop),
      radio(ids::kFirstChoiceRadio + 1, "Efekti Satış", 7, 24, 66),
      radio(ids::kFirstChoiceRadio + 2, "Alış", 7, 38, 66),
      radio(ids::kFirstChoiceRadio + 3, "Satış", 7, 52, 66),
  };
  return t;
}

// The position of a row fixes its control ids: EUR, at index 12, gets kFirstChoiceRadio + 12 and
// kFirstChoiceFlag + 12. A row inserted in the middle renumbers all those after it.
platform::DialogTemplate buildResultCurrency() {
  struct Row {
    const char* code;
    int x, y;  // of the radio button; its flag stands left of it, at x 10 or 72
  };
  // Two columns: TRL to KWD on the left, NOK to ILS on the right.
  static constexpr std::array<Row, 19> rows = {{
      {"TRL", 32, 14},  {"USD", 32, 31},  {"AUD", 32, 48},  {"DKK", 32, 64},  {"GBP", 32, 81},
      {"CHF", 32, 98},  {"SEK", 32, 115}, {"JPY", 32, 131}, {"CAD", 32, 148}, {"KWD", 31, 165},
      {"NOK", 92, 15},  {"SAR", 92, 32},  {"EUR", 92, 49},  {"BGL", 92, 66},  {"IRR", 92, 82},
      {"ROL", 92, 99},  {"SYP", 92, 116}, {"JOD", 92, 133}, {"ILS", 92, 150},
  }};
  platform::DialogTemplate t;
  t.caption = utf8ToCp1254("İslem Sonuç Kuru");  // sic: the dialog's own spelling
  t.cx = 195;
  t.cy = 186;
  t.controls = {
      button(platform::kIdOk, "Tamam", 131, 15, 50, 14, style::DefaultButton | style::TabStop),
      button(platform::kIdCancel, "İptal", 131, 32, 50, 14, style::TabStop),
  };
  for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
    const Row& row = rows[static_cast<std::size_t>(index)];
    // The column follows from the radio's x: 31 and 32 are below 72 and give 10, while 92 gives
    // 72.
    const int flagX = row.x < 72 ? 10 : 72;
    // One unit lower than the radio: EUR at y 49 has its flag at y 50.
    t.controls.push_back(picture(ids::kFirstChoiceFlag + index, flagX, row.y + 1, 15, 13));
    t.controls.push_back(radio(ids::kFirstChoiceRadio + index, row.code, row.x, row.y, 34,
                               index == 0 ? style::Group | style::TabStop : 0));
  }
  return t;
}

}  // namespace

const platform::DialogTemplate& rateTypeDialogTemplate() {
  static const platform::DialogTemplate t = buildRateType();
  return t;
}

const platform::DialogTemplate& resultCurrencyDialogTemplate() {
  static const platform::DialogTemplate t = buildResultCurrency();
  return t;
}

}  // namespace zelvo
