/*
 * Supplies the command-line host's clock, month names, messages and the V1.20 answer, and converts
 * text between Windows-1252 and the terminal's encoding. SOURCE_DATE_EPOCH is read once, at
 * construction. When it is usable, every Now() returns that instant in UTC; otherwise Now()
 * returns the local time.
 */
#include "terminal_host.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "platform_locale.h"
#include "windows1252.h"

namespace solvane::cli {
namespace {

// tm_year and tm_mon are shifted by 1900 and 1 so the fields read as the calendar year and a month
// from 1 to 12.
LocalDateTime FromTm(const std::tm& tm, int millisecond) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millisecond};
}

// SOURCE_DATE_EPOCH as seconds since 1970: nothing when unset or empty, an
// error text when it is not a whole number of seconds that a date can hold.
std::optional<std::time_t> SourceDateEpoch(std::string& error) {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long seconds = std::strtoll(text, &end, 10);
  std::tm tm{};
  const auto time = static_cast<std::time_t>(seconds);
  // strtoll would take leading spaces or '+', so the first character after an optional '-' must be
  // a digit: "+5" and " 5" fail, while "-5" passes as a time before 1970. The converted year must
  // also fall in 0 to 9999.
  if (errno != 0 || *end != '\0' || !std::isdigit(static_cast<unsigned char>(text[text[0] == '-'])) ||
      !platform::UtcCalendar(time, tm) || tm.tm_year > 9999 - 1900 || tm.tm_year < -1900) {
    error = "SOURCE_DATE_EPOCH must be a whole number of seconds since 1970, not '" + std::string(text) + "'";
    return std::nullopt;
  }
  return time;
}

}  // namespace

std::string ToTerminal(const std::string& windows1252) {
  return platform::TerminalIsUtf8() ? Windows1252ToUtf8(windows1252) : windows1252;
}

std::string FromTerminal(const std::string& terminal) {
  return platform::TerminalIsUtf8() ? Utf8ToWindows1252Lossy(terminal) : terminal;
}

TerminalHost::TerminalHost(std::optional<bool> answerV120, bool quiet)
    : answerV120_(answerV120), quiet_(quiet), fixedClock_(SourceDateEpoch(clockError_)) {}

void TerminalHost::ShowMessage(const std::string& text) {
  std::cerr << "solvane-cli: " << ToTerminal(text) << '\n';
}

void TerminalHost::ShowWarning(const std::string& text) {
  if (!quiet_) std::cerr << "solvane-cli: warning: " << ToTerminal(text) << '\n';
}

bool TerminalHost::AskYesNo(const std::string&) {
  if (answerV120_) return *answerV120_;
  if (!quiet_) {
    std::cerr << "solvane-cli: the schematic is marked V1.20; answered No to the per-instance "
                 "symbols question (--answer-v120 yes answers Yes)\n";
  }
  return false;
}

LocalDateTime TerminalHost::Now() {
  std::tm tm{};
  // A fixed clock gives UTC and millisecond 0, so every call returns the same instant.
  if (fixedClock_) {
    platform::UtcCalendar(*fixedClock_, tm);
    return FromTm(tm, 0);
  }
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The milliseconds within the current second: 1234567 ms since the epoch gives 567.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  platform::LocalCalendar(seconds, tm);
  return FromTm(tm, static_cast<int>(ms.count()));
}

std::string TerminalHost::AbbreviatedMonthName(int month) {
  if (month < 1 || month > 12) return {};
  return FromTerminal(platform::LocaleMonthAbbreviation(month));
}

}  // namespace solvane::cli
