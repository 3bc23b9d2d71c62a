#include "archive/qt/archive_dialog.h"

#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "archive/archive_files.h"
#include "archive/archive_manager.h"
#include "archive/archive_paths.h"
#include "archive/archive_texts.h"
#include "platform/list_view.h"
#include "platform/message_box.h"
#include "rates/cp1254.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace zelvo {
namespace {

// The Delete key on the list does what "Sil" does.
class DeleteKeyFilter : public QObject {
 public:
  DeleteKeyFilter(QObject* parent, std::function<void()> onDelete)
      : QObject(parent), onDelete_(std::move(onDelete)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        onDelete_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onDelete_;
};

}  // namespace

CArchiveDlg::CArchiveDlg(std::filesystem::path workingFolder, Dialog* owner)
    : Dialog(archiveDialogTemplate(), owner), m_folder(std::move(workingFolder)) {
  MapListClick(ids::kArchiveList, [this](int row) { OnListClick(row); });
  MapSelectionChange(ids::kArchiveList, [this] { OnSelectionChanged(); });
  MapColumnClick(ids::kArchiveList, [this](int column) { OnColumnClick(column); });
  MapCommand(ids::kArchiveOpen, [this] { OnOpen(); });
  MapCommand(ids::kArchiveDelete, [this] { OnDelete(); });
  MapCommand(ids::kArchiveDeleteAll, [this] { OnDeleteAll(); });
}

QTreeWidget* CArchiveDlg::list() const { return ControlAs<QTreeWidget>(ids::kArchiveList); }

bool CArchiveDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  using platform::ColumnAlignment;
  platform::addListColumn(list(), utf8ToCp1254("Güncelleme Tarihi"), ColumnAlignment::Center, 100);
  platform::addListColumn(list(), utf8ToCp1254("Güncelleme Şekli"), ColumnAlignment::Left, 130);
  platform::addListColumn(list(), utf8ToCp1254("Dosya Adı"), ColumnAlignment::Left, 130);
  // The file names take the room the list has free, and more (with a scroll bar) when
  // even that is too little.
  list()->header()->setStretchLastSection(true);
  // A double-click on a row opens it as "Aç" does; the press before it has selected it.
  QObject::connect(list(), &QTreeWidget::itemDoubleClicked, Window(), [this](QTreeWidgetItem* item, int) {
    if (item != nullptr && list()->indexOfTopLevelItem(item) == m_selIndex) OnOpen();
  });
  list()->installEventFilter(new DeleteKeyFilter(list(), [this] {
    if (IsControlEnabled(ids::kArchiveDelete)) OnDelete();
  }));
  m_openChosen = 0;
  m_selSource.clear();
  m_selDate.clear();
  m_selFile.clear();
  m_selIndex = -1;

  archive::IndexContent index = archive::loadIndex(m_folder);
  archive::tell(index, m_messages);
  m_entries = std::move(index.entries);
  showEntries(-1);
  return true;
}

void CArchiveDlg::OnDestroy() {
  m_entries.clear();
  Dialog::OnDestroy();
}

void CArchiveDlg::showEntries(int selectRow) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(m_entries.size());
  for (const archive::IndexEntry& entry : m_entries)
    rows.push_back({entry.date, entry.source, entry.file});
  platform::setListRows(list(), rows);
  // No column narrower than its heading or its longest text.
  QHeaderView* header = list()->header();
  for (int column = 0; column < header->count(); ++column)
    header->resizeSection(column, std::max({header->sectionSize(column), header->sectionSizeHint(column),
                                            static_cast<const QAbstractItemView*>(list())->sizeHintForColumn(column)}));
  platform::selectListRow(list(), selectRow);
  EnableControl(ids::kArchiveDeleteAll, !m_entries.empty());
  OnSelectionChanged();
}

// A click below the rows selects none, as in the classic list; on a row the
// selection has already followed the click.
void CArchiveDlg::OnListClick(int row) {
  if (row < 0) platform::selectListRow(list(), -1);
}

