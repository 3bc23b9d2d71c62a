// What names a file or gives a rate from outside bytes, on any bytes: the archive
// index's lines, the archive names a user types (`--archive`, UTF-8) and the lines of
// the history's digest. An index line or a typed name leads to a file only of the
// archive form directly inside Arşiv, never anywhere else; a digest line gives a
// per-unit rate that is a positive plain number, or none.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "archive/archive_index.h"
#include "archive/archive_paths.h"
#include "fuzz/fuzz_check.h"
#include "history/cache_digest.h"
#include "history/rate_series.h"
#include "rates/cp1254.h"

using namespace zelvo;

namespace {

const std::filesystem::path kWorkingFolder = "/zelvo/working folder";

// The file an index path leads to, if any, is an archive-form name inside Arşiv.
void checkIndexPath(std::string_view indexPath) {
  const std::optional<std::string> name = archive::archiveNameOf(indexPath);
  const std::optional<std::filesystem::path> path = archive::fileSystemPathOf(kWorkingFolder, indexPath);
  FUZZ_CHECK(name.has_value() == path.has_value());
  if (!path) return;
  FUZZ_CHECK(archive::isArchiveFileName(*name));
  FUZZ_CHECK(path->parent_path() == archive::archiveFolder(kWorkingFolder));
  FUZZ_CHECK(path->filename() == *name);
  FUZZ_CHECK(path->lexically_normal() == *path);
  FUZZ_CHECK(archive::indexPathOf(*name) == indexPath);
}

// A positive plain number: digits with at most one ".", not zero, no sign.
bool isPositivePlainNumber(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return false;
  if (std::count(text.begin(), text.end(), '.') > 1 || text.front() == '.' || text.back() == '.')
    return false;
  return text.find_first_not_of("0.") != std::string_view::npos;
}

void checkDigestLine(std::string_view line) {
  for (Currency c = 0; c < kCurrencyCount; ++c)
    for (RateType kind : {RateType::EfektifAlis, RateType::EfektifSatis, RateType::Alis, RateType::Satis}) {
      const std::optional<history::DigestValue> read = history::digestValue(line, c, kind);
      if (!read) continue;
      const std::optional<std::string> rate =
          history::perUnitRate(read->value, read->unit, read->bulletinDate);
      if (rate) FUZZ_CHECK(isPositivePlainNumber(*rate));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const archive::IndexEntry& entry : archive::parseIndex(bytes)) {
    FUZZ_CHECK(entry.source.size() <= archive::kSourceField && entry.date.size() <= archive::kDateField &&
               entry.file.size() <= archive::kFileField);
    checkIndexPath(entry.file);
  }
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    checkIndexPath(archive::indexPathFromUserText(utf8ToCp1254(line)));
    checkIndexPath(archive::indexPathFromUserText(line));
    checkDigestLine(line);
  }
  return 0;
}
