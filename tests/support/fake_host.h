#pragma once

#include <deque>
#include <string>
#include <vector>

#include "conversion_host.h"

namespace solvane::testing {

// A host with a fixed clock, English month names and scripted answers; it
// records every message and question it was shown.
class FakeHost : public ConversionHost {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  LocalDateTime Now() override { return now; }
  std::string AbbreviatedMonthName(int month) override;

  LocalDateTime now{2026, 12, 7, 14, 30, 15, 250};
  std::deque<bool> answers;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
};

}  // namespace solvane::testing
