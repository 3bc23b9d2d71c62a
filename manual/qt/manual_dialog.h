#pragma once
// Dialog 140 "Yeni Değer Belirle": the user's own rates, one rate kind at a time for all
// 18 currencies. The main window keeps one object for the whole run; it holds the manual
// working set, which is reloaded from elsonuc.ini at every opening.
//
// "Değerleri Kaydet" stores the edits of the shown kind into the working set (all of
// them or, after a refused entry, none); "Değerleri Geçerli  Kıl" rewrites elsonuc.ini
// from the working set every time it is pressed and closes with OK only once something
// was stored since the dialog opened; "İptal" closes and changes nothing. Choosing
// another kind in "Değer Tipi" while the shown one has edits not yet stored asks first
// (Kaydet / Vazgeç / İptal).

#include <ctime>
#include <filesystem>
#include <functional>

#include "manual/manual_entry.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "rates/rate_file.h"
#include "rates/rate_set.h"
#include "time/clock.h"

namespace zelvo {

class CManualRatesDlg : public platform::Dialog {
 public:
  // elsonuc.ini and sonuc.ini are in `workingFolder`; the local time of `clock` (the
  // main window's, which outlives the dialog) stamps the file.
  CManualRatesDlg(std::filesystem::path workingFolder, const Clock& clock);

  // The values the user stores; only the values of the set are used.
  RateSet m_workingSet;
  // The kind the edits show (RateType order): 0 when the object is made and at every
  // opening.
  int m_rateType = 0;
  // Whether "Değerleri Kaydet" stored the edits since the dialog opened.
  bool m_saved = false;

  // The date and time texts of the last line written by the last "Değerleri Geçerli
  // Kıl": those of elsonuc.ini once that write succeeded.
  const LastLine& writtenStamp() const { return m_stamp; }

 protected:
  bool OnInitDialog() override;

 private:
  void fillEdits();
  manual::EditTexts editTexts() const;
  // Whether an editable edit differs from what the working set holds for the shown kind.
  bool hasUnsavedEdits() const;
  void OnRateTypeChosen();
  // False when an entry was refused (named in a box) and nothing was stored.
  bool OnSave();
  void OnMakeCurrent();

  std::filesystem::path m_folder;
  const Clock& m_clock;
  platform::MessageBoxSink m_messages;
  LastLine m_stamp;
};

}  // namespace zelvo
