#include "save_stop.h"

#include <csignal>

namespace solvane {
namespace {

// Read by signal handlers: only lock-free atomic flags of this type may be.
volatile std::sig_atomic_t savesInProgress = 0;
volatile std::sig_atomic_t stopSignal = 0;

}  // namespace

bool StopSaveFromSignal(int signal) noexcept {
  if (savesInProgress == 0) return false;
  stopSignal = signal;
  return true;
}

bool SaveIsInProgress() noexcept { return savesInProgress != 0; }

int SaveStopSignal() noexcept { return stopSignal; }

void ForgetSaveStop() noexcept { stopSignal = 0; }

SaveInProgress::SaveInProgress() noexcept { savesInProgress = savesInProgress + 1; }

SaveInProgress::~SaveInProgress() { savesInProgress = savesInProgress - 1; }

void SaveInProgress::ThrowIfStopRequested() {
  if (const int signal = stopSignal; signal != 0) throw SaveInterrupted(signal);
}

}  // namespace solvane
