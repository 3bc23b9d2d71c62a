#pragma once
// Dialog templates: the data a dialog window is built from. A template lists every
// control with its id, kind, style, text and rectangle in dialog units, in the order
// that also gives the tab order and the radio groups. Texts are code page 1254; "&"
// marks a mnemonic ("&&" is a literal ampersand).

#include <cstdint>
#include <string>
#include <vector>

namespace zelvo::platform {

struct MenuTemplate;

// The id of controls that are never looked up (labels, frames).
inline constexpr int kNoId = -1;

enum class ControlKind {
  Static,       // text label; Center / Right choose the alignment, words wrap
  Picture,      // bitmap or icon, set at run time with Dialog::SetPicture
  GroupBox,     // titled frame; controls inside it are its siblings, not children
  PushButton,   // DefaultButton makes it the button that Enter presses
  RadioButton,  // automatic; grouped from a Group control up to the next one
  CheckBox,     // automatic two-state box
  Edit,         // single line, or MultiLine
  ComboBox,     // drop-down list (not editable); cy includes the open list
  ListView,     // list in report mode: columns, whole rows selected
  Custom,       // a widget of the dialog's own (Dialog::CreateCustomControl)
};

// Control style bits. Bits that do not apply to a control's kind are ignored.
namespace style {
inline constexpr std::uint32_t Center = 1u << 0;         // statics, text centred
inline constexpr std::uint32_t Right = 1u << 1;          // statics, text right-aligned
inline constexpr std::uint32_t DefaultButton = 1u << 2;  // push buttons; the first one wins
inline constexpr std::uint32_t Group = 1u << 3;          // starts a new radio group
inline constexpr std::uint32_t TabStop = 1u << 4;        // reached with Tab
inline constexpr std::uint32_t Disabled = 1u << 5;       // starts disabled
inline constexpr std::uint32_t Hidden = 1u << 6;         // starts hidden
inline constexpr std::uint32_t Border = 1u << 7;         // edits: framed (border, client or modal-frame edge)
inline constexpr std::uint32_t MultiLine = 1u << 8;      // edits
inline constexpr std::uint32_t ReadOnly = 1u << 9;       // edits
inline constexpr std::uint32_t Number = 1u << 10;        // single-line edits: digits only
inline constexpr std::uint32_t Uppercase = 1u << 11;     // single-line edits: letters turned to capitals
inline constexpr std::uint32_t AutoHScroll = 1u << 12;   // multi-line edits: no word wrap
inline constexpr std::uint32_t VScroll = 1u << 13;       // multi-line edits: vertical scroll bar
inline constexpr std::uint32_t HScroll = 1u << 14;       // multi-line edits: horizontal scroll bar
inline constexpr std::uint32_t WantReturn = 1u << 15;    // multi-line edits: Enter is a new line
inline constexpr std::uint32_t SingleSelection = 1u << 16;  // list views
}  // namespace style

struct ControlTemplate {
  int id = kNoId;
  ControlKind kind = ControlKind::Static;
  std::uint32_t style = 0;
  std::string text = {};  // code page 1254; the caption, or nothing for pictures and lists
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::vector<std::string> items = {};  // combo boxes: the initial items, in order
};

// Window style bits of a dialog. Every dialog has a caption, a fixed size and a close
// box; the template's position is not used (a dialog opens centred over its owner).
namespace dialog_style {
inline constexpr std::uint32_t MinimizeBox = 1u << 0;
}  // namespace dialog_style

struct DialogTemplate {
  std::string caption = {};  // code page 1254
  std::string fontName = "MS Sans Serif";
  int fontPointSize = 8;
  int cx = 0, cy = 0;  // client area, dialog units
  std::uint32_t style = 0;
  const MenuTemplate* menu = nullptr;  // a menu bar above the client area, or none
  std::vector<ControlTemplate> controls = {};
};

}  // namespace zelvo::platform
