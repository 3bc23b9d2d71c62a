/*
 * Reads two settings from an INI file in the per-user configuration folder and turns one of them
 * into a Feed. readBankSettings locates the file, iniGeneralValue finds a key's line, and
 * unescapedValue undoes its quoting and escapes. The text stays UTF-8 up to that point and is
 * converted to code page 1254 only when stored in BankSettings. Without a folder, a file or a key
 * the setting stays empty, which feedOfSetting takes as the XML feed.
 */
#include "command/bank_settings.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "rates/ascii.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"

namespace zelvo {
namespace {

// The per-user configuration folder, as the settings store finds it.
std::optional<std::filesystem::path> configFolder() {
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask, and HOME is tried
  // next.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
    return std::filesystem::path(xdg);
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
    return std::filesystem::path(home) / ".config";
  return std::nullopt;
}

// Encodes one code as UTF-8: 0x11F becomes the two bytes C4 9F. Callers mask the code with 0xFFFF,
// so three bytes are the longest form.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Gives -1 for anything but a hexadecimal digit, which is what ends the digit loop of a \x escape.
int hexValue(char c) {
  if (ascii::isDigit(c)) return c - '0';
  const char lower = ascii::toLower(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// A value as the settings store writes it: parts plain or in double quotes, backslash
// escapes in both, blanks around plain parts dropped; a list's parts (split at commas
// outside quotes) joined again with ",", as the store reads them.
std::string unescapedValue(std::string_view raw) {
  std::string out, part;
  bool quoted = false;
  bool partQuoted = false;
  // A part is trimmed only if no quote occurred in it: a , b comes out as a,b, while "a , b" in
  // quotes keeps its blanks and its comma. Clearing partQuoted lets the next part be judged on its
  // own.
  const auto endPart = [&] {
    if (!partQuoted) part = std::string(ascii::trim(part));
    out += part;
    part.clear();
    partQuoted = false;
  };
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '"') {
      quoted = !quoted;
      partQuoted = true;
    } else if (c == ',' && !quoted) {
      endPart();
      out += ',';
    } else if (c == '\\' && i + 1 < raw.size()) {
      const char e = raw[++i];
      switch (e) {
        case 'a': part += '\a'; break;
        case 'b': part += '\b'; break;
        case 'f': part += '\f'; break;
        case 'n': part += '\n'; break;
        case 'r': part += '\r'; break;
        case 't': part += '\t'; break;
        case 'v': part += '\v'; break;
        case 'x': {
          std::uint32_t code = 0;
          while (i + 1 < raw.size() && hexValue(raw[i + 1]) >= 0) code = code * 16 + hexValue(raw[++i]);
          // The loop takes as many digits as follow, so \x11f gives 0x11F; on a longer run only
          // the low 16 bits count.
          appendUtf8(part, code & 0xFFFF);
          break;
        }
        default:
          // Octal digits build up the same way: \101 goes 1, 8, 65, the letter A.
          if (e >= '0' && e <= '7') {
            std::uint32_t code = e - '0';
            while (i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7') code = code * 8 + (raw[++i] - '0');
            appendUtf8(part, code & 0xFFFF);
          } else {
            part += e;  // \" \' \\ \? and anything else: the character itself
          }
      }
    } else {
      // Also reached by a comma inside quotes and by a backslash that ends the text with nothing
      // left to escape.
      part += c;
    }
  }
  endPart();
  if (out.starts_with("@@")) out.erase(0, 1);  // a text starting with "@" is written "@@"
  return out;
}

}  // namespace

// The first matching line wins, so a later duplicate of the key has no effect. Names are compared
// exactly, case included.
std::optional<std::string> iniGeneralValue(const std::string& iniText, const std::string& name) {
  bool general = true;  // keys before any group belong to [General]
  std::size_t start = 0;
  while (start < iniText.size()) {
    std::size_t end = iniText.find('\n', start);
    // A last line without a line feed still counts and ends with the text.
    if (end == std::string::npos) end = iniText.size();
    const std::string line(ascii::trim(std::string_view(iniText).substr(start, end - start)));
    start = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      // Any other group header turns matching off until a [General] header comes again.
      general = line == "[General]" || line == "[general]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!general || equals == std::string::npos) continue;
    if (ascii::trim(std::string_view(line).substr(0, equals)) != name) continue;
    return unescapedValue(std::string_view(line).substr(equals + 1));
  }
  return std::nullopt;
}

BankSettings readBankSettings() {
  BankSettings settings;
  const std::optional<std::filesystem::path> folder = configFolder();
  if (!folder) return settings;
  const std::optional<std::string> text = readFileBytes(*folder / "Brelix" / "Zelvo 1.07b+.ini");
  if (!text) return settings;
  settings.tcmbHost = utf8ToCp1254(iniGeneralValue(*text, "tcmbHost").value_or(""));
  settings.tcmbFeed = utf8ToCp1254(iniGeneralValue(*text, "tcmbFeed").value_or(""));
  return settings;
}

// whyNot may be null and is written only when the value names no feed. tcmbFeed is in code page
// 1254, one byte per character, so cutting it to 40 bytes for the message cannot split a letter.
std::optional<Feed> feedOfSetting(const std::string& tcmbFeed, Message* whyNot) {
  if (tcmbFeed.find_first_not_of(" \t") == std::string::npos) return Feed::Xml;
  if (const std::optional<Feed> feed = parseFeed(tcmbFeed)) return feed;
  if (whyNot != nullptr)
    *whyNot = {utf8ToCp1254("tcmbFeed ayarı \"xml\" ya da \"page\" olmalı: ") + tcmbFeed.substr(0, 40) +
                   utf8ToCp1254("\nKurlar değiştirilmedi."),
               utf8ToCp1254("Uyarı"), MessageIcon::Warning};
  return std::nullopt;
}

}  // namespace zelvo
