// The .kicad_pcb board as KiCad itself reads it: each case converts a Tango
// PCB, saves with the current-format board switched on, loads the file with
// KiCad's pcbnew module and compares what KiCad found with the conversion's
// records and statistics.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "conversion.h"
#include "coordinate_map.h"
#include "fake_host.h"
#include "golden.h"
#include "board_net_names.h"
#include "board_page.h"
#include "board_layers.h"
#include "kicad_line_limit.h"
#include "kicad_pcb_writer.h"
#include "pad_codes.h"
#include "sexpr_writer.h"
#include "process.h"
#include "centred_generated_pcb.h"
#include "tango_generator.h"
#include "windows1252.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;
constexpr std::int64_t kNanometresPerBoardUnit = kicad::kNanometresPerUnit<BoardUnit>;

constexpr int kNoPcbnew = 77;

using Fields = std::vector<std::string>;

// The script's report: one tab-separated line per item, grouped by its first field.
struct KicadReport {
  std::vector<Fields> footprints, pads, footprintLines, nets, tracks, vias, drawings;
  std::vector<Fields> trackNets, viaNets, drc;
  int copperLayers = 0;
};

KicadReport ParseReport(const std::string& text) {
  KicadReport report;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    Fields fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    const std::string kind = fields.front();
    fields.erase(fields.begin());
    if (kind == "footprint") report.footprints.push_back(fields);
    if (kind == "pad") report.pads.push_back(fields);
    if (kind == "fp_line") report.footprintLines.push_back(fields);
    if (kind == "net") report.nets.push_back(fields);
    if (kind == "track") report.tracks.push_back(fields);
    if (kind == "via") report.vias.push_back(fields);
    if (kind == "drawing") report.drawings.push_back(fields);
    if (kind == "track_net") report.trackNets.push_back(fields);
    if (kind == "via_net") report.viaNets.push_back(fields);
    if (kind == "drc") report.drc.push_back(fields);
    if (kind == "copper_layers") report.copperLayers = std::stoi(fields.at(0));
  }
  return report;
}

// KiCad 6's Python module names layers by their display names; the file uses
// the canonical ones. The pairs are those of a KiCad 6 board's layer list.
std::string DisplayName(std::int32_t legacyLayer) {
  static const std::pair<std::string_view, std::string_view> kRenamed[] = {
      {"B.Adhes", "B.Adhesive"},     {"F.Adhes", "F.Adhesive"},     {"B.SilkS", "B.Silkscreen"},
      {"F.SilkS", "F.Silkscreen"},   {"Dwgs.User", "User.Drawings"}, {"Cmts.User", "User.Comments"},
      {"Eco1.User", "User.Eco1"},    {"Eco2.User", "User.Eco2"},
  };
  const std::string_view name = layout::KicadLayerNameOf(legacyLayer);
  for (const auto& [canonical, display] : kRenamed) {
    if (canonical == name) return std::string(display);
  }
  return std::string(name);
}

std::string Nanometres(std::int64_t boardUnits) { return std::to_string(boardUnits * kNanometresPerBoardUnit); }

// The Pad records of a Tango PCB text: lines whose first word is "Pad", in any case.
std::size_t PadRecordCount(const std::string& pcbText) {
  std::size_t count = 0;
  std::istringstream lines(pcbText);
  for (std::string line; std::getline(lines, line);) {
    std::string word = line.substr(0, line.find(' '));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    if (word == "pad") ++count;
  }
  return count;
}

struct BoardCase {
  const char* name;
  std::string pcbText;  // the Tango PCB input
  bool noReferenceNames = false;
  bool noValues = false;
  std::vector<std::pair<int, int>> layers = {};  // Tango layer -> legacy KiCad layer
  std::optional<int> ignoredLayer = std::nullopt;
  std::optional<int> polygonLayer = std::nullopt;
  // The nets the tracks on copper and the vias carry, in file order ("" for
  // none); left empty, only KiCad's own connectivity decides.
  std::vector<std::string> trackNets = {};
  std::vector<std::string> viaNets = {};
};

void PrintTo(const BoardCase& c, std::ostream* out) { *out << c.name; }

