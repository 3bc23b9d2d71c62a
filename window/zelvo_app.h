#pragma once
// The application object: runs the main window once, then writes the profile entry.

#include <filesystem>
#include <functional>

namespace zelvo {

class CZelvoDlg;

class CZelvoApp {
 public:
  explicit CZelvoApp(std::filesystem::path workingFolder) : m_folder(std::move(workingFolder)) {}

  // Called with the main window before it runs (the screenshot mode hooks in here).
  std::function<void(CZelvoDlg&)> m_beforeRun;

  // Runs the main window until it ends and returns the process exit status: the code
  // of a quit request (1 from "Ka&pat" or an unreadable stored page, 2 from refused
  // terms), else 0.
  int InitInstance();

 private:
  std::filesystem::path m_folder;
};

}  // namespace zelvo
