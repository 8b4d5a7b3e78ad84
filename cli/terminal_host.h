#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "conversion_host.h"

namespace solvane::cli {

// The command line's answer to everything a conversion may ask: messages and
// warnings go to stderr in the terminal's encoding, the version question is
// answered from the options, the clock is the system's unless
// SOURCE_DATE_EPOCH fixes it.
class TerminalHost : public ConversionHost {
 public:
  // Reads SOURCE_DATE_EPOCH once; see clockError().
  TerminalHost(std::optional<bool> answerV120, bool quiet);

  // Why SOURCE_DATE_EPOCH cannot fix the clock (it is set but not a whole
  // number of seconds), or "" when it is unset or usable.
  const std::string& clockError() const { return clockError_; }

  void ShowMessage(const std::string& text) override;
  // On stderr as "solvane-cli: warning: ...", unless quiet.
  void ShowWarning(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  LocalDateTime Now() override;
  std::string AbbreviatedMonthName(int month) override;

 private:
  std::optional<bool> answerV120_;
  bool quiet_;
  std::string clockError_;  // filled while fixedClock_ is read, so declared first
  std::optional<std::time_t> fixedClock_;
};

// Windows-1252 text as the terminal expects it (UTF-8 under a UTF-8 locale).
std::string ToTerminal(const std::string& windows1252);
// Text from the command line or the locale as Windows-1252 bytes.
std::string FromTerminal(const std::string& terminal);

}  // namespace solvane::cli
