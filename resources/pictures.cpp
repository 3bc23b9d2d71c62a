/*
 * Compiles the XPM images into the program and looks them up by flag index, currency code or icon
 * size. Each lookup returns a pointer to static data, so nothing is copied and the caller must not
 * free it. An unknown key gives nullptr, which callers have to check before building an image.
 */
#include "resources/pictures.h"

#include <array>

// Each file defines one static const array under a name of its own, so they can all
// share this translation unit.
#include "resources/flags/flag_143_trl.xpm"
#include "resources/flags/flag_144_usd.xpm"
#include "resources/flags/flag_145_aud.xpm"
#include "resources/flags/flag_146_dkk.xpm"
#include "resources/flags/flag_147_gbp.xpm"
#include "resources/flags/flag_148_chf.xpm"
#include "resources/flags/flag_149_sek.xpm"
#include "resources/flags/flag_150_jpy.xpm"
#include "resources/flags/flag_151_cad.xpm"
#include "resources/flags/flag_152_kwd.xpm"
#include "resources/flags/flag_153_nok.xpm"
#include "resources/flags/flag_154_sar.xpm"
#include "resources/flags/flag_155_eur.xpm"
#include "resources/flags/flag_156_bgl.xpm"
#include "resources/flags/flag_157_irr.xpm"
#include "resources/flags/flag_158_rol.xpm"
#include "resources/flags/flag_159_syp.xpm"
#include "resources/flags/flag_160_jod.xpm"
#include "resources/flags/flag_161_ils.xpm"
#include "resources/flags/flag_bgn.xpm"
#include "resources/flags/flag_ron.xpm"
#include "resources/flags/flag_rub.xpm"
#include "resources/flags/flag_cny.xpm"
#include "resources/flags/flag_pkr.xpm"
#include "resources/flags/flag_qar.xpm"
#include "resources/flags/flag_krw.xpm"
#include "resources/flags/flag_azn.xpm"
#include "resources/flags/flag_aed.xpm"
#include "resources/flags/flag_kzt.xpm"
#include "resources/flags/flag_xdr.xpm"
#include "resources/icon/zelvo_16.xpm"
#include "resources/icon/zelvo_32.xpm"

namespace zelvo {

namespace {

// The position is the flag index, so the order must not change: GBP is Currency 3, flag index 4
// and resource 143 + 4 = 147. A shorter list would still compile and leave null pointers at the
// end.
const std::array<const char* const*, kFlagCount> kFlags = {
    flag_143_trl, flag_144_usd, flag_145_aud, flag_146_dkk, flag_147_gbp,
    flag_148_chf, flag_149_sek, flag_150_jpy, flag_151_cad, flag_152_kwd,
    flag_153_nok, flag_154_sar, flag_155_eur, flag_156_bgl, flag_157_irr,
    flag_158_rol, flag_159_syp, flag_160_jod, flag_161_ils,
};

}  // namespace

const char* const* flagPicture(int index) {
  // The check comes before the cast, since -1 as a size_t would become a huge index.
  if (index < 0 || index >= kFlagCount) return nullptr;
  return kFlags[static_cast<std::size_t>(index)];
}

const char* const* furtherFlagPicture(std::string_view code) {
  struct Flag {
    std::string_view code;
    const char* const* picture;
  };
  static constexpr std::array<Flag, 11> kFurther = {{
      {"BGN", flag_bgn},
      {"RON", flag_ron},
      {"RUB", flag_rub},
      {"CNY", flag_cny},
      {"PKR", flag_pkr},
      {"QAR", flag_qar},
      {"KRW", flag_krw},
      {"AZN", flag_azn},
      {"AED", flag_aed},
      {"KZT", flag_kzt},
      {"XDR", flag_xdr},
  }};
  // The comparison is exact, so "rub" finds nothing. The 18 fixed currencies are not in this table
  // either: "USD" gives nullptr here and needs flagPicture.
  for (const Flag& flag : kFurther)
    if (flag.code == code) return flag.picture;
  return nullptr;
}

// Sizes are matched, not scaled: 24 gives nullptr, so a caller needing another size must scale one
// of these two.
const char* const* applicationIcon(int size) {
  switch (size) {
    case 32: return zelvo_icon_32;
    case 16: return zelvo_icon_16;
    default: return nullptr;
  }
}

}  // namespace zelvo
