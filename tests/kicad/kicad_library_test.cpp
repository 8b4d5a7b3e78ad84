// The project's footprint library as KiCad itself reads it: each case
// converts a Tango PCB, writes the board with library ids, the .pretty
// library and the fp-lib-table into one folder, and has KiCad's pcbnew module
// load every footprint of the board from the library (check_kicad_pcb.py
// --library) and compare it with the board's.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "conversion.h"
#include "fake_host.h"
#include "golden.h"
#include "kicad_footprint_library.h"
#include "kicad_pcb_writer.h"
#include "kicad_project_files.h"
#include "process.h"
#include "centred_generated_pcb.h"
#include "tango_generator.h"
#include "windows1252.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kNoPcbnew = 77;

// A board whose references need every naming rule: names that differ only in
// case (also in a Windows-1252 letter), a name a later one takes with a
// suffix, a ":" and a "/", a Windows device name, a leading ".", a free pad
// whose "FP1" a component already has in another case.
const char* const kTrickyReferencesPcb =
    ";Tango-PCB\n"
    "Board 0 0 10000 8000\n"
    "Comp \"R1\" \"RES\" \"10k\" \"\" \"\" 1000 2000 0 0 0 0 1 0\n"
    "Comp \"r1\" \"RES\" \"1k\" \"\" \"\" 2000 2000 0 0 0 0 2 0\n"
    "Comp \"R1_2\" \"RES\" \"\" \"\" \"\" 3000 2000 0 0 0 0 3 0\n"
    "Comp \"A:B\" \"X\" \"\" \"\" \"\" 4000 2000 0 0 0 0 4 0\n"
    "Comp \"con\" \"X\" \"\" \"\" \"\" 5000 2000 0 0 0 0 5 0\n"
    "Comp \".x/y\" \"X\" \"\" \"\" \"\" 6000 2000 0 0 0 0 6 0\n"
    "Comp \"fp1\" \"X\" \"\" \"\" \"\" 7000 2000 0 0 0 0 7 0\n"
    "Comp \"\xE9\" \"X\" \"\" \"\" \"\" 8000 2000 0 0 0 0 8 0\n"
    "Comp \"\xC9\" \"X\" \"\" \"\" \"\" 9000 2000 0 0 0 0 9 0\n"
    "Pad RD 60 60 30 TOP THRU \"1\" 900 2000 1 1\n"
    "Pad SQ 60 60 30 TOP THRU \"2\" 1100 2000 2 1\n"
    "Pad RR 60 80 35 TOP THRU \"1\" 2000 2000 1 2\n"
    "Pad SQ 40 20 0 TOP SMD \"1\" 3000 2000 2 3\n"
    "Pad OV 50 70 30 TOP THRU \"1\" 4000 2000 2 4\n"
    "Pad MH 125 125 125 ALL THRU \"M\" 5000 2000 0 5\n"
    "Pad RD 60 60 30 TOP THRU \"1\" 6000 2000 1 6\n"
    "Pad RD 60 60 30 TOP THRU \"1\" 7000 2000 1 7\n"
    "Pad RD 60 60 30 TOP THRU \"1\" 8000 2000 1 8\n"
    "Pad RD 60 60 30 TOP THRU \"1\" 9000 2000 1 9\n"
    "Line 10 8 1800 1900 2200 1900 0 0 2\n"
    "Pad RD 70 70 40 TOP THRU \"TP\" 5000 5000 3 0\n";

struct LibraryCase {
  const char* name;
  std::string pcbText;      // the Tango PCB input
  std::string libraryName;  // KicadPcbOptions::libraryName, UTF-8
  std::string nickname;     // what the tables and the library ids call it (UTF-8)
  std::map<std::string, std::string> itemNames = {};  // reference -> item name (UTF-8), where checked
};

void PrintTo(const LibraryCase& c, std::ostream* out) { *out << c.name; }

