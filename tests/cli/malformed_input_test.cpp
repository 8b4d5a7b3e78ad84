// solvane-cli on damaged and hostile inputs. Every case ends with the message
// the converters define for it (or, where they define none, one that names
// the file and the line), a trustworthy exit code, and no output file unless
// the conversion succeeded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "golden.h"
#include "process.h"
#include "scratch_folder.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

// The kind picks the command-line option and the input extension, .s01 or .pcb.
enum class Input { Schematic, Pcb };

// Convert fills all three fields from a single run.
struct Outcome {
  int exitCode = -1;
  std::string err;
  std::vector<std::string> written;  // file names in the output directory
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sorting makes the list independent of directory iteration order, so it compares equal to
// kSchematicFiles and kPcbFiles.
std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Converts `input` (already on disk) into a fresh output directory.
Outcome Convert(Input kind, const fs::path& input, const fs::path& out,
                const std::vector<std::string>& environmentChanges = {}) {
  // The folder is created first, so FileNames can list it even when the run writes nothing.
  fs::create_directories(out);
  // With --quiet, stderr carries only errors, which lets the accepted cases require it to be
  // empty.
  const auto result = RunProcess(SOLVANE_CLI_PATH,
                                 {kind == Input::Schematic ? "--schematic" : "--pcb", input.string(),
                                  "--output-dir", out.string(), "--quiet"},
                                 ScratchWorkingDir(), CliEnvironment(environmentChanges));
  return {result.exitCode, result.err, FileNames(out)};
}

class MalformedInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir(std::string("malformed-") +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // Every input and output folder lives under dir_, so this one removal clears them all.
  void TearDown() override { fs::remove_all(dir_); }

  Outcome ConvertBytes(Input kind, const std::string& name, const std::string& bytes,
                       const std::vector<std::string>& environmentChanges = {}) {
    // The extension matches the path that the expected error place is built from.
    const fs::path input = dir_ / (name + (kind == Input::Schematic ? ".s01" : ".pcb"));
    WriteFile(input, bytes);
    // Each name gets its own out-<name> folder next to its input.
    return Convert(kind, input, dir_ / ("out-" + name), environmentChanges);
  }

  fs::path dir_;
};

const std::string kSchematicStart = ";Tango-Schematic\r\nSize 0 0 16000 11000\r\n";
const std::string kPcbStart = ";Tango-PCB\r\nBoard 0 0 10000 8000\r\n";

// These are the complete output sets, in sorted order to match FileNames.
const std::vector<std::string> kSchematicFiles = {"in.lib", "in.pro", "in.sch"};
const std::vector<std::string> kPcbFiles = {"in.brd", "in.cmp", "in.mod", "in.net"};

struct Case {
  const char* name;
  Input kind;
  std::string bytes;
  // A refused input: the message on stderr and, when given, the line it names.
  // An accepted one: exit 0 and every output file.
  std::optional<std::string> error;
  // The line is read only for refused inputs; accepted cases leave it at 0.
  int line = 0;
};

TEST_F(MalformedInputTest, EachDamageEndsWithItsMessageAndNothingHalfWritten) {
  // This holds every byte from 128 to 255 once, in ascending order.
  const std::string highBytes = [] {
    std::string bytes;
    for (int b = 128; b <= 255; ++b) bytes += static_cast<char>(b);
    return bytes;
  }();
  const Case cases[] = {
      {"number beyond 32 bits", Input::Schematic, kSchematicStart + "Wire 10 20 99999999999 40\r\n",
       "'99999999999' is not a valid integer value", 3},
      {"one past the largest 32-bit number", Input::Pcb, kPcbStart + "Via 60 0 2147483648 2000 0 0 0\r\n",
       "'2147483648' is not a valid integer value", 3},
      {"exponent where an integer belongs", Input::Pcb, kPcbStart + "Via 60 0 1E3 2000 0 0 0\r\n",
       "'1E3' is not a valid integer value", 3},
      {"decimal as the last field", Input::Schematic, kSchematicStart + "Wire 10 20 30 2.5\r\n",
       "'' is not a valid integer value", 3},
      {"decimal passed over for the next integer", Input::Schematic,
       kSchematicStart + "Wire 2.5 10 20 30 40\r\n", std::nullopt},
      {"minus signs are tokens of their own", Input::Pcb,
       kPcbStart + "Line 10 0 -1800 -2400 2200 2400 0 0 0\r\n", std::nullopt},
      {"a lone minus where the last field belongs", Input::Pcb, kPcbStart + "Via 60 0 1000 -\r\n",
       "'' is not a valid integer value", 3},
      {"NUL byte inside a record", Input::Schematic,
       kSchematicStart + "Wire 10 20" + std::string(1, '\0') + " 30 40\r\n", "'' is not a valid integer value",
       3},
      {"NUL byte between records ends the scan", Input::Pcb,
       kPcbStart + std::string(1, '\0') + "Via 60 0 1E3 2000\r\n", std::nullopt},
      {"bytes 128-255 as the whole body", Input::Schematic, kSchematicStart + highBytes + "\r\n", std::nullopt},
      {"bytes 128-255 inside a number", Input::Pcb, kPcbStart + "Via 60 0 10\xB0" "00 2000\r\n", std::nullopt},
      {"string left open at the line end", Input::Schematic,
       kSchematicStart + "Text \"never closed\r\n100 200\r\n", std::nullopt},
      {"string left open at the end of the file", Input::Schematic, kSchematicStart + "Text 100 200 \"open",
       "'' is not a valid integer value", 3},
      {"comment left open swallows the rest", Input::Schematic,
       kSchematicStart + "(* open comment\r\nWire 1E3 2 3 4\r\n", "file ends inside the comment begun at line 3", 4},
      {"comment left open in a board", Input::Pcb, kPcbStart + "Via 60 0 1000 2000 0 0 0 (* to the end\r\n",
       "file ends inside the comment begun at line 3", 3},
      {"huge point count without points (symbol)", Input::Schematic,
       kSchematicStart + "Part 4000 6000 0 0 0 0 0 0 1 0 0 0 0 1\r\nPoly 2000000000 0\r\nPartend\r\n",
       "'' is not a valid integer value", 5},
      {"huge vertex count without vertices (board)", Input::Pcb,
       kPcbStart + "Poly 1 2147483647 0 0 0\r\n", "'' is not a valid integer value", 3},
      {"Part body without Partend", Input::Schematic,
       kSchematicStart + "Part 4000 6000 0 0 0 0 0 0 1 0 0 0 0 1\r\n"
                         "Attr \"TYPE\" \"LM358\" 4100 5900 0 0 0\r\nLine 3800 5700 3800 6300 1\r\n",
       "file ends inside the Part begun at line 3", 5},
      {"track on layer 33", Input::Pcb, kPcbStart + "Line 10 33 1800 2400 2200 2400 0 0 0\r\n",
       "List index out of bounds (33)", 3},
      {"polygon on layer 200", Input::Pcb, kPcbStart + "Poly 200 3 0 0 0 Pnt 0 0 Pnt 10 0 Pnt 10 10\r\n",
       "List index out of bounds (200)", 3},
      {"layer beyond 32 bits", Input::Pcb, kPcbStart + "TR 10 4294967296 1800 2400 2200 2400 0 0 0\r\n",
       "'4294967296' is not a valid integer value", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case uses the base name in, so its output is always out-in, which is removed at the
    // end of each pass.
    const Outcome outcome = ConvertBytes(c.kind, "in", c.bytes);
    if (!c.error) {
      EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
      EXPECT_EQ(outcome.err, "");
      // An accepted input must give the full file set and a silent stderr.
      EXPECT_EQ(outcome.written, c.kind == Input::Schematic ? kSchematicFiles : kPcbFiles);
    } else {
      EXPECT_EQ(outcome.exitCode, 1);
      // The place is written as path:line: before the message text.
      const std::string place = (dir_ / (c.kind == Input::Schematic ? "in.s01" : "in.pcb")).string() + ":" +
                                std::to_string(c.line) + ": ";
      // The search includes the solvane-cli prefix and the trailing newline, so the message must
      // appear exactly as a whole, not just as part of a longer line.
      EXPECT_NE(outcome.err.find("solvane-cli: " + place + *c.error + "\n"), std::string::npos) << outcome.err;
      EXPECT_TRUE(outcome.written.empty()) << "no file after a refused input";
    }
    fs::remove_all(dir_ / "out-in");
  }
}

// A file that is not the Tango export asked for stops the run with the
// unknown-format message, and nothing is written. The message reaches a
// UTF-8 terminal as UTF-8, any other as its Windows-1252 bytes.
TEST_F(MalformedInputTest, UnrecognisedFilesAreRefusedAndWriteNothing) {
  const std::string schematic = ";Tango-Schematic\r\nSize 0 0 16000 11000\r\n";
  const std::string pcb = ";Tango-PCB\r\nBoard 0 0 10000 8000\r\n";
  const struct {
    const char* name;
    Input kind;
    std::string bytes;
  } cases[] = {
      {"empty schematic", Input::Schematic, ""},
      {"empty board", Input::Pcb, ""},
      {"binary", Input::Schematic, std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10)},
      {"UTF-16", Input::Schematic, std::string(";\0T\0a\0n\0g\0o\0-\0S\0c\0h\0", 18)},
      {"byte order mark before the header", Input::Pcb, "\xEF\xBB\xBF" + pcb},
      {"a board given as the schematic", Input::Schematic, pcb},
      {"a schematic given as the board", Input::Pcb, schematic},
  };
  // Each of the seven inputs runs once under each locale, passed as an environment change, so both
  // encodings are checked for every case.
  const struct {
    const char* locale;
    std::string message;
  } terminals[] = {
      {"LC_ALL=C", ": Aten\xE7\xE3o: arquivo em formato desconhecido\n"},
      {"LC_ALL=C.UTF-8", ": Aten\xC3\xA7\xC3\xA3o: arquivo em formato desconhecido\n"},
  };
  for (const auto& terminal : terminals) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(terminal.locale) + ", " + c.name);
      const Outcome outcome = ConvertBytes(c.kind, "in", c.bytes, {terminal.locale});
      EXPECT_EQ(outcome.exitCode, 1);
      EXPECT_NE(outcome.err.find(terminal.message), std::string::npos) << outcome.err;
      EXPECT_TRUE(outcome.written.empty());
      // Removing out-in makes the next written list start from an empty folder.
      fs::remove_all(dir_ / "out-in");
    }
  }
}

