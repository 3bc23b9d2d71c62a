// Short Turkish tooltips for the keys beside the calculation area, whose captions ("YS",
// "Geri", "000") do not say what they do, and for the keypad.

#include <QWidget>

#include <utility>

#include "window/main_dialog.h"
#include "resources/resource_ids.h"

namespace zelvo {

void CZelvoDlg::addKeyToolTips() {
  const std::pair<int, const char*> tips[] = {
      {ids::kKeyNewLine, "Yeni satır: hesap alanında alt satıra geçer"},
      {ids::kKeyBack, "Geri: imlecin solundaki karakteri siler"},
      {ids::kKeyEquals, "Eşittir: satırdaki işlemi hesaplar"},
      {ids::kClearButton, "Hesap alanını temizler"},
      {ids::kKey000, "Üç sıfır yazar (binler)"},
      {ids::kKeyPoint, "Ondalık nokta yazar"},
      {ids::kKeyPlus, "Toplama"},
      {ids::kKeyMinus, "Çıkarma"},
      {ids::kKeyMultiply, "Çarpma"},
      {ids::kKeyDivide, "Bölme"},
      {ids::kKey0, "0 yazar"},
      {ids::kKey1, "1 yazar"},
      {ids::kKey2, "2 yazar"},
      {ids::kKey3, "3 yazar"},
      {ids::kKey4, "4 yazar"},
      {ids::kKey5, "5 yazar"},
      {ids::kKey6, "6 yazar"},
      {ids::kKey7, "7 yazar"},
      {ids::kKey8, "8 yazar"},
      {ids::kKey9, "9 yazar"},
  };
  for (const auto& [id, tip] : tips)
    if (QWidget* key = Control(id)) key->setToolTip(QString::fromUtf8(tip));
}

}  // namespace zelvo