std::vector<LibraryCase> Cases() {
  std::vector<LibraryCase> cases;
  cases.push_back({"preamp", ReadBytes(SourcePath("examples/preamp/preamp.pcb")), "preamp", "preamp",
                   {{"R1", "R1"}, {"U1", "U1"}, {"FP1", "FP1"}}});
  cases.push_back({"flatboard", ReadBytes(SourcePath("examples/flatboard/flatboard.pcb")), "flat:board",
                   "flat_board"});
  cases.push_back({"generated", CentredGeneratedPcb(3, 150'000), "Gera\xC3\xA7\xC3\xA3o 1", "Gera\xC3\xA7\xC3\xA3o 1"});
  cases.push_back({"tricky_references", kTrickyReferencesPcb, "refs", "refs",
                   {{"R1", "R1"},
                    {"r1", "r1_3"},
                    {"R1_2", "R1_2"},
                    {"A:B", "A_B"},
                    {"con", "con_"},
                    {".x/y", "_x_y"},
                    {"fp1", "fp1"},
                    {"FP1", "FP1_2"},
                    {"\xC3\xA9", "\xC3\xA9"},
                    {"\xC3\x89", "\xC3\x89_2"}}});
  return cases;
}

using Fields = std::vector<std::string>;

std::vector<Fields> ReportLines(const std::string& text, const std::string& kind) {
  std::vector<Fields> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    Fields fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    if (fields.front() != kind) continue;
    fields.erase(fields.begin());
    rows.push_back(fields);
  }
  return rows;
}

class KicadLibraryTest : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(KicadLibraryTest, EveryFootprintOfTheBoardLoadsFromTheLibraryAsTheBoardPlacesIt) {
  const LibraryCase& c = GetParam();
  const fs::path dir = MakeTempDir(std::string("kicad-library-") + c.name);
  const fs::path input = dir / "board.pcb";
  std::ofstream(input, std::ios::binary) << c.pcbText;

  FakeHost host;
  Conversion conversion(host);
  ConversionInputs& inputs = conversion.inputs();
  inputs.pcbFile = input.string();
  inputs.pcbName = "board.brd";
  inputs.pcbDirectory = dir.string() + "/";
  inputs.writeKicadPcb = true;
  conversion.Convert();
  const pcb::BoardRecords& records = conversion.result().board.records;
  ASSERT_TRUE(records.keepsBoardItems());

  pcb::KicadPcbOptions options;
  options.title = "board";
  options.libraryName = c.libraryName;
  ASSERT_EQ(kicad::LibraryNickname(c.libraryName), c.nickname);
  const fs::path board = dir / "board.kicad_pcb";
  std::ofstream(board, std::ios::binary) << pcb::WriteKicadPcb(records, options);
  std::ofstream(dir / "fp-lib-table", std::ios::binary) << kicad::WriteFootprintLibraryTable(c.libraryName);
  const fs::path pretty = dir / (c.nickname + ".pretty");
  fs::create_directory(pretty);
  const std::vector<kicad::LibraryFootprint> library = kicad::WriteKicadFootprintLibrary(records, options);
  ASSERT_EQ(library.size(), records.modules().size() + records.freePads().size());
  std::map<std::string, std::string> itemNames;  // reference -> item name, UTF-8
  for (const kicad::LibraryFootprint& item : library) {
    std::ofstream(pretty / (Windows1252ToUtf8(item.name) + ".kicad_mod"), std::ios::binary) << item.text;
    itemNames.emplace(Windows1252ToUtf8(item.reference), Windows1252ToUtf8(item.name));
  }
  // One file per footprint, whatever the file system's view of case.
  std::set<std::string> folded;
  for (const kicad::LibraryFootprint& item : library) folded.insert(FoldCase(item.name));
  EXPECT_EQ(folded.size(), library.size());
  for (const auto& [reference, name] : c.itemNames) EXPECT_EQ(itemNames[reference], name) << reference;

  const ProcessResult loaded = RunProcess(SOLVANE_KICAD_PYTHON, {SOLVANE_KICAD_CHECK_SCRIPT, "--library", board.string()},
                                          dir.string(), {"PYTHONIOENCODING=utf-8"});
  if (loaded.exitCode == kNoPcbnew || (loaded.exitCode != 0 && !fs::exists(SOLVANE_KICAD_PYTHON))) {
    GTEST_SKIP() << "KiCad's pcbnew Python module is not installed; the library was written but not loaded: "
                 << loaded.err;
  }
  ASSERT_EQ(loaded.exitCode, 0) << loaded.err;

  const std::vector<Fields> tables = ReportLines(loaded.out, "library_table");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].at(0), c.nickname);
  EXPECT_EQ(tables[0].at(1), "${KIPRJMOD}/" + c.nickname + ".pretty");
  for (const Fields& fault : ReportLines(loaded.out, "library_fault")) {
    ADD_FAILURE() << fault.at(0) << ": " << fault.at(1);
  }
  // Every footprint of the board, by its reference, names its own library item.
  const std::vector<Fields> footprints = ReportLines(loaded.out, "library_footprint");
  ASSERT_EQ(footprints.size(), library.size());
  for (std::size_t i = 0; i < library.size(); ++i) {
    const Fields expected{Windows1252ToUtf8(library[i].reference), c.nickname, Windows1252ToUtf8(library[i].name)};
    EXPECT_EQ(Fields(footprints[i].begin(), footprints[i].begin() + 3), expected) << "footprint " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, KicadLibraryTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solvane::testing
