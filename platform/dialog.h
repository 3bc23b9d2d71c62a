#pragma once
// Modal dialogs built from templates, in the manner of the dialog framework the
// application was designed for: a Dialog object lives long (its members keep their
// values between openings), while its window exists only during DoModal. Commands from
// buttons and menu items, combo selections and list clicks reach handlers registered by
// id; display strings bound to controls reach them all at once with UpdateData(false).
//
// Dialogs built on this class name their own operations in the same style
// (ShowRates, OnOpen), so the class's members are capitalised too.
//
// Keyboard: Enter presses the focused push button, else the default button (if it is
// enabled), else sends command kIdOk; Escape and the close box send kIdCancel; Alt with
// a mnemonic letter presses the button or moves to the control after its label, and a
// button keeps its mnemonic even where a menu title has the same one. In a radio group
// that the template makes a tab stop, Tab stops at the checked button only (the first
// while none is checked), and the arrow keys move to the next or previous button of the
// group, round, and choose it as a click does.

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/dialog_units.h"

class QAbstractButton;
class QAction;
class QButtonGroup;
class QDialog;
class QPixmap;
class QTimer;

namespace zelvo::platform {

// Command ids and modal results with their classic values.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
// DoModal's result when a quit request ended the dialog, or when it was already open.
inline constexpr int kModalAborted = -1;

class DialogWindow;

class Dialog {
 public:
  // `owner` is the dialog whose window this one's window stays over; without one, the
  // innermost dialog running at DoModal time (or none).
  explicit Dialog(DialogTemplate dialogTemplate, Dialog* owner = nullptr);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Builds the window from the template, runs OnInitDialog, shows the window modally and,
  // once EndDialog has been called, runs OnDestroy and destroys the window. Returns the
  // value given to EndDialog. A dialog ended during OnInitDialog is never shown.
  int DoModal();
  // Ends the modal run with `result` when control returns to the event loop.
  void EndDialog(int result);
  // True from the start of DoModal until its window is destroyed.
  bool IsOpen() const { return window_ != nullptr; }

  // Data exchange. The table is kept by the object and used by every opening.
  // BindText: the control's text <-> *value (code page 1254); only edits are read back.
  void BindText(int id, std::string* value);
  // BindRadio: the position of the checked button in the radio group that `firstId`
  // starts <-> *index; an index outside the group checks none, none checked reads -1.
  void BindRadio(int firstId, int* index);
  // false: pushes every bound value to its control; true: reads edits and radio groups
  // back. Returns true (nothing is validated); false while the window is not open.
  bool UpdateData(bool fromControls);

  // Message map. A command comes from a button click or a menu item (one id space);
  // a selection change from the user choosing a combo item (also the item already
  // shown), never from SelectComboItem, or from any change of a list's selected rows
  // (mouse, keyboard or code); a list click gives the row under the pointer or
  // -1; a column click gives the column. Registering an id again replaces its handler.
  void MapCommand(int id, std::function<void()> handler);
  void MapSelectionChange(int id, std::function<void()> handler);
  void MapListClick(int id, std::function<void(int row)> handler);
  void MapColumnClick(int id, std::function<void(int column)> handler);
  // Routes a command as if it came from a control: its handler, else OnOK for kIdOk and
  // OnCancel for kIdCancel, else nothing.
  void SendCommand(int id);

  // Controls, by id; while the window is not open there are none. Setters ignore an
  // unknown id, getters return an empty text, -1 or false for it.
  QWidget* Control(int id) const;
  template <class Widget>
  Widget* ControlAs(int id) const {
    return qobject_cast<Widget*>(Control(id));
  }
  // Makes a widget created at run time (a child of ClientArea) findable by id.
  void AttachControl(int id, QWidget* widget);
  // A caption that no longer fits widens its control into free space at its right.
  void SetControlText(int id, std::string_view cp1254);
  std::string ControlText(int id) const;
  void EnableControl(int id, bool enable);
  bool IsControlEnabled(int id) const;
  void ShowControl(int id, bool show);
  // Combo boxes: selects item `index` (-1 or out of range: none) without notifying.
  void SelectComboItem(int id, int index);
  int ComboSelection(int id) const;
  // Radio buttons and check boxes, without notifying.
  void SetCheck(int id, bool checked);
  bool IsChecked(int id) const;
  // Pictures: the control takes the picture's size, its top left corner stays.
  void SetPicture(int id, const QPixmap& picture);
  // Single-line edits: at most `characters` characters (longer text is cut).
  void SetTextLimit(int id, int characters);
  void SetReadOnly(int id, bool readOnly);

