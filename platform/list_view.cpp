/*
 * Fills and reads a report list whose rows are the top-level items of a QTreeWidget. Add the
 * columns before the rows: setListRows copies each column's alignment from the header item while
 * it builds the cells, so rows already present don't pick up a column added later.
 */
#include "platform/list_view.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "platform/qt_text.h"

namespace zelvo::platform {

void addListColumn(QTreeWidget* list, std::string_view headingCp1254, ColumnAlignment alignment,
                   int widthPixels) {
  // Columns count from 0, so the old count is the index of the new column.
  const int column = list->columnCount();
  list->setColumnCount(column + 1);
  QTreeWidgetItem* header = list->headerItem();
  header->setText(column, toQt(headingCp1254));
  const Qt::Alignment align =
      (alignment == ColumnAlignment::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
  header->setTextAlignment(column, align);
  // The rows take the column's alignment from the header item's.
  header->setData(column, Qt::UserRole, static_cast<int>(align));
  list->header()->resizeSection(column, widthPixels);
}

void setListRows(QTreeWidget* list, const std::vector<std::vector<std::string>>& rows) {
  // Removes the rows but keeps the header item, and with it the alignments read below.
  list->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  const QTreeWidgetItem* header = list->headerItem();
  for (const std::vector<std::string>& texts : rows) {
    auto* item = new QTreeWidgetItem;
    for (int column = 0; column < static_cast<int>(texts.size()); ++column) {
      item->setText(column, toQt(texts[static_cast<std::size_t>(column)]));
      const QVariant align = header->data(column, Qt::UserRole);
      if (align.isValid())
        item->setTextAlignment(column, static_cast<Qt::Alignment>(align.toInt()));
    }
    items.append(item);
  }
  // The list takes ownership of the items here.
  list->addTopLevelItems(items);
}

int selectedListRow(const QTreeWidget* list) {
  const QList<QTreeWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

void selectListRow(QTreeWidget* list, int row) {
  // A row past the end also yields null and so clears the selection, as -1 does.
  QTreeWidgetItem* item = row >= 0 ? list->topLevelItem(row) : nullptr;
  if (item == nullptr) {
    list->clearSelection();
    return;
  }
  list->setCurrentItem(item);
  list->scrollToItem(item);
}

}  // namespace zelvo::platform
