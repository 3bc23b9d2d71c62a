// The main window for a screen reader: each control's name and, where its caption does
// not say what it does, a description, all in Turkish. Buttons are read by their
// captions (without the "&"), edits by the label beside them (platform/dialog.cpp); the
// combo boxes, read by their current text, carry their role as name and description:
// "İşlem Baz", "Sonuç Kuru", "Para birimi". The rate panel's values are named with their
// column ("ALIŞ: 1.4972"), so they are read as text together with what they are.

#include <QLabel>
#include <QWidget>

#include <utility>

#include "window/main_dialog.h"
#include "calc/qt/calc_edit.h"
#include "platform/accessible_names.h"
#include "platform/controls.h"
#include "platform/qt_text.h"
#include "resources/resource_ids.h"

namespace zelvo {

void CZelvoDlg::nameForAssistiveTools() {
  struct Named {
    int id;
    const char* name;
    const char* description;  // empty: the tooltip, if any, describes it
  };
  const Named named[] = {
      {ids::kBaseCurrencyCombo, "Baz Kur", "Kur tablosunda gösterilen para birimi"},
      {ids::kRateTypeCombo, "İşlem Baz", "İşlem Baz: hesaplarda kullanılan kur türü"},
      {ids::kResultCurrencyCombo, "Sonuç Kuru", "Sonuç Kuru: sonucun yazıldığı para birimi"},
      {ids::kCodeCombo, "Para birimi", "Para birimi: seçilen kod hesap alanına yazılır"},
      {ids::kUpdateButton, "Güncelle", "Günün kurlarını merkez bankasından yükler"},
      {ids::kKeyNewLine, "Yeni satır", ""},
      {ids::kKeyEquals, "Eşittir", ""},
      {ids::kKey000, "Üç sıfır", ""},
      {ids::kKeyPoint, "Nokta", ""},
      {ids::kKeyPlus, "Artı", ""},
      {ids::kKeyMinus, "Eksi", ""},
      {ids::kKeyMultiply, "Çarpı", ""},
      {ids::kKeyDivide, "Bölü", ""},
  };
  for (const Named& n : named)
    if (QWidget* control = Control(n.id))
      platform::setAccessibleTexts(control, QString::fromUtf8(n.name), QString::fromUtf8(n.description));
  if (m_calcEdit)
    platform::setAccessibleTexts(m_calcEdit, QStringLiteral("Hesap alanı"),
                                 QStringLiteral("Miktar, para birimi kodu ve işlem yazın; = sonucu yazar"));
  describeRatePanel();
}

// Each value with its column's heading; an empty value is read as "yok".
void CZelvoDlg::describeRatePanel() {
  const std::pair<int, int> columns[] = {{ids::kLabelAlis, ids::kAlis},
                                         {ids::kLabelSatis, ids::kSatis},
                                         {ids::kLabelEfAlis, ids::kEfAlis},
                                         {ids::kLabelEfSatis, ids::kEfSatis}};
  for (const auto& [headingId, valueId] : columns) {
    auto* heading = qobject_cast<QLabel*>(Control(headingId));
    auto* value = qobject_cast<QLabel*>(Control(valueId));
    if (!heading || !value) continue;
    const QString shown = value->text().trimmed();
    value->setAccessibleName(platform::withoutMnemonics(heading->text()).trimmed() + QStringLiteral(": ") +
                             (shown.isEmpty() ? QStringLiteral("yok") : shown));
  }
  if (QWidget* base = Control(ids::kBaseText)) {
    const QString unit = qobject_cast<QLabel*>(base) ? static_cast<QLabel*>(base)->text().simplified() : QString();
    base->setAccessibleName(QStringLiteral("Baz Kur: ") + unit);
  }
}

}  // namespace zelvo
