// The manual page (docs/zelvo.1) against the executable's own texts: every option and
// command of `zelvo --help` is described, and the page names the version that
// `zelvo --version` prints.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "cli/cli.h"

namespace zelvo {
namespace {

// A failed EXPECT is recorded and the text still returned, so callers check for themselves that it
// holds what they search for.
std::string commandOutput(const std::string& option) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(runCommandLine({option}, in, out, err, systemClock()), 0);
  EXPECT_EQ(err.str(), "");
  return out.str();
}

// The page's text with roff's escaped hyphens and font changes removed, so that
// "\fB\-\-kind\fR" reads "--kind".
std::string manualPageText() {
  // ZELVO_SOURCE_DIR has to be defined by the build as a string literal, since it is joined to the
  // path at compile time.
  std::ifstream file(ZELVO_SOURCE_DIR "/docs/zelvo.1", std::ios::binary);
  EXPECT_TRUE(file) << "docs/zelvo.1 is missing";
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  return std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
}

// Collects the first capture group of each match, so a pattern needs one; the set drops repeats.
std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    found.insert((*it)[1].str());
  return found;
}

TEST(ManualPage, DescribesEveryOptionOfTheUsage) {
  const std::string usage = commandOutput("--help");
  const std::string page = manualPageText();
  const std::set<std::string> options = matches(usage, std::regex(R"((--[a-z][a-z-]*))"));
  // Guards against a pattern that no longer fits the usage: with an empty set the loop below would
  // pass unseen.
  ASSERT_TRUE(options.contains("--workdir"));
  // Counts only options that head a .TP paragraph; one merely mentioned in running text does not
  // pass as described.
  const std::set<std::string> described =
      matches(page, std::regex(R"(\n\.TP\n\.B[IR]? +(--[a-z][a-z-]*))"));
  for (const std::string& option : options)
    EXPECT_TRUE(described.contains(option))
        << "docs/zelvo.1 has no paragraph (.TP) for " << option << " of zelvo --help";
}

TEST(ManualPage, DescribesEveryCommandOfTheUsage) {
  const std::string usage = commandOutput("--help");
  const std::string page = manualPageText();
  // Takes the word after an indented "zelvo"; a line such as "zelvo --help" does not match, as a
  // letter must follow.
  const std::set<std::string> commands = matches(usage, std::regex(R"(\n +zelvo ([a-z]+))"));
  ASSERT_TRUE(commands.contains("calc"));
  for (const std::string& command : commands) {
    EXPECT_NE(page.find(".SY zelvo\n.B " + command + "\n"), std::string::npos)
        << "the synopsis of docs/zelvo.1 lacks zelvo " << command;
    // The command can go into the pattern unescaped because the capture above lets through only
    // small letters.
    EXPECT_TRUE(std::regex_search(page, std::regex("\n\\.TP\n\\.B[IR]? +\"?zelvo " + command)))
        << "docs/zelvo.1 has no paragraph (.TP) for zelvo " << command;
  }
}

TEST(ManualPage, NamesTheVersionOfTheExecutable) {
  const std::string version = commandOutput("--version");
  ASSERT_TRUE(version.starts_with("zelvo ") && version.ends_with("\n")) << version;
  const std::string page = manualPageText();
  std::smatch title;
  // The raw string needs the delimiter "re" because the pattern itself contains )" and would end
  // there. title holds iterators into page, so page has to stay unchanged until the comparison.
  ASSERT_TRUE(std::regex_search(page, title, std::regex(R"re(\n\.TH ZELVO 1 \S+ "([^"]*)")re")));
  EXPECT_EQ(title[1].str() + "\n", version);
}

}  // namespace
}  // namespace zelvo
