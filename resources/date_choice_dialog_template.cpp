/*
 * Describes a calendar above an OK and a cancel button, built on the first request and shared by
 * later ones.
 */
#include "platform/dialog.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "resources/template_builders.h"

namespace zelvo {
namespace {

using namespace templates;

platform::DialogTemplate buildDateChoice() {
  platform::DialogTemplate t;
  t.caption = utf8ToCp1254("Tarihten");
  t.cx = 196;
  t.cy = 140;
  // The calendar is a Custom control and ends at x 189, which leaves 7 units on both sides of the
  // 196 wide dialog; the cancel button ends at 189 too.
  t.controls = {
      control(ids::kDateChoiceCalendar, platform::ControlKind::Custom, platform::style::TabStop, "", 7, 7, 182, 108),
      button(platform::kIdOk, "Tamam", 84, 120, 50, 14, platform::style::DefaultButton | platform::style::TabStop),
      button(platform::kIdCancel, "İptal", 139, 120, 50, 14, platform::style::TabStop),
  };
  return t;
}

}  // namespace

const platform::DialogTemplate& dateChoiceDialogTemplate() {
  static const platform::DialogTemplate t = buildDateChoice();
  return t;
}

}  // namespace zelvo
