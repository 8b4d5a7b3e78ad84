// The console's stop events routed to a save in progress (platform_signals.h).
// Windows runs the handler on a thread of its own while the program goes on.
#include "platform_signals.h"

#include <csignal>

#include "platform_windows.h"
#include "save_stop.h"

namespace solvane::platform {
namespace {

volatile LONG exitWithSignalCode = 0;

// How long a console that is being closed waits for the save to remove what
// it wrote; the system ends the process soon after the handler returns.
constexpr int kCloseWaitSteps = 450;
constexpr DWORD kCloseWaitStep = 10;  // milliseconds

int SignalOf(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return SIGINT;
    case CTRL_BREAK_EVENT:
      return SIGBREAK;
    default:  // CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT
      return SIGTERM;
  }
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  const int signal = SignalOf(event);
  if (StopSaveFromSignal(signal)) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
      for (int step = 0; step < kCloseWaitSteps && SaveIsInProgress(); ++step) ::Sleep(kCloseWaitStep);
    }
    return TRUE;
  }
  if (exitWithSignalCode != 0) ::ExitProcess(static_cast<UINT>(128 + signal));
  return FALSE;  // the system's own handler ends the process
}

}  // namespace

void RouteStopSignalsToSaves(StopOutsideSave outside) {
  exitWithSignalCode = outside == StopOutsideSave::ExitWithSignalCode ? 1 : 0;
  ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

}  // namespace solvane::platform
