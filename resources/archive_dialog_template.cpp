/*
 * Describes the archive manager's window as data: the template is built on the first request, and
 * later requests get the same const object, so callers may keep the reference.
 */
#include "platform/dialog.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "resources/template_builders.h"

namespace zelvo {
namespace {

using platform::ControlKind;
using templates::button;
using templates::control;
namespace style = platform::style;

platform::DialogTemplate buildArchive() {
  platform::DialogTemplate t;
  t.caption = utf8ToCp1254("Arşiv İdare Panosu");
  t.cx = 320;
  t.cy = 185;
  // The list covers x 61 to 304 and y 21 to 178, inside the 320 by 185 dialog. Open and Delete
  // start disabled and stay so until other code enables them.
  t.controls = {
      // Columns are added when the dialog opens.
      control(ids::kArchiveList, ControlKind::ListView, style::SingleSelection | style::TabStop, "", 61, 21,
              243, 157),
      button(ids::kArchiveOpen, "Aç", 7, 21, 42, 14, style::DefaultButton | style::Disabled | style::TabStop),
      button(ids::kArchiveDelete, "Sil", 7, 39, 42, 14, style::DefaultButton | style::Disabled | style::TabStop),
      button(ids::kArchiveDeleteAll, "Tümünü Sil", 7, 57, 42, 14, style::TabStop),
      button(platform::kIdCancel, "Kapat", 7, 75, 42, 14, style::DefaultButton | style::TabStop),
  };
  return t;
}

}  // namespace

const platform::DialogTemplate& archiveDialogTemplate() {
  static const platform::DialogTemplate t = buildArchive();
  return t;
}

}  // namespace zelvo
