/*
 * Describes the main window and its menu bar as data. The first call of mainDialogTemplate builds
 * the dialog and, on the way, fetches the menu through mainMenuTemplate, so the menu exists before
 * the dialog points to it. The combo lists come from the rate tables, which keeps their order tied
 * to Currency and RateType. Both templates are built once and shared as const objects.
 */
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "resources/template_builders.h"
#include "rates/rate_set.h"

namespace zelvo {
namespace {

using platform::ControlKind;
using platform::kNoId;
using templates::button;
using templates::control;
using templates::label;
using templates::picture;
namespace style = platform::style;

// Lists the codes in Currency order. TRL in front moves each currency down one place: USD is entry
// 0 in the base list but entry 1 in the result and code lists, and ILS is 17 or 18. Code that
// turns an entry of a list with TRL into a Currency must subtract one and treat 0 as the lira.
std::vector<std::string> currencyCodes(bool withLira) {
  std::vector<std::string> codes;
  if (withLira) codes.push_back("TRL");
  for (Currency c = 0; c < kCurrencyCount; ++c) codes.push_back(currencyInfo(c).code);
  return codes;
}

// An entry's index equals the numeric RateType, so it can be cast back. It is not a value
// position: ALIŞ is entry 2 here, but USD holds it in position 0, so valuePosition has to
// translate.
std::vector<std::string> rateTypeNames() {
  std::vector<std::string> names;
  for (int t = 0; t < kRateTypeCount; ++t) names.push_back(rateTypeText(static_cast<RateType>(t)));
  return names;
}

platform::DialogTemplate buildMainDialog() {
  platform::DialogTemplate t;
  t.caption = "Zelvo 1.07b+";
  t.cx = 370;
  t.cy = 199;
  t.style = platform::dialog_style::MinimizeBox;
  // Only the address is stored. It stays valid because the menu is a local static in
  // mainMenuTemplate, not a temporary.
  t.menu = &mainMenuTemplate();
  // Each rate label and the value below it share x and width, so they must move together. The
  // keypad is a grid with columns 18 units apart from x 276 and rows 15 apart from y 128: the 5,
  // in the third column and second row, is at 276 + 2 * 18 = 312 and 128 + 15 = 143.
  t.controls = {
      // The rate panel.
      control(ids::kRateGroup, ControlKind::GroupBox, 0, "Kur Tablosu", 5, 0, 227, 71),
      control(ids::kBaseCurrencyCombo, ControlKind::ComboBox, style::Uppercase, "", 15, 13, 39, 122,
              currencyCodes(false)),
      label(ids::kBaseLabel, "Baz Kur:", 61, 17, 29, 8),
      picture(ids::kBaseFlag, 93, 17, 15, 13),
      label(ids::kBaseText, "Static", 111, 17, 120, 8),
      label(ids::kLabelAlis, "alis", 15, 37, 45, 8),
      label(ids::kLabelSatis, "satis", 64, 37, 45, 8),
      label(ids::kLabelEfAlis, "efektif alis", 111, 37, 55, 8),
      label(ids::kLabelEfSatis, "efektif satis", 170, 37, 55, 8),
      label(ids::kAlis, "12345678901", 15, 51, 45, 8),
      label(ids::kSatis, "12345678901", 64, 51, 45, 8),
      label(ids::kEfAlis, "12345678901", 111, 51, 55, 8),
      label(ids::kEfSatis, "Static", 170, 51, 55, 8),
      control(ids::kSourceGroup, ControlKind::GroupBox, 0, "T.C.M.B. Güncelleme Tarihi", 240, 0, 110, 71),
      label(ids::kUpdateDate, "Static", 245, 11, 76, 8),
      label(ids::kUpdateTime, "Static", 325, 11, 19, 8),
      label(kNoId, "              Bugün ün Tarihi            ", 242, 25, 106, 12),
      label(ids::kClockDate, "Static", 245, 40, 61, 8),
      label(ids::kClockTime, "Static", 324, 40, 19, 8),
      button(ids::kUpdateButton, "&Güncelle", 268, 54, 50, 14, style::DefaultButton),
      // The calculation: its area is created at run time below the title.
      label(ids::kCalcTitle, "Static", 81, 76, 70, 8),
      button(ids::kHelpButton, "yardm", 127, 68, 50, 14, style::Hidden),
      label(ids::kRateTypeLabel, "Static", 236, 89, 32, 8),
      control(ids::kRateTypeCombo, ControlKind::ComboBox, 0, "", 273, 87, 71, 43, rateTypeNames()),
      label(ids::kResultLabel, "Static", 235, 109, 40, 8),
      control(ids::kResultCurrencyCombo, ControlKind::ComboBox, 0, "", 303, 107, 39, 74,
              currencyCodes(true)),
      picture(ids::kResultFlag, 279, 110, 15, 13),
      control(ids::kCodeCombo, ControlKind::ComboBox, style::Uppercase, "", 233, 128, 39, 68,
              currencyCodes(true)),
      button(ids::kClearButton, "Temizle", 234, 143, 39, 12),
      button(ids::kKeyBack, "Geri", 233, 158, 19, 13),
      button(ids::kKeyNewLine, "YS", 254, 158, 19, 13),
      button(ids::kKeyEquals, "=", 234, 173, 39, 13),
      // The keypad.
      button(ids::kKeyMultiply, "*", 276, 128, 15, 13),
      button(ids::kKey7, "7", 294, 128, 15, 13),
      button(ids::kKey8, "8", 312, 128, 15, 13),
      button(ids::kKey9, "9", 330, 128, 15, 13),
      button(ids::kKeyDivide, "/", 276, 143, 15, 13),
      button(ids::kKey4, "4", 294, 143, 15, 13),
      button(ids::kKey5, "5", 312, 143, 15, 13),
      button(ids::kKey6, "6", 330, 143, 15, 13),
      button(ids::kKeyPlus, "+", 276, 158, 15, 13),
      button(ids::kKey1, "1", 294, 158, 15, 13),
      button(ids::kKey2, "2", 312, 158, 15, 13),
      button(ids::kKey3, "3", 330, 158, 15, 13),
      button(ids::kKeyMinus, "-", 276, 173, 15, 13),
      button(ids::kKey0, "0", 294, 173, 15, 13),
      button(ids::kKey000, "000", 312, 173, 15, 13),
      button(ids::kKeyPoint, ".", 330, 173, 15, 13),
  };
  return t;
}

platform::MenuTemplate buildMainMenu() {
  using platform::MenuItemTemplate;
  const auto item = [](int id, const char* utf8, bool grayed = false) {
    // The menu texts are written in UTF-8, where a letter such as ş takes two bytes, and must
    // become the single bytes of code page 1254.
    return MenuItemTemplate{id, utf8ToCp1254(utf8), grayed, false};
  };
  return {{
      {utf8ToCp1254("&Hesaplamalar"),
       {item(ids::kMenuRateType, "İş&lem Baz..."), item(ids::kMenuResultCurrency, "S&onuç Kur..."),
        platform::menuSeparator(), item(ids::kMenuClose, "Ka&pat")}},
      {utf8ToCp1254("&Güncelle"),
       {item(ids::kMenuManual, "&El ile..."), item(ids::kMenuInternet, "İ&nternet ten"),
        item(ids::kMenuCentralBank, "T.C.M.B Açılış Değerleri", true),
        item(ids::kMenuStoredManual, "El ile &Belirlenmiş Değerler"), item(ids::kMenuDatedRates, "&Tarihten..."),
        platform::menuSeparator(),
        item(ids::kMenuAutoUpdate, "Açılışta &Güncelle"), platform::menuSeparator(),
        item(ids::kMenuBulletin, "Tüm &Kurlar...")}},
      {utf8ToCp1254("&Arşiv"),
       {item(ids::kMenuArchiveStore, "Arşi&ve Kaydet"), item(ids::kMenuArchiveManager, "A&rşiv İdare..."),
        platform::menuSeparator(), item(ids::kMenuHistory, "Kur &Geçmişi...")}},
      {utf8ToCp1254("Y&ardım"),
       {item(ids::kMenuTerms, "&Sözleşme"), item(ids::kMenuHelp, "Yar&dım"), item(ids::kMenuAbout, "Ha&kkında")}},
  }};
}

}  // namespace

const platform::DialogTemplate& mainDialogTemplate() {
  static const platform::DialogTemplate t = buildMainDialog();
  return t;
}

const platform::MenuTemplate& mainMenuTemplate() {
  static const platform::MenuTemplate menu = buildMainMenu();
  return menu;
}

}  // namespace zelvo
