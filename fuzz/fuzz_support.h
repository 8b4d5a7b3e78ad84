#pragma once

// What every fuzz target shares: a host that answers without a person, and a
// scratch file that receives each input for the code that reads by path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion_host.h"

namespace solvane::fuzz {

// Fixed clock, English months, messages and warnings dropped; the version
// question gets the answer it was built with.
class QuietHost : public ConversionHost {
 public:
  explicit QuietHost(bool answer = false) : answer_(answer) {}
  void ShowMessage(const std::string&) override {}
  void ShowWarning(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return answer_; }
  LocalDateTime Now() override { return {2026, 12, 7, 14, 30, 15, 250}; }
  std::string AbbreviatedMonthName(int month) override;

 private:
  bool answer_;
};

// A file of this process (under /dev/shm when it exists, else the temporary
// directory) rewritten with each input; removed when the process ends.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view suffix);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }
  void Write(const std::uint8_t* data, std::size_t size) const;

 private:
  std::string path_;
};

// A directory of this process for outputs; emptied by each call to Reset.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // The directory with a trailing separator, as the path fields expect it.
  const std::string& path() const { return path_; }
  void Reset() const;

 private:
  std::string path_;
};

}  // namespace solvane::fuzz
