#pragma once
// The report-mode list view of a template (ControlKind::ListView, a QTreeWidget without
// tree lines): columns with a heading, an alignment and a width in pixels, rows of
// texts, and the one selected row. Texts are code page 1254.

#include <string>
#include <string_view>
#include <vector>

class QTreeWidget;

namespace zelvo::platform {

enum class ColumnAlignment { Left, Center };

// Adds a column at the right end.
void addListColumn(QTreeWidget* list, std::string_view headingCp1254, ColumnAlignment alignment,
                   int widthPixels);

// Replaces every row; each row holds one text per column.
void setListRows(QTreeWidget* list, const std::vector<std::vector<std::string>>& rows);

// The row a single-selection list has selected, or -1.
int selectedListRow(const QTreeWidget* list);

// Selects `row` and makes it current (-1: selects none), as a click would.
void selectListRow(QTreeWidget* list, int row);

}  // namespace zelvo::platform
