#pragma once

// The signals that ask the process to stop (SIGINT, SIGTERM, SIGHUP), routed
// to a save in progress. Only front ends call this: the core never installs
// a handler. The handler is async-signal-safe: during a save it records the
// signal (StopSaveFromSignal), and the save stops at its next check, removes
// what it wrote and raises SaveInterrupted; outside a save the process ends
// at once, as `outside` says.
// On Windows the console's events take their place (platform_signals_windows.cpp):
// Ctrl+C is SIGINT, Ctrl+Break SIGBREAK, and closing the console, logging off
// or shutting down SIGTERM.
namespace solvane::platform {

enum class StopOutsideSave {
  ExitWithSignalCode,  // _exit(128 + signal), the code a shell shows for it
  DefaultAction,       // the signal's own action (the process ends by it)
};

void RouteStopSignalsToSaves(StopOutsideSave outside);

}  // namespace solvane::platform
