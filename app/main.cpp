/*
 * Starts the program on the system clock and returns its status.
 */
#include "app/zelvo_main.h"
#include "time/clock.h"

int main(int argc, char** argv) { return zelvo::zelvoMain(argc, argv, zelvo::systemClock()); }
