// The rate panel of the main window: one currency of the current rate set at a time,
// its flag, and the flag of the result currency.

#include "window/main_dialog.h"
#include "rates/no_rate.h"
#include "resources/pictures.h"
#include "resources/resource_ids.h"

namespace zelvo {

int CZelvoDlg::GetBaseCurrency() const { return ComboSelection(ids::kBaseCurrencyCombo); }

// A rate the currency does not have (ALIŞ and SATIŞ of BGL..ILS), an empty one and a
// zero are all "no rate" and shown as an empty field: the calculator refuses each of
// them, so the panel never shows a number for them either. The unit is shown as the
// set holds it (empty for a currency without rates).
void CZelvoDlg::ClearRates() {
  m_alis.clear();
  m_satis.clear();
  m_efAlis.clear();
  m_efSatis.clear();
}

namespace {

std::string shownRate(const RateSet& rates, Currency c, RateType type) {
  const int position = valuePosition(c, type);
  if (position < 0) return {};
  const std::string& value = rates.value(c, position);
  return isNoRate(value) ? std::string() : value;
}

}  // namespace

void CZelvoDlg::ShowRates(int currency) {
  ClearRates();
  if (currency < 0 || currency >= kCurrencyCount) return;
  m_baseText = m_rates.unit(currency) + "  " + currencyInfo(currency).name;
  m_efAlis = shownRate(m_rates, currency, RateType::EfektifAlis);
  m_efSatis = shownRate(m_rates, currency, RateType::EfektifSatis);
  m_alis = shownRate(m_rates, currency, RateType::Alis);
  m_satis = shownRate(m_rates, currency, RateType::Satis);
  UpdateData(false);
  describeRatePanel();
}

void CZelvoDlg::LoadFlagBitmaps() {
  for (int i = 0; i < kFlagCount; ++i) {
    const char* const* picture = flagPicture(i);
    m_flags[static_cast<std::size_t>(i)] = picture ? QPixmap(picture) : QPixmap();
  }
}

void CZelvoDlg::ShowResultFlag(int index) {
  if (index >= 0 && index < kFlagCount) SetPicture(ids::kResultFlag, m_flags[static_cast<std::size_t>(index)]);
}

void CZelvoDlg::ShowBaseFlag(int index) {
  if (index >= 0 && index < kFlagCount) SetPicture(ids::kBaseFlag, m_flags[static_cast<std::size_t>(index)]);
}

void CZelvoDlg::ShowSourceCaption(const RateSource& source) {
  SetControlText(ids::kSourceGroup, rateSourceCaption(source));
}

}  // namespace zelvo
