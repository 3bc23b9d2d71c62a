/*
 * Turns the arguments of the update command into UpdateOptions. parseCommonOptions first takes out
 * the shared options; the loop reads what it left in rest and stops at the first error.
 * Combinations are checked only after the loop, so the order in which options are typed does not
 * matter.
 */
#include "cli/update_options.h"

#include "command/command_options.h"

namespace zelvo {

UpdateOptions parseUpdateOptions(const std::vector<std::string>& args) {
  const CommonOptions common = parseCommonOptions(args);
  UpdateOptions options;
  options.workdir = common.workdir;
  options.error = common.error;
  for (std::size_t i = 0; i < common.rest.size() && options.error.empty(); ++i) {
    if (common.rest[i] == "--if-stale") {
      options.ifStale = true;
      continue;
    }
    std::string name = common.rest[i];
    std::optional<std::string> value;
    // "--feed=xml" is split into the name "--feed" and the value "xml". Without an equals sign the
    // next argument is only a candidate, consumed further down once the name is known to take a
    // value.
    if (const std::size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    } else if (i + 1 < common.rest.size()) {
      value = common.rest[i + 1];
    }
    // Only the split shortens name, so differing sizes mean the value sat in the same argument and
    // i must not skip another one.
    const bool inline_value = common.rest[i].size() != name.size();
    if (name != "--date" && name != "--feed" && name != "--host") {
      options.error = "Beklenmeyen argüman: " + common.rest[i];
      break;
    }
    if (!value) {
      options.error = name + " bir değer bekliyor";
      break;
    }
    if (!inline_value) ++i;
    if (name == "--date") {
      options.date = parseIsoDate(*value);
      if (!options.date) options.error = "--date YYYY-AA-GG biçiminde gerçek bir gün bekliyor: " + *value;
    } else if (name == "--feed") {
      options.feed = parseFeed(*value);
      if (!options.feed) options.error = "--feed xml ya da page bekliyor: " + *value;
    } else {
      options.host = *value;
    }
  }
  // An unset feed passes, since the stored setting is not consulted here.
  if (options.error.empty() && options.date && options.feed == Feed::Page)
    options.error = "--date yalnızca XML bülteniyle (--feed xml) kullanılabilir";
  if (options.error.empty() && options.date && options.ifStale)
    options.error = "--if-stale yalnızca en yeni bülteni alır, --date ile kullanılamaz";
  return options;
}

}  // namespace zelvo