// Blanks and fields are found by kind, so symbol bytes (128-255) between every
// two fields of a real schematic change nothing in what it converts to.
TEST_F(MalformedInputTest, HighBytesBetweenEveryFieldConvertLikeTheOriginal) {
  // Noise is added to a real example, so its stored expected outputs serve as the reference.
  const std::string original = ReadBytes(SourcePath("examples/amplifier/amplifier.s01"));
  std::string noisy;
  // quote holds the quote character of the open string, or 0, so blanks inside strings keep their
  // text.
  char quote = 0;
  int next = 128;
  for (const char c : original) {
    // A quote opens a string only outside one, and only the same character closes it, so an
    // apostrophe inside "..." is plain text.
    if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
    } else if (c == quote) {
      quote = 0;
    }
    // Each blank outside quotes gets a second blank with a high byte between them; "Wire 1"
    // becomes "Wire", a blank, byte 128, a blank, then "1".
    if (c == ' ' && quote == 0) {
      noisy += ' ';
      noisy += static_cast<char>(next);
      // The byte wraps back to 128 after 255.
      next = next == 255 ? 128 : next + 1;
    }
    noisy += c;
  }
  const fs::path input = dir_ / "amplifier.s01";
  WriteFile(input, noisy);
  // The file keeps the example's name, so the outputs are named like the expected ones.
  const Outcome outcome = Convert(Input::Schematic, input, dir_ / "out");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const fs::path expected = SourcePath("examples/amplifier/expected");
  EXPECT_EQ(ReadBytes(dir_ / "out" / "amplifier.lib"), ReadBytes(expected / "amplifier.lib"));
  EXPECT_EQ(ReadBytes(dir_ / "out" / "amplifier.pro"), ReadBytes(expected / "amplifier.pro"));
  // The schematic names its input file; every other line is the same.
  std::vector<std::string> actual = SplitCrLfLines(ReadBytes(dir_ / "out" / "amplifier.sch"));
  std::vector<std::string> wanted = SplitCrLfLines(ReadBytes(expected / "amplifier.sch"));
  for (auto* lines : {&actual, &wanted}) {
    // Both lists drop the line in the same way, so the comparison sees only the lines meant to
    // match.
    std::erase_if(*lines, [](const std::string& line) { return line.starts_with("Comment3 "); });
  }
  EXPECT_TRUE(SameLines(wanted, actual));
}

