#pragma once
// A cached bulletin file's bytes read with the update's XML reader: the digester of the
// cached series (history/cached_series.h), and the check a fetched answer passes before
// the cache keeps it.

#include <optional>
#include <string>
#include <string_view>

#include "history/cache_digest.h"
#include "update/bulletin.h"

namespace zelvo::history {

// The bulletin when `bytes` is a well-formed bulletin with a valid date that carries
// rates for at least one of our currencies, the same test the update applies; else
// nothing, with `whyNot` (Turkish, code page 1254) set when given.
std::optional<Bulletin> validBulletin(std::string_view bytes, std::string* whyNot = nullptr);

// digestOf(validBulletin(bytes)).
std::optional<DigestedBulletin> digestBulletinXml(const std::string& bytes);

}  // namespace zelvo::history
