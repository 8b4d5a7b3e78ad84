#pragma once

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
  TerminalHost(std::optional<bool> answerV120, bool quiet);

  void ShowMessage(const std::string& text) override;
  // On stderr as "solvane-cli: warning: ...", unless quiet.
  void ShowWarning(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  LocalDateTime Now() override;
  std::string AbbreviatedMonthName(int month) override;

 private:
  std::optional<bool> answerV120_;
  bool quiet_;
};

// Windows-1252 text as the terminal expects it (UTF-8 under a UTF-8 locale).
std::string ToTerminal(const std::string& windows1252);
// Text from the command line or the locale as Windows-1252 bytes.
std::string FromTerminal(const std::string& terminal);

}  // namespace solvane::cli
