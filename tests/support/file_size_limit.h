#pragma once

// A full disk, simulated: an action run in a child process whose files may not
// grow beyond a given size.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "conversion_error.h"

namespace solvane::testing {

struct LimitedRun {
  bool finished = false;                // the child ran the action to its end
  std::optional<std::string> error;     // the ConversionError it raised, if any
};

// Runs `action` in a forked child under RLIMIT_FSIZE = `maxFileBytes`, with
// SIGXFSZ ignored, so a write past the limit fails with EFBIG the way a write
// to a full disk fails with ENOSPC. Anything but a ConversionError, or a
// crash, leaves `finished` false.
inline LimitedRun RunWithFileSizeLimit(rlim_t maxFileBytes, const std::function<void()>& action) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{maxFileBytes, maxFileBytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int status = 0;
    try {
      action();
    } catch (const ConversionError& error) {
      const std::string& message = error.message();
      if (::write(pipeEnds[1], message.data(), message.size()) < 0) status = 3;
      status = status == 0 ? 1 : status;
    } catch (...) {
      status = 2;
    }
    ::close(pipeEnds[1]);
    ::_exit(status);
  }
  ::close(pipeEnds[1]);
  std::string message;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, got);
  ::close(pipeEnds[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return {};
  LimitedRun run;
  run.finished = WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1;
  if (WEXITSTATUS(status) == 1) run.error = message;
  return run;
}

}  // namespace solvane::testing
