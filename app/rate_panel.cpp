// The rate panel of the main window: one currency of the current rate set at a time,
// its flag, and the flag of the result currency.

#include "app/main_dialog.h"
#include "resources/pictures.h"
#include "resources/resource_ids.h"

namespace zelvo {

int CZelvoDlg::GetBaseCurrency() const { return ComboSelection(ids::kBaseCurrencyCombo); }

void CZelvoDlg::ClearRates() {
  m_alis = "0";
  m_satis = "0";
  m_efAlis = "0";
  m_efSatis = "0";
}

void CZelvoDlg::ShowRates(int currency) {
  // Resetting first means an index out of range leaves four "0" values in the members; the return
  // below then skips UpdateData, and m_baseText keeps its old text.
  ClearRates();
  if (currency < 0 || currency >= kCurrencyCount) return;
  m_baseText = m_rates.unit(currency) + "  " + currencyInfo(currency).name;
  m_efAlis = m_rates.value(currency, valuePosition(currency, RateType::EfektifAlis));
  m_efSatis = m_rates.value(currency, valuePosition(currency, RateType::EfektifSatis));
  // A currency without four values has only the two efektif rates, so its other two stay at the
  // "0" set by ClearRates.
  if (currencyInfo(currency).valueCount == 4) {
    m_alis = m_rates.value(currency, valuePosition(currency, RateType::Alis));
    m_satis = m_rates.value(currency, valuePosition(currency, RateType::Satis));
  }
  UpdateData(false);
}

void CZelvoDlg::LoadFlagBitmaps() {
  for (int i = 0; i < kFlagCount; ++i) {
    const char* const* picture = flagPicture(i);
    // A missing picture still fills its slot with an empty pixmap, so flag indexes stay aligned
    // with flagPicture.
    m_flags[static_cast<std::size_t>(i)] = picture ? QPixmap(picture) : QPixmap();
  }
}

void CZelvoDlg::ShowResultFlag(int index) {
  // An index out of range leaves the flag already shown in place.
  if (index >= 0 && index < kFlagCount) SetPicture(ids::kResultFlag, m_flags[static_cast<std::size_t>(index)]);
}

void CZelvoDlg::ShowBaseFlag(int index) {
  if (index >= 0 && index < kFlagCount) SetPicture(ids::kBaseFlag, m_flags[static_cast<std::size_t>(index)]);
}

void CZelvoDlg::ShowSourceCaption(RateSource source) {
  SetControlText(ids::kSourceGroup, rateSourceCaption(source));
}

}  // namespace zelvo
