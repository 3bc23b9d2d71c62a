/*
 * Builds control templates from UTF-8 texts and plain coordinates. The label, button and picture
 * helpers fix the control kind and pass everything on to control(), the one place where the text
 * becomes code page 1254.
 */
#pragma once
// Shorthands for writing dialog templates with UTF-8 texts.

#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "rates/cp1254.h"

namespace zelvo::templates {

inline platform::ControlTemplate control(int id, platform::ControlKind kind, std::uint32_t style,
                                         const char* utf8, int x, int y, int cx, int cy,
                                         std::vector<std::string> items = {}) {
  // The values are matched to the members of ControlTemplate by position, so this order must
  // follow its declaration.
  return {id, kind, style, utf8ToCp1254(utf8), x, y, cx, cy, std::move(items)};
}

inline platform::ControlTemplate label(int id, const char* utf8, int x, int y, int cx, int cy) {
  return control(id, platform::ControlKind::Static, 0, utf8, x, y, cx, cy);
}

inline platform::ControlTemplate button(int id, const char* utf8, int x, int y, int cx, int cy,
                                        std::uint32_t style = 0) {
  return control(id, platform::ControlKind::PushButton, style, utf8, x, y, cx, cy);
}

// A picture has no caption, so the text is empty.
inline platform::ControlTemplate picture(int id, int x, int y, int cx, int cy) {
  return control(id, platform::ControlKind::Picture, 0, "", x, y, cx, cy);
}

}  // namespace zelvo::templates
