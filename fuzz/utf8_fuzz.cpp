// The code page 1254 <-> UTF-8 crossing on any bytes: code page text always gives
// well-formed UTF-8 that converts back to itself (undefined bytes as "?"), and no
// malformed UTF-8 ever yields an ASCII character it did not hold as one.
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "rates/cp1254.h"

using namespace zelvo;

namespace {

std::string asciiWithoutQuestionMarks(std::string_view text) {
  std::string kept;
  for (const char ch : text)
    if (static_cast<unsigned char>(ch) < 0x80 && ch != '?') kept += ch;
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string utf8 = cp1254ToUtf8(bytes);
  FUZZ_CHECK(isValidUtf8(utf8));
  const std::string back = utf8ToCp1254(utf8);
  FUZZ_CHECK(back.size() == bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i)
    FUZZ_CHECK(back[i] == bytes[i] || back[i] == '?');

  const std::string decoded = utf8ToCp1254(bytes);
  FUZZ_CHECK(decoded.size() <= bytes.size());
  FUZZ_CHECK(asciiWithoutQuestionMarks(decoded) == asciiWithoutQuestionMarks(bytes));
  if (isValidUtf8(bytes)) FUZZ_CHECK(isValidUtf8(cp1254ToUtf8(decoded)));
  return 0;
}