std::vector<BoardCase> Cases() {
  const std::string preamp = ReadBytes(SourcePath("examples/preamp/preamp.pcb"));
  std::vector<BoardCase> cases;
  // The B.Cu track runs from R1.1 (net 1, VCC) across R1.2 to C1.1 (net 3,
  // OUT): no net. The F.Cu track leaves R1.2 (OUT) and ends in nothing; both
  // vias stand alone. The nets are named by the Net records.
  cases.push_back({"preamp", preamp, false, false, {}, std::nullopt, std::nullopt, {"", "OUT"}, {"", ""}});
  cases.push_back({"preamp_texts_hidden", preamp, true, true});
  // Tango layer 9 unmapped (-1), the outline on the board edge, layer 8 ignored.
  cases.push_back({"preamp_layer_options", preamp, false, true, {{9, -1}, {1, 24}}, 8, 17});
  // No Comp record: every pad is a free pad, every drawing line a graphic line.
  // The B.Cu track leaves pad 2 (net 3, SENSE) and ends on an SMD pad of the
  // other side; the F.Cu track, with the via on it, joins nets 2 and 3: no net.
  cases.push_back({"flatboard", ReadBytes(SourcePath("examples/flatboard/flatboard.pcb")), false, false, {},
                   std::nullopt, std::nullopt, {"SENSE", ""}, {""}});
  cases.push_back({"generated", CentredGeneratedPcb(1, 150'000)});
  // Tango layers 3 to 7 go to inner copper layers: the generated board also
  // gets layer 20 on In14.Cu and layer 12 unmapped.
  cases.push_back({"generated_many_layers", CentredGeneratedPcb(7, 120'000), true, false, {{20, 14}, {12, -1}}});
  return cases;
}

// Whether the Tango file puts something at `end` of a copper track on
// `layer`, as the records hold it: a pad's box (drilled pads on every copper
// layer, SMD pads, TOP in these files, on F.Cu), a via's circle, or another
// copper track on that layer within half its width.
bool EndLandsOnSomething(const pcb::BoardRecords& records, const Extent& extent, const pcb::BoardLine& track,
                         BoardPoint end) {
  const double x = end.x.value;
  const double y = end.y.value;
  const auto inBox = [&](double cx, double cy, double sizeX, double sizeY, pcb::PadAttribute attribute) {
    if (attribute == pcb::PadAttribute::Smd && track.kicadLayer != 15) return false;
    return std::abs(x - cx) * 2 <= sizeX && std::abs(y - cy) * 2 <= sizeY;
  };
  for (const pcb::BoardModule& module : records.modules()) {
    for (const pcb::Pad& pad : module.pads) {
      if (inBox(module.placement.x.value + pad.boardOffset.x.value, module.placement.y.value + pad.boardOffset.y.value,
                pad.sizeX, pad.sizeY, pad.attribute)) {
        return true;
      }
    }
  }
  for (const pcb::FreePad& pad : records.freePads()) {
    if (inBox(MapXValue(pad.at.x.value, extent) * 10.0, MapYValue(pad.at.y.value, extent) * 10.0, pad.sizeX * 10.0,
              pad.sizeY * 10.0, pad.attribute)) {
      return true;
    }
  }
  for (const pcb::BoardVia& via : records.vias()) {
    if (std::hypot(x - via.at.x.value, y - via.at.y.value) * 2 <= via.diameter) return true;
  }
  for (const pcb::BoardLine& other : records.tracks()) {
    if (&other == &track || other.kicadLayer != track.kicadLayer) continue;
    const double ax = other.from.x.value, ay = other.from.y.value;
    const double dx = other.to.x.value - ax, dy = other.to.y.value - ay;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
    if (std::hypot(x - ax - t * dx, y - ay - t * dy) * 2 <= other.width) return true;
  }
  return false;
}

// KiCad's design rule check of the written board (its "drc" lines) finds
// no fault the conversion made:
// - no malformed or invalid board outline;
// - no track with an unconnected end that the conversion caused. KiCad names
//   such a track by its start and not by the end it finds unconnected, so a
//   track counts as the conversion's doing when both its ends land on
//   something in the records (EndLandsOnSomething) and KiCad still finds one
//   of them unconnected. A track that already ends in nothing in the Tango
//   file is the file's own, and is let be.
void ExpectNoDrcFindingTheConversionCaused(const KicadReport& report, const pcb::BoardRecords& records,
                                           const std::vector<const pcb::BoardLine*>& copper, const Extent& extent,
                                           const layout::BoardPage& page) {
  for (const Fields& finding : report.drc) {
    const std::string& kind = finding.at(0);
    EXPECT_NE(kind, "invalid_outline") << finding.at(3);
    EXPECT_EQ(finding.at(3).find("malformed"), std::string::npos) << kind << ": " << finding.at(3);
    if (kind != "track_dangling") continue;
    const std::int64_t x = std::stoll(finding.at(1));
    const std::int64_t y = std::stoll(finding.at(2));
    const auto named = std::find_if(copper.begin(), copper.end(), [&](const pcb::BoardLine* track) {
      return std::llabs((track->from.x.value + page.shiftX) * kNanometresPerBoardUnit - x) <= 100 &&
             std::llabs((track->from.y.value + page.shiftY) * kNanometresPerBoardUnit - y) <= 100;
    });
    ASSERT_NE(named, copper.end()) << "no track starts where KiCad finds one unconnected: " << finding.at(3);
    const pcb::BoardLine& track = **named;
    EXPECT_FALSE(EndLandsOnSomething(records, extent, track, track.from) &&
                 EndLandsOnSomething(records, extent, track, track.to))
        << "KiCad finds an end unconnected that the Tango file connects: " << finding.at(3);
  }
}

class KicadBoardTest : public ::testing::TestWithParam<BoardCase> {};

TEST_P(KicadBoardTest, KicadLoadsEveryFootprintPadNetTrackAndVia) {
  const BoardCase& c = GetParam();
  const fs::path dir = MakeTempDir(std::string("kicad-") + c.name);
  const fs::path input = dir / "board.pcb";
  std::ofstream(input, std::ios::binary) << c.pcbText;

  FakeHost host;
  Conversion conversion(host);
  for (const auto& [tango, kicad] : c.layers) conversion.layers().layer[tango] = kicad;
  conversion.layers().ignoredLayer = c.ignoredLayer;
  conversion.layers().polygonLayer = c.polygonLayer;
  ConversionInputs& inputs = conversion.inputs();
  inputs.pcbFile = input.string();
  inputs.pcbName = "board.brd";
  inputs.pcbDirectory = dir.string() + "/";
  inputs.noReferenceNames = c.noReferenceNames;
  inputs.noValues = c.noValues;
  inputs.writeKicadPcb = true;
  conversion.Convert();
  const SaveResult saved = conversion.Save();
  ASSERT_TRUE(saved.kicadPcbSaved);
  const fs::path board = dir / "board.kicad_pcb";
  ASSERT_TRUE(fs::exists(board));

  // The report is compared as UTF-8, whatever the caller's locale.
  const fs::path drcReport = dir / "drc.rpt";
  const ProcessResult loaded =
      RunProcess(SOLVANE_KICAD_PYTHON, {SOLVANE_KICAD_CHECK_SCRIPT, board.string(), drcReport.string()}, dir.string(),
                 {"PYTHONIOENCODING=utf-8"});
  if (loaded.exitCode == kNoPcbnew || (loaded.exitCode != 0 && !fs::exists(SOLVANE_KICAD_PYTHON))) {
    GTEST_SKIP() << "KiCad's pcbnew Python module is not installed (apt-get install --no-install-recommends "
                    "kicad); the board was written but not loaded: "
                 << loaded.err;
  }
  ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
  const KicadReport report = ParseReport(loaded.out);

  const pcb::BoardCounts& counts = conversion.result().board.records.counts;
  const pcb::BoardRecords& records = conversion.result().board.records;
  const Extent& extent = records.extent;
  // Every position is where the legacy board has it, moved onto the page;
  // every net named by its Net record, or "N-<n>".
  const layout::BoardPage page = layout::LayOutBoard(records, "").page;
  const auto X = [&page](std::int64_t x) { return Nanometres(x + page.shiftX); };
  const auto Y = [&page](std::int64_t y) { return Nanometres(y + page.shiftY); };
  const std::map<std::int32_t, std::string> netNames = layout::BoardNetNames(records, nullptr);
  const auto netName = [&netNames](std::int32_t net) { return Windows1252ToUtf8(netNames.at(net)); };

  // Footprints: one per component, in order, with reference, value, position
  // and texts; after them one per free pad.
  ASSERT_EQ(records.modules().size(), static_cast<std::size_t>(counts.components));
  ASSERT_EQ(report.footprints.size(), records.modules().size() + records.freePads().size());
  std::size_t padCount = 0;
  std::size_t padRow = 0;
  std::size_t lineRow = 0;
  std::vector<std::int32_t> nets;
  // The next pad KiCad reports: its footprint and what the pad was converted
  // from. False when KiCad reports no more pads.
  const auto checkPad = [&](const std::string& reference, std::string_view attribute, const std::string& name,
                            std::int32_t net) {
    if (padRow >= report.pads.size()) {
      ADD_FAILURE() << "KiCad reports " << report.pads.size() << " pads, " << reference << " has more";
      return false;
    }
    const Fields& row = report.pads[padRow++];
    EXPECT_EQ(row.at(0), reference);
    const bool plated = attribute != "MECA";
    EXPECT_EQ(row.at(4), attribute == "SMD" ? "smd" : plated ? "thru_hole" : "np_thru_hole") << reference;
    // KiCad keeps neither a number nor a net on a non-plated hole.
    if (!plated) return true;
    EXPECT_EQ(row.at(1), Windows1252ToUtf8(name)) << reference;
    EXPECT_EQ(row.at(3), net == 0 ? "" : netName(net)) << reference << " " << name;
    if (net != 0) nets.push_back(net);
    return true;
  };
  for (std::size_t i = 0; i < records.modules().size(); ++i) {
    const pcb::BoardModule& module = records.modules()[i];
    const Fields& fp = report.footprints[i];
    EXPECT_EQ(fp.at(0), Windows1252ToUtf8(module.name)) << "footprint " << i;
    EXPECT_EQ(fp.at(1), Windows1252ToUtf8(module.value)) << module.name;
    EXPECT_EQ(fp.at(2), X(std::int64_t{MapXValue(module.position.x.value, extent)} * 10)) << module.name;
    EXPECT_EQ(fp.at(3), Y(std::int64_t{MapYValue(module.position.y.value, extent)} * 10)) << module.name;
    EXPECT_EQ(fp.at(4), std::to_string(module.pads.size())) << module.name;
    EXPECT_EQ(fp.at(5), c.noReferenceNames ? "0" : "1") << module.name;
    EXPECT_EQ(fp.at(6), c.noValues ? "0" : "1") << module.name;
    for (const pcb::BoardLine& line : module.drawingSegments) {
      ASSERT_LT(lineRow, report.footprintLines.size());
      const Fields expected{Windows1252ToUtf8(module.name), DisplayName(line.kicadLayer),
                            Nanometres(line.from.x.value), Nanometres(line.from.y.value), Nanometres(line.to.x.value),
                            Nanometres(line.to.y.value)};
      EXPECT_EQ(report.footprintLines[lineRow++], expected) << module.name;
    }
    padCount += module.pads.size();
    for (const pcb::Pad& pad : module.pads) {
      if (!checkPad(Windows1252ToUtf8(module.name), pcb::AttributeText(pad.attribute), pad.name, pad.net)) return;
    }
  }
  // A free pad is a footprint of its own at its place, with a reference no
  // other footprint has and an empty value; it never joins a component.
  std::set<std::string> references;
  for (const Fields& fp : report.footprints) references.insert(fp.at(0));
  EXPECT_EQ(references.size(), report.footprints.size()) << "references are unique";
  for (std::size_t i = 0; i < records.freePads().size(); ++i) {
    const pcb::FreePad& free = records.freePads()[i];
    const Fields& fp = report.footprints[records.modules().size() + i];
    EXPECT_TRUE(fp.at(0).starts_with("FP")) << fp.at(0);
    EXPECT_EQ(fp.at(1), "") << fp.at(0);
    EXPECT_EQ(fp.at(2), X(std::int64_t{MapXValue(free.at.x.value, extent)} * 10)) << fp.at(0);
    EXPECT_EQ(fp.at(3), Y(std::int64_t{MapYValue(free.at.y.value, extent)} * 10)) << fp.at(0);
    EXPECT_EQ(fp.at(4), "1") << fp.at(0);
    ++padCount;
    if (!checkPad(fp.at(0), pcb::AttributeText(free.attribute), free.name, free.net)) return;
  }
  EXPECT_EQ(report.pads.size(), padCount);
  // No Pad record of the input is lost.
  EXPECT_EQ(report.pads.size(), PadRecordCount(c.pcbText));
  EXPECT_EQ(report.footprintLines.size(), static_cast<std::size_t>(counts.moduleLines));

  std::sort(nets.begin(), nets.end());
  nets.erase(std::unique(nets.begin(), nets.end()), nets.end());
  ASSERT_EQ(report.nets.size(), nets.size());
  for (std::size_t i = 0; i < nets.size(); ++i) EXPECT_EQ(report.nets[i].at(1), netName(nets[i]));

  // Tracks on copper become KiCad tracks, the others graphic lines, in file order.
  std::vector<const pcb::BoardLine*> copper, graphic;
  for (const pcb::BoardLine& track : records.tracks()) {
    (layout::IsCopperLayer(track.kicadLayer) ? copper : graphic).push_back(&track);
  }
  EXPECT_EQ(copper.size() + graphic.size(), static_cast<std::size_t>(counts.tracks));
  for (const pcb::BoardLine& edge : records.polygonSegments()) graphic.push_back(&edge);
  // Drawing lines of no component follow as graphic lines, placed as the footprints are.
  const auto boardPoint = [&](TangoPoint tango) {
    return BoardPoint{BoardCoordinate{static_cast<std::int32_t>(MapXValue(tango.x.value, extent) * 10)},
                      BoardCoordinate{static_cast<std::int32_t>(MapYValue(tango.y.value, extent) * 10)}};
  };
  std::vector<pcb::BoardLine> freeLines;
  for (const pcb::FreeLine& free : records.freeLines()) {
    freeLines.push_back({free.kicadLayer, boardPoint(free.from), boardPoint(free.to), free.width});
  }
  for (const pcb::BoardLine& line : freeLines) graphic.push_back(&line);
  ASSERT_EQ(report.tracks.size(), copper.size());
  for (std::size_t i = 0; i < copper.size(); ++i) {
    const Fields expected{DisplayName(copper[i]->kicadLayer),
                          X(copper[i]->from.x.value), Y(copper[i]->from.y.value),
                          X(copper[i]->to.x.value), Y(copper[i]->to.y.value), Nanometres(copper[i]->width)};
    EXPECT_EQ(report.tracks[i], expected) << "track " << i;
  }
  // A board with nothing on Edge.Cuts is outlined by its extent.
  const bool outlined = std::any_of(graphic.begin(), graphic.end(), [](const pcb::BoardLine* line) {
    return layout::LayerKindOf(line->kicadLayer) == layout::LayerKind::outline;
  });
  std::vector<pcb::BoardLine> extentOutline;
  if (!outlined && extent.x1 != extent.x2 && extent.y1 != extent.y2) {
    const auto corner = [&](std::int32_t x, std::int32_t y) {
      return boardPoint(TangoPoint{TangoCoordinate{x}, TangoCoordinate{y}});
    };
    const BoardPoint corners[] = {corner(extent.x1, extent.y1), corner(extent.x2, extent.y1),
                                  corner(extent.x2, extent.y2), corner(extent.x1, extent.y2)};
    for (std::size_t i = 0; i < 4; ++i) extentOutline.push_back({27, corners[i], corners[(i + 1) % 4], 150});
  }
  for (const pcb::BoardLine& line : extentOutline) graphic.push_back(&line);
  EXPECT_TRUE(std::any_of(report.drawings.begin(), report.drawings.end(),
                          [](const Fields& drawing) { return drawing.at(0) == "Edge.Cuts"; }))
      << "the board has an outline";
  ASSERT_EQ(report.drawings.size(), graphic.size());
  for (std::size_t i = 0; i < graphic.size(); ++i) {
    const Fields expected{DisplayName(graphic[i]->kicadLayer),
                          X(graphic[i]->from.x.value), Y(graphic[i]->from.y.value),
                          X(graphic[i]->to.x.value), Y(graphic[i]->to.y.value)};
    EXPECT_EQ(report.drawings[i], expected) << "graphic line " << i;
  }

  ASSERT_EQ(report.vias.size(), static_cast<std::size_t>(counts.vias));
  for (std::size_t i = 0; i < records.vias().size(); ++i) {
    const pcb::BoardVia& via = records.vias()[i];
    EXPECT_EQ(report.vias[i].at(0), X(via.at.x.value)) << "via " << i;
    EXPECT_EQ(report.vias[i].at(1), Y(via.at.y.value)) << "via " << i;
    EXPECT_EQ(report.vias[i].at(2), Nanometres(via.diameter)) << "via " << i;
  }
  EXPECT_GE(report.copperLayers, 2);

  // KiCad's own connectivity joins every track and via to what it touches
  // (check_kicad_pcb.py): at least what the conversion joins, and more where a
  // track merely runs across a pad. So a net a track or via carries is one of
  // the nets KiCad reaches from it, and where KiCad reaches no net it carries
  // none. The examples' nets are also given exactly.
  ASSERT_EQ(report.trackNets.size(), copper.size());
  ASSERT_EQ(report.viaNets.size(), records.vias().size());
  const auto expectReachable = [](const Fields& item, const char* kind) {
    const std::string reached = "," + item.at(2) + ",";
    if (item.at(1).empty()) return;
    EXPECT_NE(reached.find("," + item.at(1) + ","), std::string::npos)
        << kind << " " << item.at(0) << " carries " << item.at(1) << ", KiCad reaches " << item.at(2);
  };
  for (const Fields& track : report.trackNets) {
    expectReachable(track, "track");
    if (track.at(2).empty()) {
      EXPECT_EQ(track.at(1), "") << "track " << track.at(0);
    }
  }
  for (const Fields& via : report.viaNets) {
    expectReachable(via, "via");
    if (via.at(2).empty()) {
      EXPECT_EQ(via.at(1), "") << "via " << via.at(0);
    }
  }
  if (!c.trackNets.empty()) {
    std::vector<std::string> trackNets, viaNets;
    for (const Fields& track : report.trackNets) trackNets.push_back(track.at(1));
    for (const Fields& via : report.viaNets) viaNets.push_back(via.at(1));
    EXPECT_EQ(trackNets, c.trackNets);
    EXPECT_EQ(viaNets, c.viaNets);
  }
  ExpectNoDrcFindingTheConversionCaused(report, records, copper, extent, page);
}

INSTANTIATE_TEST_SUITE_P(Boards, KicadBoardTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A value of 400,000 euro signs is 1.2 MB of UTF-8 on one line, which pcbnew
// refuses ("Maximum line length exceeded"); cut, the board loads.
TEST(KicadBoardTexts, ATextLongerThanKicadReadsIsCutSoTheBoardLoads) {
  const fs::path dir = MakeTempDir("kicad-long-text");
  std::ofstream(dir / "board.pcb", std::ios::binary)
      << ";Tango-PCB\r\nBoard 0 0 10000 8000\r\nComp \"R1\" \"RES\" \"" << std::string(400'000, '\x80')
      << "\" \"\" \"\" 2000 2500 0 0 0 0 1 0\r\nPad RD 60 60 30 TOP THRU \"1\" 2000 2500 4 1\r\n";
  FakeHost host;
  Conversion conversion(host);
  ConversionInputs& inputs = conversion.inputs();
  inputs.pcbFile = dir / "board.pcb";
  inputs.pcbName = "board.brd";
  inputs.pcbDirectory = dir;
  inputs.writeKicadPcb = true;
  conversion.Convert();
  conversion.Save();
  const ProcessResult loaded = RunProcess(SOLVANE_KICAD_PYTHON, {SOLVANE_KICAD_CHECK_SCRIPT, (dir / "board.kicad_pcb").string()},
                                          dir.string(), {"PYTHONIOENCODING=utf-8"});
  if (loaded.exitCode == kNoPcbnew || (loaded.exitCode != 0 && !fs::exists(SOLVANE_KICAD_PYTHON))) {
    GTEST_SKIP() << "KiCad's pcbnew Python module is not installed: " << loaded.err;
  }
  ASSERT_EQ(loaded.exitCode, 0) << loaded.err.substr(0, 2000);
  const KicadReport report = ParseReport(loaded.out);
  ASSERT_EQ(report.footprints.size(), 1u);
  std::string cut;
  while (cut.size() + 3 <= kicad::kKicadTextCutBytes) cut += "\xE2\x82\xAC";
  EXPECT_EQ(report.footprints[0].at(1), cut);
}

}  // namespace
}  // namespace solvane::testing
