/*
 * Gathers one row per currency in code page 1254, shows the rows in a sortable table and renders
 * that table as CSV. setRates builds the rows first and converts them to QString while filling the
 * cells; csvText reads the cells back, so the copy follows the order on screen. Numbers stay texts
 * throughout, and sorting compares their digits instead of converting them to floating point. An
 * open window is found again through the object name given in the constructor, so openIn must
 * search for that same name.
 */
#include "window/bulletin_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

#include "rates/cp1254.h"
#include "rates/no_rate.h"
#include "resources/pictures.h"

namespace zelvo {
namespace {

constexpr int kCodeColumn = 0, kUnitColumn = 1, kNameColumn = 2, kFirstValueColumn = 3;
constexpr int kColumnCount = 7;

QString fromCp(std::string_view cp1254) { return QString::fromStdString(cp1254ToUtf8(cp1254)); }

// Orders texts of numbers ("1,497,192", "0.57614", "") as the numbers they stand for,
// exactly: by the length of the integer part, then digit by digit. Empty comes first.
bool numberLess(const QString& a, const QString& b) {
  // Relies on texts without a sign or leading zeros, because a longer integer part counts as the
  // larger number. "9.5" and "10.25" have integer lengths 1 and 2, so 9.5 comes first, where a
  // plain text comparison would put "10.25" first.
  QString x = a, y = b;
  x.remove(QLatin1Char(','));
  y.remove(QLatin1Char(','));
  // Two empty texts give false: an item must not be less than itself, or the sort loses its
  // consistent order.
  if (x.isEmpty() || y.isEmpty()) return x.isEmpty() && !y.isEmpty();
  const qsizetype xi = x.indexOf(QLatin1Char('.')) < 0 ? x.size() : x.indexOf(QLatin1Char('.'));
  const qsizetype yi = y.indexOf(QLatin1Char('.')) < 0 ? y.size() : y.indexOf(QLatin1Char('.'));
  if (xi != yi) return xi < yi;
  // The points now stand at the same place, so comparing characters compares digits of equal
  // weight: "12.5" is less than "12.75" because 5 is less than 7.
  return x < y;
}

class NumberItem : public QTableWidgetItem {
 public:
  explicit NumberItem(const QString& text) : QTableWidgetItem(text) {
    setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // The table sorts through this operator, so a column sorts as numbers only if its cells are
  // NumberItem.
  bool operator<(const QTableWidgetItem& other) const override { return numberLess(text(), other.text()); }
};

struct Row {
  std::string code, unit, name;  // code page 1254
  std::array<std::string, kMaxValues> values;  // page column order, empty: none
  // XPM lines for QPixmap, not owned by the row; nullptr leaves the code cell without an icon.
  const char* const* flag;
};

// Returns the item it was given so that creation, flags and setItem fit in one expression; the
// table then owns the item.
QTableWidgetItem* readOnly(QTableWidgetItem* item) {
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// Inner quotes are doubled before the outer ones are added, otherwise the outer ones would be
// doubled too: a"b becomes "a""b".
QString csvField(QString text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))) return text;
  text.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

// Qt::Window makes this a window of its own although it has a parent. It stays a child of owner,
// which is how openIn finds it and why it is deleted together with owner.
BulletinWindow::BulletinWindow(QWidget* owner)
    : QWidget(owner, Qt::Window),
      heading_(new QLabel(this)),
      missing_(new QLabel(this)),
      table_(new QTableWidget(0, kColumnCount, this)),
      copy_(new QPushButton(QStringLiteral("CSV olarak kopyala"), this)) {
  setObjectName(QStringLiteral("zelvoBulletinWindow"));
  setWindowTitle(QStringLiteral("Bülten"));
  // Closing deletes the object, so callers look the window up through openIn each time instead of
  // keeping a pointer.
  setAttribute(Qt::WA_DeleteOnClose);
  table_->setHorizontalHeaderLabels({QStringLiteral("Kod"), QStringLiteral("Birim"), QStringLiteral("Ad"),
                                     QStringLiteral("ALIŞ"), QStringLiteral("SATIŞ"),
                                     QStringLiteral("EFEKTİF ALIŞ"), QStringLiteral("EFEKTİF SATIŞ")});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setIconSize(QSize(23, 14));
  // Bulletin order (the 18, then the others) until a header is clicked.
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  table_->horizontalHeader()->setSortIndicatorShown(true);
  table_->setAccessibleName(QStringLiteral("Bültendeki kurlar"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(copy_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  missing_->setWordWrap(true);
  missing_->hide();
  layout->addWidget(missing_);
  layout->addWidget(table_);
  layout->addLayout(buttons);
  connect(copy_, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(QString::fromStdString(csvText())); });
  resize(760, 560);
}

// The cast confirms the type, which the object name alone does not. It is a dynamic_cast because
// the class has no Q_OBJECT macro for qobject_cast to work with.
BulletinWindow* BulletinWindow::openIn(QWidget* owner) {
  if (owner == nullptr) return nullptr;
  for (QWidget* child : owner->findChildren<QWidget*>(QStringLiteral("zelvoBulletinWindow"),
                                                      Qt::FindDirectChildrenOnly))
    if (auto* window = dynamic_cast<BulletinWindow*>(child)) return window;
  return nullptr;
}

void BulletinWindow::setRates(const RateSet& rates) {
  std::vector<Row> rows;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    Row row{currencyInfo(c).code, rates.unit(c), currencyInfo(c).name, {}, flagPicture(c + 1)};
    for (int t = 0; t < kRateTypeCount; ++t) {
      // Column order ALIŞ, SATIŞ, EFEKTİF ALIŞ, EFEKTİF SATIŞ is RateType 2, 3, 0, 1.
      const auto type = static_cast<RateType>((t + 2) % kRateTypeCount);
      // A negative position means there is no value of this kind to read, so it is tested before
      // being passed to value(). In that case, or when the value counts as no rate, the text stays
      // empty.
      const int position = valuePosition(c, type);
      if (position >= 0 && !isNoRate(rates.value(c, position)))
        row.values[static_cast<std::size_t>(t)] = rates.value(c, position);
    }
    rows.push_back(std::move(row));
  }
  // These values are taken over without reordering, so they must already be in the page's column
  // order.
  for (const FurtherCurrency& f : rates.further)
    rows.push_back({f.code, f.unit, f.name, f.values, furtherFlagPicture(f.code)});

  // The heading is put together in code page 1254 like the texts of the rates and converted once
  // at the end; the literal with "ü" therefore has to be converted to that code page before it is
  // appended.
  std::string heading = "Tarih: " + rates.dateText;
  if (!rates.timeText.empty()) heading += "  Saat: " + rates.timeText;
  if (!rates.bulletinNumber.empty()) heading += utf8ToCp1254("   Bülten ") + rates.bulletinNumber;
  heading_->setText(fromCp(heading).trimmed());
  const std::string missing = furtherMissingText(rates.furtherSource);
  missing_->setText(fromCp(missing));
  missing_->setVisible(!missing.empty());

  // Sorting must be off while the cells are filled: with it on, setting a cell in the sorted
  // column can move its row at once, and the remaining cells would land in another currency's row.
  table_->setSortingEnabled(false);
  table_->clearContents();
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const Row& row = rows[static_cast<std::size_t>(r)];
    auto* code = readOnly(new QTableWidgetItem(fromCp(row.code)));
    if (row.flag != nullptr) code->setIcon(QIcon(QPixmap(row.flag)));
    table_->setItem(r, kCodeColumn, code);
    table_->setItem(r, kUnitColumn, readOnly(new NumberItem(fromCp(row.unit))));
    table_->setItem(r, kNameColumn, readOnly(new QTableWidgetItem(fromCp(row.name))));
    // An empty value gets an item as well, so numberLess decides where it sorts.
    for (int v = 0; v < kMaxValues; ++v)
      table_->setItem(r, kFirstValueColumn + v,
                      readOnly(new NumberItem(fromCp(row.values[static_cast<std::size_t>(v)]))));
  }
  table_->resizeColumnsToContents();
  table_->setSortingEnabled(true);  // sorts again by the column the user chose, if any
}

std::string BulletinWindow::csvText() const {
  QString csv;
  for (int c = 0; c < kColumnCount; ++c)
    csv += (c ? QStringLiteral(",") : QString()) + csvField(table_->horizontalHeaderItem(c)->text());
  csv += QLatin1Char('\n');
  for (int r = 0; r < table_->rowCount(); ++r) {
    for (int c = 0; c < kColumnCount; ++c) {
      QString text = table_->item(r, c) ? table_->item(r, c)->text() : QString();
      // Only the value columns lose their commas: "1,497.25" is written as 1497.25 and needs no
      // quotes. A comma in the other columns stays, and csvField quotes that field.
      if (c >= kFirstValueColumn) text.remove(QLatin1Char(','));
      csv += (c ? QStringLiteral(",") : QString()) + csvField(text);
    }
    csv += QLatin1Char('\n');
  }
  return csv.toStdString();
}

}  // namespace zelvo
