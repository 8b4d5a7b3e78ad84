/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP that hands the signal to a save in progress,
 * or else ends the process with 128 plus the signal or by the signal's own action.
 */
#include "platform_signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

#include "save_stop.h"

namespace solvane::platform {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t exitWithSignalCode = 0;

extern "C" void OnStopSignal(int signal) {
  if (StopSaveFromSignal(signal)) return;
  if (exitWithSignalCode != 0) ::_exit(128 + signal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered when the handler returns
}

}  // namespace

void RouteStopSignalsToSaves(StopOutsideSave outside) {
  exitWithSignalCode = outside == StopOutsideSave::ExitWithSignalCode ? 1 : 0;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  // Every stop signal is blocked while the handler runs, so a second one waits instead of nesting
  // inside it.
  for (const int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
  for (const int signal : kStopSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace solvane::platform
