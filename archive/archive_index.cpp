/*
 * Reads and rewrites the archive index, a text file with one archive per line: source, date and
 * file, separated by single blanks. Loading turns each line into an entry, while every change
 * reads or replaces the whole file and writes it atomically. The changing functions take an
 * ArchiveLock, so the caller must hold one across the read and the write.
 */
#include "archive/archive_index.h"

#include "archive/archive_paths.h"

namespace zelvo::archive {
namespace {

std::string_view withoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The text from `from` up to the next blank (or the end); `from` moves past the blank.
std::string_view takeField(std::string_view line, std::size_t& from) {
  const std::size_t blank = line.find(' ', from);
  const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
  const std::string_view field = line.substr(from, end - from);
  from = blank == std::string_view::npos ? line.size() : blank + 1;
  return field;
}

// Calls visit(line with its end) for every line of the text.
template <class Visit>
void forEachLine(std::string_view bytes, Visit visit) {
  while (!bytes.empty()) {
    const std::size_t newline = bytes.find('\n');
    // The length includes the newline, so the visitor sees the line end; a last line without one
    // is visited too.
    const std::size_t length = newline == std::string_view::npos ? bytes.size() : newline + 1;
    visit(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
}

}  // namespace

IndexEntry parseIndexLine(std::string_view line) {
  line = withoutLineEnd(line);
  IndexEntry entry;
  entry.line = std::string(line);
  // A line that cannot be parsed still returns an entry with its text in line and the other fields
  // empty, so it can be listed and removed.
  if (line.empty() || (line[0] != 'T' && line[0] != 'E')) return entry;

  std::size_t from = 0;
  std::string_view source = takeField(line, from);
  if (line[0] == 'E') {
    // "El ile" holds a blank: the source runs to the second blank.
    const std::string_view second = takeField(line, from);
    // For "El ile 27.08.2004 F", the fields "El" and "ile" give 2 + 1 + 3 = 6 characters, the
    // source "El ile".
    source = line.substr(0, source.size() + 1 + second.size());
  }
  const std::string_view date = takeField(line, from);
  const std::string_view file = takeField(line, from);
  // Two blanks in a row produce an empty field and fail here. Anything after the file field is
  // ignored.
  if (source.size() > kSourceField || date.empty() || date.size() > kDateField || file.empty() ||
      file.size() > kFileField)
    return entry;
  entry.source = std::string(source);
  entry.date = std::string(date);
  entry.file = std::string(file);
  return entry;
}

std::vector<IndexEntry> parseIndex(std::string_view bytes) {
  std::vector<IndexEntry> entries;
  forEachLine(bytes, [&](std::string_view line) { entries.push_back(parseIndexLine(line)); });
  return entries;
}

std::string formatIndexLine(std::string_view source, std::string_view date, std::string_view file) {
  std::string line;
  // The 4 extra bytes are the two blanks and the CR LF.
  line.reserve(source.size() + date.size() + file.size() + 4);
  line.append(source).append(" ").append(date).append(" ").append(file).append("\r\n");
  return line;
}

IndexContent loadIndex(const std::filesystem::path& workingFolder) {
  FileContent content = readTextFile(indexFilePath(workingFolder));
  IndexContent index{content.status, {}, content.failure};
  if (index.status == ReadStatus::Read) index.entries = parseIndex(content.bytes);
  return index;
}

IndexChange appendToIndex(const std::filesystem::path& workingFolder, std::string_view lines,
                          const ArchiveLock&) {
  const std::filesystem::path path = indexFilePath(workingFolder);
  FileContent content = readTextFile(path);
  // An unreadable index must stop here, or the write would replace it with the new lines alone. A
  // missing one passes and is created.
  if (content.status == ReadStatus::Unreadable) return {IndexChange::Ending::Unreadable, content.failure};
  std::string bytes = std::move(content.bytes);
  // Appending to a last line without its end would merge two lines into one.
  if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
  bytes.append(lines);
  const FileWrite write = writeFileAtomically(path, bytes);
  if (write) return {};
  return {IndexChange::Ending::NotWritten, write.failure};
}

bool removeFromIndex(const std::filesystem::path& workingFolder, std::string_view line,
                     const ArchiveLock&) {
  const std::filesystem::path path = indexFilePath(workingFolder);
  const FileContent content = readTextFile(path);
  if (content.status != ReadStatus::Read) return false;
  const std::string_view removed = withoutLineEnd(line);
  std::string kept;
  kept.reserve(content.bytes.size());
  forEachLine(content.bytes, [&](std::string_view stored) {
    // Every line with the same text goes, whatever its line end, and the others keep theirs. When
    // none matches, the same content is written back and the result is still true.
    if (withoutLineEnd(stored) != removed) kept.append(stored);
  });
  return writeFileAtomically(path, kept).written;
}

bool clearIndex(const std::filesystem::path& workingFolder, const ArchiveLock&) {
  return writeFileAtomically(indexFilePath(workingFolder), "").written;
}

}  // namespace zelvo::archive
