#pragma once
// `zelvo archive list|save`.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "rates/message_sink.h"
#include "rates/rate_set.h"

namespace zelvo {

// list: the index as a table (date, source, file); save: what "Arşi&ve Kaydet" does,
// with the bank's rates of the stored page or, with --source manual, those of
// elsonuc.ini. Exit status 1 after a message when nothing could be listed or stored.
int runArchiveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The index as a UTF-8 table, a line that cannot be parsed shown as it stands; nothing
// after the message when the index is missing or unreadable.
std::optional<std::string> formatArchiveTable(const std::filesystem::path& folder,
                                              MessageSink& messages);

}  // namespace zelvo