  // Menu items of the template's menu, by command id (while the window is open).
  bool EnableMenuItem(int id, bool enable);
  bool IsMenuItemEnabled(int id) const;
  QAction* MenuItem(int id) const;

  // Timer `id` calls OnTimer(id) every `milliseconds` (at least 10) while the window is
  // open; setting an existing id restarts it. False when the window is not open.
  bool SetTimer(int id, int milliseconds);
  void KillTimer(int id);

  QDialog* Window() const;
  // The client area below the menu bar: the controls' parent, sized by the template.
  QWidget* ClientArea() const { return client_; }
  QRect ClientRect() const;
  BaseUnits DialogBaseUnits() const { return units_; }
  QRect DialogUnitsToPixels(int x, int y, int cx, int cy) const;
  void SetCaption(std::string_view cp1254);
  const std::string& Caption() const { return caption_; }
  const DialogTemplate& Template() const { return template_; }

  // The dialog whose window this is, or nullptr.
  static Dialog* FromWindow(const QWidget* window);
  // The innermost dialog whose DoModal is running, or nullptr.
  static Dialog* ActiveModal();

 protected:
  // Runs after the controls exist and before the window shows. The base pushes the
  // bound values (UpdateData(false)) and returns true. Return false after placing the
  // focus yourself.
  virtual bool OnInitDialog();
  // Command kIdOk: the base reads the controls back and ends with kIdOk.
  virtual void OnOK();
  // Command kIdCancel (Cancel button, Escape, close box): the base ends with kIdCancel.
  virtual void OnCancel();
  virtual void OnTimer(int id);
  // The window is about to be destroyed; controls still exist.
  virtual void OnDestroy();
  // A typed character (code page 1254) that no control took.
  virtual void OnChar(char character);
  // Creates the widget of a Custom template control as a child of `parent`; the base
  // makes an empty widget. It is placed at the template's rectangle afterwards.
  virtual QWidget* CreateCustomControl(const ControlTemplate& control, QWidget* parent);

 private:
  friend class DialogWindow;
  struct RadioGroup {
    QButtonGroup* group = nullptr;
    std::vector<int> ids;
    bool tabStop = false;  // one of its buttons has the TabStop style
  };

  void buildWindow();
  QFont fittingFont(const QFont& font, const QSize& room) const;
  void addControl(const ControlTemplate& control);
  void connectNotifications(int id, QWidget* widget);
  void groupRadios();
  void setLabelBuddies();
  void labelControlsForAssistiveTools();
  void fitCaptions();
  void fitCaption(QWidget* widget);
  const RadioGroup* radioGroupOf(int id) const;
  void updateRadioTabStop(const RadioGroup& group);
  // The arrow key `key` pressed on `radio`: true when it moved within its group.
  bool stepRadioGroup(QAbstractButton* radio, int key);
  void destroyWindow();

  DialogTemplate template_;
  Dialog* owner_;
  std::string caption_;

  std::vector<std::pair<int, std::string*>> textBindings_;
  std::vector<std::pair<int, int*>> radioBindings_;
  std::map<int, std::function<void()>> commands_;
  std::map<int, std::function<void()>> selectionChanges_;
  std::map<int, std::function<void(int)>> listClicks_;
  std::map<int, std::function<void(int)>> columnClicks_;

  // The window and what lives in it; empty outside DoModal.
  DialogWindow* window_ = nullptr;
  QWidget* client_ = nullptr;
  BaseUnits units_;
  std::map<int, QPointer<QWidget>> controls_;
  std::map<int, QAction*> menuItems_;
  std::map<int, QTimer*> timers_;
  std::vector<RadioGroup> radioGroups_;
  int result_ = kIdCancel;
  bool ended_ = false;
};

// The quit request of the application: asks every running modal dialog to end with
// kModalAborted, innermost first, once control returns to the event loop; a DoModal
// started while it is pending ends right after OnInitDialog. The first code posted is
// kept for main() to return.
void postQuitRequest(int exitCode);
std::optional<int> quitRequest();
void clearQuitRequest();

}  // namespace zelvo::platform