// Random bytes behind a valid header: either a conversion or the integer
// message with the file and line, never a crash, and never a partial save.
TEST_F(MalformedInputTest, BinaryNoiseIsConvertedOrRefusedCleanly) {
  // The fixed seed makes every run feed the same bytes, so a failure repeats.
  std::mt19937 random(20261207);
  for (int round = 0; round < 6; ++round) {
    for (const Input kind : {Input::Schematic, Input::Pcb}) {
      std::string bytes = kind == Input::Schematic ? kSchematicStart : kPcbStart;
      // 16384 bytes of any value follow the header, NUL included, and by the lexer's rules a NUL
      // ends the scan wherever it falls.
      for (int i = 0; i < 16384; ++i) bytes += static_cast<char>(random() & 0xFF);
      const std::string name = (kind == Input::Schematic ? "sch-noise" : "pcb-noise") + std::to_string(round);
      // Each round and kind has its own name, so inputs and out-<name> folders never collide while
      // dir_ stays until TearDown.
      const Outcome outcome = ConvertBytes(kind, name, bytes);
      SCOPED_TRACE(name);
      if (outcome.exitCode == 0) {
        // A success must give the complete set: three files for a schematic and four for a board.
        EXPECT_EQ(outcome.written.size(), kind == Input::Schematic ? 3u : 4u);
        continue;
      }
      EXPECT_EQ(outcome.exitCode, 1);
      EXPECT_NE(outcome.err.find((dir_ / name).string()), std::string::npos) << outcome.err;
      // Only the two messages defined for damaged fields are allowed; any other failure text fails
      // the test.
      const bool defined = outcome.err.find("is not a valid integer value") != std::string::npos ||
                           outcome.err.find("List index out of bounds (") != std::string::npos;
      EXPECT_TRUE(defined) << outcome.err;
      EXPECT_TRUE(outcome.written.empty());
    }
  }
}

