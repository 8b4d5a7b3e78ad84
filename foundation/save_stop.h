#pragma once

// How a save learns that the process is asked to stop (SIGINT, SIGTERM,
// SIGHUP) while it writes. The front end's signal handler calls
// StopSaveFromSignal, which only sets a flag: the save looks at the flag
// between files and before it publishes anything, and then removes what it
// wrote and raises SaveInterrupted. Once the renames that publish the files
// have begun they are finished; the front end then sees SaveStopSignal().
#include <exception>

namespace solvane {

// Called from a signal handler (it is async-signal-safe). When a save is in
// progress it records the signal and returns true: the save will stop. When
// none is, it returns false and the handler does what the signal would.
bool StopSaveFromSignal(int signal) noexcept;

// Whether a save is in progress now (async-signal-safe).
bool SaveIsInProgress() noexcept;

// The signal a save was asked to stop by, or 0.
int SaveStopSignal() noexcept;
// Forgets that signal, for a process that goes on after an interrupted save.
void ForgetSaveStop() noexcept;

// Raised by a save that stopped at the request of a signal, after removing
// every temporary file and folder it made: the folders are as they were.
class SaveInterrupted : public std::exception {
 public:
  explicit SaveInterrupted(int signal) : signal_(signal) {}
  int signal() const { return signal_; }
  const char* what() const noexcept override { return "The save was interrupted by a signal"; }

 private:
  int signal_;
};

// The scope of a save: between its construction and its end a signal asks
// the save to stop rather than end the process at once. Scopes may nest.
class SaveInProgress {
 public:
  SaveInProgress() noexcept;
  ~SaveInProgress();
  SaveInProgress(const SaveInProgress&) = delete;
  SaveInProgress& operator=(const SaveInProgress&) = delete;

  // Raises SaveInterrupted when a signal has asked to stop.
  static void ThrowIfStopRequested();
};

}  // namespace solvane
