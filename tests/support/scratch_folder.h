#pragma once

#include <filesystem>
#include <string>

namespace solvane::testing {

// The working folder of the programs a test runs, and of a test that names
// inputs relative to it as a user would ("examples/preamp/preamp.pcb"): a
// temporary folder solvane-test-<pid>-work holding links to the source
// tree's examples/ and tests/data/, made on first use and removed when the
// test program ends. Nothing a test does lands in the source tree or in the
// folder the test was started in.
const std::string& ScratchWorkingDir();

// Makes ScratchWorkingDir() the working folder of the test for its lifetime,
// for a conversion given input paths relative to it.
class InScratchFolder {
 public:
  InScratchFolder();
  ~InScratchFolder();
  InScratchFolder(const InScratchFolder&) = delete;
  InScratchFolder& operator=(const InScratchFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace solvane::testing
