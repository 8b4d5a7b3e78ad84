// Texts on lines longer than KiCad 6 reads are cut; every other byte stays.
#include "kicad_line_limit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace solvane::kicad {
namespace {

std::vector<std::size_t> LineLengths(const std::string& text) {
  std::vector<std::size_t> lengths;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) lengths.push_back(line.size());
  return lengths;
}

TEST(KicadLineLimit, TextsOnLinesKicadCannotReadAreCutAtACharacter) {
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  std::string euros;
  for (int i = 0; i < 400'000; ++i) euros += euro;
  constexpr std::size_t kCut = kKicadTextCutBytes;
  struct Case {
    const char* name;
    std::string line;          // one line of the file, between two that fit
    std::size_t cut;           // texts cut
    std::size_t bytesRemoved;  // from the line
    std::string startsWith;    // the line after the cut
  } const cases[] = {
      {"a line that fits", "  (fp_text value \"" + std::string(900'000, 'v') + "\" (at 0 0))", 0, 0,
       "  (fp_text value \"vvv"},
      {"one long text", "  (fp_text value \"" + std::string(1'200'000, 'v') + "\" (at 0 0))", 1, 1'200'000 - kCut,
       "  (fp_text value \"vvv"},
      {"a cut between characters, not inside one", "  (fp_text value \"v" + euros + "\" (at 0 0))", 1,
       1'200'000 - (kCut - 1) / 3 * 3, "  (fp_text value \"v\xE2\x82\xAC"},
      {"a cut before an escape, not inside it",
       "  (fp_text value \"" + std::string(kCut - 1, 'v') + std::string(1'000'000, '\\') + "\" (at 0 0))", 1,
       1'000'000, "  (fp_text value \"vvv"},
      {"three long texts on one line",
       "      (reference \"" + std::string(400'000, 'r') + "\") (unit 1) (value \"" + std::string(400'000, 'v') +
           "\") (footprint \"" + std::string(400'000, 'f') + "\")",
       3, 3 * (400'000 - kCut), "      (reference \"rrr"},
      {"short texts beside a long one stay", "(a \"short\" \"" + std::string(1'000'000, 'x') + "\")", 1,
       1'000'000 - kCut, "(a \"short\" \"xx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "(kicad_pcb\n" + c.line + "\n)\n";
    EXPECT_EQ(CutTextsKicadCannotRead(text), c.cut);
    const std::vector<std::size_t> lengths = LineLengths(text);
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_EQ(lengths[1], c.line.size() - c.bytesRemoved);
    EXPECT_LE(lengths[1], kKicadMaxLineBytes);
    EXPECT_TRUE(text.starts_with("(kicad_pcb\n" + c.startsWith)) << text.substr(0, 40);
    EXPECT_TRUE(text.ends_with(c.line.substr(c.line.size() - 3) + "\n)\n"));
  }
}

// Many texts just below the cut length still make a line too long: they are
// cut shorter until it fits.
TEST(KicadLineLimit, ALineOfManyTextsIsCutUntilItFits) {
  std::string line = "(many";
  for (int i = 0; i < 20; ++i) line += " \"" + std::string(kKicadTextCutBytes - 10, 't') + "\"";
  line += ")";
  std::string text = line + "\n";
  EXPECT_EQ(CutTextsKicadCannotRead(text), 20u);
  EXPECT_LE(LineLengths(text)[0], kKicadMaxLineBytes);
}

}  // namespace
}  // namespace solvane::kicad
