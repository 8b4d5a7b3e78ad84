/*
 * Fills result.report with the run's statistics: a header with the time and the project file, then
 * a schematic section, a netlist section and a board section. ReportWriter turns each line into
 * indentation plus a text from the language table, formatted with a number, a text or a path.
 * BuildReport clears the report first, so calling it again replaces the report rather than
 * appending to it.
 */
#include "statistics_report.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "coordinate_map.h"
#include "date_time_text.h"
#include "file_names.h"
#include "format_text.h"
#include "text_file.h"

namespace solvane {
namespace {

// Appends the report's lines. Each line is an indentation of blanks and one
// piece: a text of the table as it stands, or filled with a number or a text.
class ReportWriter {
 public:
  ReportWriter(OutputLineList& out, const LanguageTable& texts) : out_(out), texts_(texts) {}

  // Appends a single line of `count` blanks: Blanks(1) gives one line with one space, not an empty
  // line, and Blanks(2) gives one line with two spaces.
  void Blanks(std::size_t count) { out_.Append(std::string(count, ' ')); }
  void Words(std::size_t indent, std::string_view key) { Add(indent, texts_.Text(key)); }
  void Number(std::size_t indent, std::string_view key, std::int64_t value) {
    Add(indent, FormatWithNumber(texts_.Text(key), static_cast<std::int32_t>(value)));
  }
  void Text(std::size_t indent, std::string_view key, std::string_view value) {
    Add(indent, FormatWithText(texts_.Text(key), value));
  }
  void Path(std::size_t indent, const std::filesystem::path& directory, const std::filesystem::path& name,
            std::string_view extension) {
    Add(indent, PathText(OutputFilePath(directory, name, extension)));
  }
  // Seven hyphens, the section's title, then `hyphensAfter` hyphens.
  void Banner(std::string_view key, std::size_t hyphensAfter) {
    // With key ln04 and 49 hyphens after, the line is seven hyphens, the title, then 49 hyphens;
    // the title's length decides the line's total width.
    out_.Append(std::string(7, '-') + texts_.Text(key) + std::string(hyphensAfter, '-'));
  }
  void Add(std::size_t indent, std::string_view text) { out_.Append(std::string(indent, ' ').append(text)); }

 private:
  OutputLineList& out_;
  const LanguageTable& texts_;
};

}  // namespace

void BuildReport(ConversionHost& host, const ConversionInputs& in, const LanguageTable& texts,
                 ConversionResult& result) {
  const SchematicRecords& schematic = result.schematic.records;
  const SchematicCounters& n = schematic.counters;
  const pcb::BoardCounts& board = result.board.records.counts;
  const RunTimes& times = result.times;
  const std::string separator = host.TimeSeparator();
  // Elapsed times are written with the host's time separator, which is read once above and used
  // for every line.
  const auto elapsed = [&separator](const LocalDateTime& from, const LocalDateTime& to) {
    return ElapsedTimeText(ElapsedMilliseconds(from, to), separator);
  };
  const auto lineCount = [](const OutputLineList& list) { return static_cast<std::int64_t>(list.size()); };

  result.report.Clear();
  ReportWriter r(result.report, texts);

  // The report's time is read from the host's clock now, not taken from the run times.
  r.Add(12, texts.Text("ln01") + " " + ReportTimeText(host.Now(), host));
  r.Add(0, std::string(69, '-'));
  r.Words(1, "ln02");
  r.Path(3, in.projectDirectory, in.projectName, ".pro");
  // The whole run is measured from start to pcbEnd, the schematic from start to schematicEnd, and
  // the board from schematicEnd to pcbEnd, so the two parts add up to the total.
  r.Text(3, "ln03", elapsed(times.start, times.pcbEnd));
  r.Blanks(1);

  r.Banner("ln04", 49);
  r.Words(1, "ln05");
  r.Add(3, PathText(in.schematicFile));
  r.Number(3, "ln06", n.lineCount);
  r.Text(3, "ln07", elapsed(times.start, times.schematicEnd));
  r.Blanks(2);
  r.Words(1, "ln08");
  r.Path(3, in.projectDirectory, in.projectName, ".sch");
  r.Number(3, "ln09", lineCount(result.schematic.files.schematic));
  r.Number(3, "ln10", n.noteTextCount);
  r.Number(3, "ln11", n.labelCount);
  r.Number(3, "ln12", n.wireCount);
  r.Number(3, "ln13", n.busCount);
  r.Number(3, "ln14", n.junctionCount);
  r.Number(3, "ln15", n.componentCount);
  r.Blanks(2);
  r.Words(1, "ln16");
  r.Path(3, in.projectDirectory, in.projectName, ".lib");
  r.Number(3, "ln17", lineCount(result.schematic.files.library));
  // The symbol count comes from the size of the symbol list rather than from a counter, and passes
  // through CheckedInt32 with the label "Symbol count".
  r.Number(3, "ln18", CheckedInt32(static_cast<std::int64_t>(schematic.symbols.size()), "Symbol count"));
  r.Number(5, "ln19", n.symbolLineCount);
  r.Number(5, "ln20", n.arcCount);
  r.Number(5, "ln21", n.pinCount);
  r.Number(5, "ln22", n.rectangleCount);
  r.Number(5, "ln23", n.symbolPolygonCount);
  r.Blanks(1);

  r.Banner("ln24", 43);
  r.Words(1, "ln25");
  r.Path(3, in.pcbDirectory, in.pcbName, ".net");
  r.Number(3, "ln26", lineCount(result.board.files.netlist));
  // The netlist holds one component per Comp record.
  r.Number(3, "ln27", board.components);
  r.Blanks(1);
  r.Words(1, "ln28");
  r.Path(3, in.pcbDirectory, in.pcbName, ".cmp");
  r.Number(3, "ln29", lineCount(result.board.files.link));
  r.Blanks(1);

  r.Banner("ln30", 51);
  r.Words(1, "ln31");
  r.Add(3, PathText(in.pcbFile));
  // The input line count comes from the board reader's counts, while the output line counts come
  // from the sizes of the generated lists.
  r.Number(3, "ln32", board.fileLines);
  r.Text(3, "ln33", elapsed(times.schematicEnd, times.pcbEnd));
  r.Blanks(2);
  r.Words(1, "ln34");
  r.Path(3, in.pcbDirectory, in.pcbName, ".brd");
  r.Number(3, "ln35", lineCount(result.board.files.board));
  // The legacy board converts no Text record: it holds none.
  r.Number(3, "ln36", 0);
  r.Number(3, "ln37", board.tracks);
  r.Number(3, "ln38", board.vias);
  r.Number(3, "ln39", board.polygons);
  r.Number(3, "ln40", board.components);
  r.Blanks(1);
  r.Words(1, "ln41");
  r.Path(3, in.pcbDirectory, in.pcbName, ".mod");
  r.Number(3, "ln42", lineCount(result.board.files.modules));
  // The module library is counted by components, the same counter the netlist and the board
  // sections use.
  r.Number(3, "ln43", board.components);
  r.Number(5, "ln44", board.moduleLines);
  // Nor does the module library take an Arc record.
  r.Number(5, "ln45", 0);
  r.Blanks(1);
}

}  // namespace solvane
