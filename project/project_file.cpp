/*
 * Writes the legacy KiCad .pro file: a fixed 101-line template whose only variable parts are the
 * time stamp and the project's base name. ProjectFileLines builds the lines from two constant
 * tables and four built lines. ProjectFile stamps them with the host's clock and joins them with
 * CR LF.
 */
#include "project_file.h"

#include <iterator>

#include "date_time_text.h"
#include "file_names.h"
#include "output_line_list.h"
#include "text_file.h"

namespace solvane {
namespace {

// Lines 7-40: the EESchema section up to its library list.
constexpr std::string_view kEeschemaLines[] = {
    "[eeschema]", "version=1", "LibDir=", "NetFmt=1", "HPGLSpd=20", "HPGLDm=15", "HPGLNum=1",
    "offX_A4=0", "offY_A4=0", "offX_A3=0", "offY_A3=0", "offX_A2=0", "offY_A2=0",
    "offX_A1=0", "offY_A1=0", "offX_A0=0", "offY_A0=0", "offX_A=0", "offY_A=0",
    "offX_B=0", "offY_B=0", "offX_C=0", "offY_C=0", "offX_D=0", "offY_D=0",
    "offX_E=0", "offY_E=0",
    "RptD_X=0", "RptD_Y=100", "RptLab=1", "PenMin=20", "SimCmd=", "UseNetN=0",
    "[eeschema/libraries]",
};
// The asserts pin the table sizes so the total stays at the 101 reserved: 6 opening lines, 34
// here, one library line, 59 PCBNEW lines and the closing library line.
static_assert(std::size(kEeschemaLines) == 34);

// Lines 42-100: the PCBNEW section up to its library list. "HPGLnum" with a
// small "n" and the decimal commas of UserGrX/UserGrY are what PCBNEW wrote.
constexpr std::string_view kPcbnewLines[] = {
    "[pcbnew]", "version=1",
    "PadDril=450", "PadDimH=1000", "PadDimV=1000", "PadForm=1", "PadMask=14745599",
    "ViaDiam=450", "ViaDril=250", "Isol=59", "Countlayer=2", "Lpiste=118", "RouteTo=15",
    "RouteBo=0", "TypeVia=3", "Segm45=1", "Racc45=1", "Unite=1", "SegFill=1", "SegAffG=0",
    "NewAffG=1", "PadFill=1", "PadAffG=1", "PadSNum=1", "ModAffC=0", "ModAffT=0",
    "PcbAffT=0", "SgPcb45=1",
    "TxtPcbV=600", "TxtPcbH=600", "GridPcbX=50", "GridPcbY=50", "TxtModV=500", "TxtModH=500",
    "TxtModW=80",
    "HPGLnum=1", "Pltmarg=300", "HPGdiam=15", "HPGLSpd=20", "HPGLrec=2", "HPGLorg=0",
    "GERBmin=15", "VEgarde=100", "DrawLar=120", "EdgeLar=120", "TxtLar=80", "MSegLar=40",
    "ForPlot=1", "WpenSer=10",
    "UserGrX=0,01", "UserGrY=0,01", "UserGrU=1", "DivGrPc=1", "TimeOut=600", "MaxLnkS=3",
    "ShowRat=0", "ShowMRa=1",
    "[pcbnew/libraries]", "LibDir=./",
};
static_assert(std::size(kPcbnewLines) == 59);

// Concatenates up to three pieces; `c` defaults to empty, so two-piece lines such as update= need
// no suffix.
std::string Joined(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string text(a);
  text += b;
  text += c;
  return text;
}

}  // namespace

std::vector<std::string> ProjectFileLines(std::string_view timeStamp, std::string_view projectBaseName) {
  std::vector<std::string> lines;
  lines.reserve(101);
  lines.push_back(Joined("update=", timeStamp));
  lines.emplace_back("last_client=eeschema");
  lines.emplace_back("[general]");
  lines.emplace_back("version=1");
  // The same base name, with a different extension, names the schematic and the board; it is also
  // used, unchanged, for both LibName1 entries below.
  lines.push_back(Joined("RootSch=", projectBaseName, ".sch"));
  lines.push_back(Joined("BoardNm=", projectBaseName, ".brd"));
  lines.insert(lines.end(), std::begin(kEeschemaLines), std::end(kEeschemaLines));
  lines.push_back(Joined("LibName1=./", projectBaseName));
  lines.insert(lines.end(), std::begin(kPcbnewLines), std::end(kPcbnewLines));
  lines.push_back(Joined("LibName1=./", projectBaseName));
  return lines;
}

std::filesystem::path ProjectFilePath(const ConversionInputs& inputs) {
  return OutputFilePath(inputs.projectDirectory, inputs.projectName, ".pro");
}

FileBytes ProjectFile(const ConversionInputs& inputs, ConversionHost& host) {
  // The stamp is built from the host's clock and its date and time separators, so its text follows
  // the host's settings rather than a fixed format.
  const std::string timeStamp = ProjectTimeStamp(host.Now(), host.DateSeparator(), host.TimeSeparator());
  FileBytes file{ProjectFilePath(inputs), {}};
  for (const std::string& line : ProjectFileLines(timeStamp, PathText(NameWithoutExtension(inputs.projectName)))) {
    // Each line ends in CR LF, the last one included.
    file.bytes += line;
    file.bytes += "\r\n";
  }
  return file;
}

}  // namespace solvane