// The first record of each kind in the examples cut off after each of its
// fields, with the file ending there: a conversion, or a refusal that names
// the last line and says that the file ended too soon.
TEST_F(MalformedInputTest, RecordsTruncatedAtEveryField) {
  struct Example {
    Input kind;
    const char* path;
  };
  for (const Example& example : {Example{Input::Schematic, "examples/amplifier/amplifier.s01"},
                                 Example{Input::Pcb, "examples/preamp/preamp.pcb"}}) {
    const std::string text = ReadBytes(SourcePath(example.path));
    int line = 1;
    std::size_t cuts = 0;
    std::set<std::string> seenKeywords;
    bool firstOfItsKind = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text[at] == '\n') {
        ++line;
        // The keyword runs from just after the \n to the next blank or \r.
        const std::size_t wordEnd = text.find_first_of(" \r", at + 1);
        // insert(...).second is true only the first time a keyword appears, so only the first
        // record of each kind is cut.
        firstOfItsKind = line > 2 && seenKeywords.insert(text.substr(at + 1, wordEnd - at - 1)).second;
      }
      // Cut after each field: before each blank or line end that follows a field.
      const bool fieldEnds = (text[at] == ' ' || text[at] == '\r') && at > 0 && text[at - 1] != ' ' &&
                             text[at - 1] != '\n';
      if (!fieldEnds || !firstOfItsKind) continue;
      ++cuts;
      const std::string name = "cut" + std::to_string(cuts);
      // substr(0, at) leaves out the blank or \r itself, so the file ends right after the field
      // with no line end.
      const Outcome outcome = ConvertBytes(example.kind, name, text.substr(0, at));
      SCOPED_TRACE(std::string(example.path) + " cut at byte " + std::to_string(at));
      if (outcome.exitCode == 0) {
        EXPECT_EQ(outcome.written.size(), example.kind == Input::Schematic ? 3u : 4u);
      } else {
        EXPECT_EQ(outcome.exitCode, 1);
        const std::string input = (dir_ / name).string() + (example.kind == Input::Schematic ? ".s01" : ".pcb");
        // The cut line is the file's last line, and the refusal must name it.
        const std::string place = "solvane-cli: " + input + ":" + std::to_string(line) + ": ";
        // Either the number a field expected ran out (quoted as ''), or a construct such as a Part
        // or a comment was still open.
        EXPECT_TRUE(outcome.err.find(place + "'' is not a valid integer value\n") != std::string::npos ||
                    outcome.err.find(place + "file ends inside ") != std::string::npos)
            << outcome.err;
        EXPECT_TRUE(outcome.written.empty());
      }
      fs::remove_all(dir_ / ("out-" + name));
      // The input and its output folder are removed at once, since each example can give many
      // cuts.
      fs::remove(dir_ / (name + (example.kind == Input::Schematic ? ".s01" : ".pcb")));
    }
    // Each example must offer at least one field to cut.
    EXPECT_GT(cuts, 0u) << example.path;
  }
}

// A file beyond 2 GiB is refused from its size, before anything is read.
TEST_F(MalformedInputTest, AThreeGigabyteFileIsRefusedUnread) {
  const fs::path input = dir_ / "huge.s01";
  WriteFile(input, "");
  // 3ull << 30 bytes is 3 GiB, above the 2 GiB limit the message names.
  fs::resize_file(input, 3ull << 30);  // sparse: no disk space used
  const Outcome outcome = Convert(Input::Schematic, input, dir_ / "out");
  EXPECT_EQ(outcome.exitCode, 1);
  // The message quotes the input path exactly as it was passed on the command line.
  EXPECT_NE(outcome.err.find("Cannot open file \"" + input.string() + "\". The file is larger than 2 GiB."),
            std::string::npos)
      << outcome.err;
  // As with every other refused input, no file is written.
  EXPECT_TRUE(outcome.written.empty());
}

}  // namespace
}  // namespace solvane::testing
