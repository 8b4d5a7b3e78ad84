#pragma once

#include <deque>
#include <string>
#include <vector>

#include "conversion_host.h"

namespace solvane::testing {

// A host with a fixed clock, English month names and scripted answers; it
// records every message, warning and question it was shown.
class FakeHost : public ConversionHost {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowWarning(const std::string& text) override { warnings.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  LocalDateTime Now() override {
    if (clock.empty()) return now;
    const LocalDateTime next = clock.front();
    clock.pop_front();
    return next;
  }
  std::string AbbreviatedMonthName(int month) override;

  LocalDateTime now{2026, 12, 7, 14, 30, 15, 250};
  // Successive answers of Now() before it falls back to `now`.
  std::deque<LocalDateTime> clock;
  std::deque<bool> answers;
  std::vector<std::string> messages;
  std::vector<std::string> warnings;
  std::vector<std::string> questions;
};

}  // namespace solvane::testing
