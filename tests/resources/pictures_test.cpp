#include "resources/pictures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zelvo {
namespace {

// A pixel as 0xRRGGBB, or kTransparent for the colour "None".
constexpr std::uint32_t kTransparent = 0xFF000000u;

struct Decoded {
  int width = 0;
  int height = 0;
  int colours = 0;
  std::vector<std::uint32_t> pixels;  // row by row
  std::string error;                  // empty when the image is well formed
};

bool parseColour(const std::string& colourText, std::uint32_t* out) {
  if (colourText == "None") {
    *out = kTransparent;
    return true;
  }
  if (colourText.size() != 7 || colourText[0] != '#') return false;
  std::uint32_t value = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const char ch = colourText[i];
    int digit;
    if (ch >= '0' && ch <= '9') digit = ch - '0';
    else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
    else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
    else return false;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  *out = value;
  return true;
}

// Reads an XPM image the way an XPM reader does: the header, exactly `colours` colour
// lines of the form "<key> c <colour>", then `height` rows of `width` keys, each key
// defined in the table. Reads no string beyond the ones the header announces.
Decoded decode(const char* const* xpm) {
  Decoded d;
  if (xpm == nullptr || xpm[0] == nullptr) {
    d.error = "no image";
    return d;
  }
  std::istringstream header(xpm[0]);
  int cpp = 0;
  std::string extra;
  if (!(header >> d.width >> d.height >> d.colours >> cpp) || header >> extra) {
    d.error = "header";
    return d;
  }
  if (d.width <= 0 || d.height <= 0 || d.colours <= 0 || cpp != 1) {
    d.error = "header values";
    return d;
  }
  std::map<char, std::uint32_t> table;
  for (int i = 0; i < d.colours; ++i) {
    const std::string line = xpm[1 + i];
    std::istringstream rest(line.empty() ? std::string() : line.substr(1));
    std::string visual, colourText;
    if (line.empty() || !(rest >> visual >> colourText) || visual != "c" || rest >> extra) {
      d.error = "colour line " + std::to_string(i);
      return d;
    }
    std::uint32_t colour = 0;
    if (!parseColour(colourText, &colour)) {
      d.error = "colour value " + colourText;
      return d;
    }
    if (!table.emplace(line[0], colour).second) {
      d.error = std::string("duplicate key ") + line[0];
      return d;
    }
  }
  for (int row = 0; row < d.height; ++row) {
    const std::string line = xpm[1 + d.colours + row];
    if (line.size() != static_cast<std::size_t>(d.width)) {
      d.error = "row length " + std::to_string(row);
      return d;
    }
    for (const char key : line) {
      const auto found = table.find(key);
      if (found == table.end()) {
        d.error = std::string("undefined key ") + key;
        return d;
      }
      d.pixels.push_back(found->second);
    }
  }
  return d;
}

TEST(XpmDecoder, RejectsMalformedImages) {
  // Guards the checks below: each of these must fail for the right reason.
  const char* const badHeader[] = {"2 1 1", "a c #000000", "aa"};
  const char* const shortRow[] = {"2 2 1 1", "a c #000000", "aa", "a"};
  const char* const undefinedKey[] = {"2 1 1 1", "a c #000000", "ab"};
  const char* const duplicateKey[] = {"1 1 2 1", "a c #000000", "a c #FFFFFF", "a"};
  const char* const badColour[] = {"1 1 1 1", "a c #00000G", "a"};
  EXPECT_EQ(decode(badHeader).error, "header");
  EXPECT_EQ(decode(shortRow).error, "row length 1");
  EXPECT_EQ(decode(undefinedKey).error, "undefined key b");
  EXPECT_EQ(decode(duplicateKey).error, "duplicate key a");
  EXPECT_EQ(decode(badColour).error, "colour value #00000G");
  const char* const good[] = {"2 1 2 1", "a c None", "b c #12AbEf", "ab"};
  const Decoded d = decode(good);
  EXPECT_EQ(d.error, "");
  EXPECT_EQ(d.pixels, (std::vector<std::uint32_t>{kTransparent, 0x12ABEFu}));
}

// Three sample pixels per flag pin the order of the table: no two flags share all three,
// so a flag in the wrong place is caught.
struct FlagRow {
  const char* code;
  int width;
  int height;
  std::uint32_t topLeft;
  std::uint32_t middle;  // pixel (width / 2, height / 2)
  std::uint32_t bottomRight;
};

// Flag index order: TRL, then the currencies in their fixed order.
const FlagRow kFlagRows[kFlagCount] = {
    {"TRL", 20, 12, 0xE30A17, 0xFFFFFF, 0xE30A17},
    {"USD", 20, 12, 0x3C3B6E, 0xB22234, 0xB22234},
    {"AUD", 20, 12, 0xC8102E, 0x012169, 0x012169},
    {"DKK", 20, 12, 0xC8102E, 0xFFFFFF, 0xC8102E},
    {"GBP", 20, 12, 0xC8102E, 0xC8102E, 0xC8102E},
    {"CHF", 23, 14, 0xDA291C, 0xFFFFFF, 0xDA291C},
    {"SEK", 20, 12, 0x006AA7, 0xFECC00, 0x006AA7},
    {"JPY", 20, 12, 0xFFFFFF, 0xBC002D, 0xFFFFFF},
    {"CAD", 20, 12, 0xD80621, 0xD80621, 0xD80621},
    {"KWD", 20, 12, 0x000000, 0xFFFFFF, 0xCE1126},
    {"NOK", 20, 12, 0xBA0C2F, 0x00205B, 0xBA0C2F},
    {"SAR", 20, 12, 0x006C35, 0x006C35, 0x006C35},
    {"EUR", 20, 12, 0x003399, 0x003399, 0x003399},
    {"BGL", 20, 12, 0xFFFFFF, 0x00966E, 0xD62612},
    {"IRR", 20, 12, 0x239F40, 0xDA0000, 0xDA0000},
    {"ROL", 20, 12, 0x002B7F, 0xFCD116, 0xCE1126},
    {"SYP", 20, 12, 0xCE1126, 0xFFFFFF, 0x000000},
    {"JOD", 20, 12, 0xCE1126, 0xFFFFFF, 0x007A3D},
    {"ILS", 20, 12, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
};

std::uint32_t pixelAt(const Decoded& d, int x, int y) {
  return d.pixels[static_cast<std::size_t>(y * d.width + x)];
}

TEST(FlagPictures, EachIsAnOpaqueXpmOfItsSizeInItsPlace) {
  for (int i = 0; i < kFlagCount; ++i) {
    const FlagRow& row = kFlagRows[i];
    SCOPED_TRACE(row.code);
    const Decoded d = decode(flagPicture(i));
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.width, row.width);
    ASSERT_EQ(d.height, row.height);
    EXPECT_LE(d.colours, 256);
    for (const std::uint32_t pixel : d.pixels) ASSERT_NE(pixel, kTransparent);
    EXPECT_EQ(pixelAt(d, 0, 0), row.topLeft);
    EXPECT_EQ(pixelAt(d, d.width / 2, d.height / 2), row.middle);
    EXPECT_EQ(pixelAt(d, d.width - 1, d.height - 1), row.bottomRight);
  }
}

TEST(FlagPictures, AllNineteenDiffer) {
  std::vector<Decoded> flags;
  for (int i = 0; i < kFlagCount; ++i) flags.push_back(decode(flagPicture(i)));
  for (int a = 0; a < kFlagCount; ++a) {
    for (int b = a + 1; b < kFlagCount; ++b) {
      EXPECT_NE(flags[static_cast<std::size_t>(a)].pixels,
                flags[static_cast<std::size_t>(b)].pixels)
          << kFlagRows[a].code << " and " << kFlagRows[b].code;
    }
  }
}

TEST(Pictures, OutOfRangeRequestsGetNoPicture) {
  for (const int index : {-1, kFlagCount, INT_MIN, INT_MAX}) {
    EXPECT_EQ(flagPicture(index), nullptr) << index;
  }
  for (const int size : {0, -16, 24, 48, 64, INT_MIN, INT_MAX}) {
    EXPECT_EQ(applicationIcon(size), nullptr) << size;
  }
  EXPECT_EQ(kFirstFlagResource, 143);
}

TEST(ApplicationIcon, BothSizesAreSquareWithSixteenColoursAtMost) {
  for (const int size : {32, 16}) {
    SCOPED_TRACE(size);
    const Decoded d = decode(applicationIcon(size));
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.width, size);
    EXPECT_EQ(d.height, size);
    EXPECT_LE(d.colours, 16);
    // Transparent around the drawing, so the top right corner shows the background.
    EXPECT_EQ(d.pixels[static_cast<std::size_t>(size - 1)], kTransparent);
  }
}

}  // namespace
}  // namespace zelvo
