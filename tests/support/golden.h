#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "output_line_list.h"

namespace solvane::testing {

// Source-tree paths of test data and examples.
std::filesystem::path TestDataPath(const std::string& relative);
std::filesystem::path SourcePath(const std::string& relative);

std::string ReadBytes(const std::filesystem::path& path);
// The lines of a CR LF text (the final CR LF ends the last line).
std::vector<std::string> SplitCrLfLines(const std::string& text);

// Compares two texts line by line and reports the first differing line.
::testing::AssertionResult SameLines(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual);

// Compares every file of `expectedDir` with the file of the same name in
// `actualDir`, byte for byte, and reports a missing file, an unexpected file,
// or the first differing line with its number.
::testing::AssertionResult SameDirectory(const std::filesystem::path& expectedDir,
                                         const std::filesystem::path& actualDir);

// Compares every file in `actualDir` with the file of the same name in
// `expectedDir`, for conversions that write only some of an example's files.
::testing::AssertionResult FilesMatchExpected(const std::filesystem::path& expectedDir,
                                              const std::filesystem::path& actualDir);

// The solvane-cli arguments of an example ("arguments": one per line, empty
// lines skipped).
std::vector<std::string> ReadArguments(const std::filesystem::path& path);

// A fresh, empty temporary directory for one test. Every directory made is
// removed, with all it holds, when the test program has run its tests, so a
// test that stops at a failed assertion leaves nothing behind either.
std::filesystem::path MakeTempDir(const std::string& name);

}  // namespace solvane::testing
