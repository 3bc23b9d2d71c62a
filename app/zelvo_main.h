#pragma once
// The whole run of the zelvo executable: a command-line use run here without Qt, or the
// window module loaded for the window. `main.cpp` calls it with the system's clock; a
// test program can run the same start on a clock of its own.

#include "time/clock.h"

namespace zelvo {

// Runs `argv` as the executable does and returns its exit status; every command reads
// the time from `clock`.
int zelvoMain(int argc, char** argv, const Clock& clock);

}  // namespace zelvo
