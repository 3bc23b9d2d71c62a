#pragma once
// `zelvo [--workdir DIR] [--screenshot FILE.png [--type TEXT]]`: the window.

#include <string>
#include <vector>

namespace zelvo {

// Opens the main window and returns the exit status. Without a display it says so in
// one line and returns 1. With --screenshot it saves a picture of the window once it
// has painted (after typing TEXT into the calculation area) and ends with 0.
int runWindow(int argc, char** argv, const std::vector<std::string>& args);

}  // namespace zelvo