void CArchiveDlg::OnSelectionChanged() {
  const int row = platform::selectedListRow(list());
  const bool selected = row >= 0 && row < static_cast<int>(m_entries.size());
  m_selIndex = selected ? row : -1;
  const archive::IndexEntry none;
  const archive::IndexEntry& entry = selected ? m_entries[static_cast<std::size_t>(row)] : none;
  m_selSource = entry.source;
  m_selDate = entry.date;
  m_selFile = entry.file;
  EnableControl(ids::kArchiveOpen, selected);
  EnableControl(ids::kArchiveDelete, selected);
}

void CArchiveDlg::OnColumnClick(int column) {
  if (column < 0 || column > 2) return;
  // The selected entry stays selected wherever the sort puts it.
  const std::string selectedLine =
      m_selIndex >= 0 ? m_entries[static_cast<std::size_t>(m_selIndex)].line : std::string();
  const int selectedCopy =
      m_selIndex < 0 ? -1
                     : static_cast<int>(std::count_if(
                           m_entries.begin(), m_entries.begin() + m_selIndex,
                           [&](const archive::IndexEntry& e) { return e.line == selectedLine; }));
  archive::sortEntries(m_entries, static_cast<archive::SortColumn>(column));
  int reselect = -1;
  for (int row = 0, seen = 0; m_selIndex >= 0 && row < static_cast<int>(m_entries.size()); ++row) {
    if (m_entries[static_cast<std::size_t>(row)].line != selectedLine) continue;
    if (seen++ == selectedCopy) {
      reselect = row;
      break;
    }
  }
  showEntries(reselect);
}

void CArchiveDlg::OnOpen() {
  if (m_selIndex < 0) return;
  archive::ArchiveRead read = archive::readArchive(m_folder, m_selFile);
  archive::tell(read, m_messages);
  if (read.ending != archive::ArchiveRead::Ending::Read) return;
  m_archiveSet = std::move(read.rates);
  m_openChosen = 1;
  EndDialog(platform::kIdOk);
}

// Deleting cannot be taken back: "Sil" and "Tümünü Sil" ask first, "Hayır" the default.
bool CArchiveDlg::confirmDeletion(const std::string& whatCp1254) {
  return platform::questionBox(Window(), whatCp1254 + utf8ToCp1254(" silinecek. Emin misiniz?"), "",
                               platform::QuestionButtons::YesNo, platform::kIdNo) == platform::kIdYes;
}

void CArchiveDlg::OnDelete() {
  if (m_selIndex < 0) return;
  // A row of a line that names no file loses only its line.
  // The index names files with their folder ("Arşiv\T27082004-1.ars"): the question
  // names the file as the list's user knows it.
  const std::size_t folderEnd = m_selFile.find_last_of("\\/");
  const std::string name = folderEnd == std::string::npos ? m_selFile : m_selFile.substr(folderEnd + 1);
  if (!confirmDeletion(name.empty() ? utf8ToCp1254("Seçili satır") : name)) return;
  const archive::EntryDeletion deletion =
      archive::deleteEntry(m_folder, m_entries, static_cast<std::size_t>(m_selIndex));
  archive::tell(deletion, m_messages);
  if (deletion) showEntries(-1);
}

void CArchiveDlg::OnDeleteAll() {
  if (!m_entries.empty()) {
    std::set<std::string> files;
    for (const archive::IndexEntry& entry : m_entries)
      if (!entry.file.empty()) files.insert(entry.file);
    if (!confirmDeletion(std::to_string(files.size()) + utf8ToCp1254(" arşiv dosyası"))) return;
  }
  const archive::EntryDeletion deletion = archive::deleteAllEntries(m_folder, m_entries);
  archive::tell(deletion, m_messages);
  if (deletion) showEntries(-1);
}

}  // namespace zelvo
