#pragma once
// "Arşiv İdare Panosu" (dialog 162): the index as a list of date, source and file, and
// the buttons that open, delete one or delete all archives.
//
// "Aç" and "Sil" act on the row the user sees selected, chosen by mouse or keyboard,
// and are enabled exactly while a row is selected; a double-click on a row is "Aç" and
// the Delete key on the list is "Sil" (with its question). "Tümünü Sil" is enabled
// while the list has a row. "Aç" reads the whole archive before
// the dialog closes: a file that cannot be opened keeps the dialog open and leaves
// m_openChosen at 0, so the main window replaces nothing.

#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_index.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "rates/rate_set.h"

class QTreeWidget;

namespace zelvo {

class CArchiveDlg : public platform::Dialog {
 public:
  explicit CArchiveDlg(std::filesystem::path workingFolder, Dialog* owner = nullptr);

  // 1 when the dialog was left through "Aç"; then m_archiveSet holds the archive's rates
  // (values, units, date and time texts).
  int m_openChosen = 0;
  RateSet m_archiveSet;

  // The three texts and the position of the selected row; empty and -1 while none is.
  std::string m_selSource, m_selDate, m_selFile;
  int m_selIndex = -1;

 protected:
  bool OnInitDialog() override;
  void OnDestroy() override;

 private:
  void OnListClick(int row);
  void OnSelectionChanged();
  void OnColumnClick(int column);
  void OnOpen();
  void OnDelete();
  void OnDeleteAll();
  // Asks "<what> silinecek. Emin misiniz?" (Evet/Hayır, Hayır the default); true for Evet.
  bool confirmDeletion(const std::string& whatCp1254);
  QTreeWidget* list() const;
  void showEntries(int selectRow);

  std::filesystem::path m_folder;
  std::vector<archive::IndexEntry> m_entries;  // one per row, in list order
  platform::MessageBoxSink m_messages;
};

}  // namespace zelvo
