/*
 * Describes the about, help and terms boxes. Each has a builder that fills a template by value and
 * a getter that keeps the result in a local static, so the builder runs once and the returned
 * reference stays valid until the program ends. The help and terms edits carry no text here, so it
 * has to be set through their ids.
 */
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
namespace style = platform::style;

// The help and terms texts are there to be read: lines wrap at the edge (no sideways
// scrolling) and the reader cannot change them.
constexpr std::uint32_t kReadingText =
    style::MultiLine | style::Border | style::VScroll | style::ReadOnly | style::TabStop;

platform::DialogTemplate buildAbout() {
  platform::DialogTemplate t;
  t.caption = "Zelvo 1.07b+";
  t.cx = 235;
  t.cy = 69;
  // The button's literal 1 is the id that OK has. Labels with kNoId keep the text given here, as
  // nothing can look them up.
  t.controls = {
      templates::picture(ids::kAboutIcon, 11, 17, 21, 20),  // the application icon
      label(kNoId, "Zelvo Versiyon 1.07b+", 40, 23, 119, 8),
      label(kNoId, "T.C.M.B kurlarıyla döviz hesap makinesi", 40, 35, 119, 8),
      button(1, "Tamam", 178, 7, 50, 14, style::DefaultButton),
      label(ids::kAboutCredit, "Static", 41, 13, 133, 8),
  };
  return t;
}

platform::DialogTemplate buildHelp() {
  platform::DialogTemplate t;
  t.caption = "YARDIM";
  t.cx = 216;
  t.cy = 177;
  // The edit ends at y 143 and the button starts at 150; a taller edit needs both the button and
  // cy moved.
  t.controls = {
      button(ids::kHelpOk, "Tamam", 68, 150, 65, 14, style::TabStop),
      control(ids::kHelpText, ControlKind::Edit, kReadingText, "", 7, 7, 202, 136),
  };
  return t;
}

platform::DialogTemplate buildTerms() {
  platform::DialogTemplate t;
  t.caption = utf8ToCp1254("Sözleşme");
  t.cx = 205;
  t.cy = 186;
  // Both answers have ids of their own instead of the OK and cancel ids, so the code behind the
  // dialog must handle each one. Neither is a default button.
  t.controls = {
      button(ids::kTermsAccept, "Kabul Ediyorum", 30, 165, 57, 14, style::TabStop),
      button(ids::kTermsRefuse, "Kabul Etmiyorum", 109, 165, 58, 14, style::TabStop),
      control(ids::kTermsText, ControlKind::Edit, kReadingText, "", 7, 7, 191, 118),
      label(kNoId, "BU SÖZLEŞMEYİ OKUDUM VE....", 42, 141, 99, 20),
  };
  return t;
}

}  // namespace

const platform::DialogTemplate& aboutDialogTemplate() {
  static const platform::DialogTemplate t = buildAbout();
  return t;
}

const platform::DialogTemplate& helpDialogTemplate() {
  static const platform::DialogTemplate t = buildHelp();
  return t;
}

const platform::DialogTemplate& termsDialogTemplate() {
  static const platform::DialogTemplate t = buildTerms();
  return t;
}

}  // namespace zelvo
