/*
 * Works out which page the .kicad_pcb uses and how far it moves the board. ItemBoxes builds one
 * box per footprint, free pad, track, polygon edge, free line, outline edge and via, at its legacy
 * position. PlaceBoardOnPage merges those boxes into one board box and takes the named paper, or
 * else the smallest paper that holds the box. It then centres the board on a 0.1-inch grid when
 * the page holds it or when an item lies beyond KiCad's limit. It counts the items beyond that
 * limit before and after the move, and OutsideRangeWarning turns the two counts into text.
 */
#include "board_page.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "board_box.h"
#include "board_placement.h"
#include "coordinate_map.h"

namespace solvane::pcb {
namespace {

// Millimetres in board units (0.0001 inch), rounded.
constexpr std::int64_t Millimetres(std::int64_t mm) { return (mm * 1'000'000 + 1270) / 2540; }

// Smallest first and landscape, with width as the longer side: the automatic choice takes the
// first that fits, and A0 is the last entry. For example, Millimetres(297) is (297,000,000 + 1270)
// / 2540 = 116,929 board units.
constexpr PaperSize kPapers[] = {
    {"A4", Millimetres(297), Millimetres(210)}, {"A3", Millimetres(420), Millimetres(297)},
    {"A2", Millimetres(594), Millimetres(420)}, {"A1", Millimetres(841), Millimetres(594)},
    {"A0", Millimetres(1189), Millimetres(841)},
};
// KiCad's drawing sheet keeps 10 mm free on every side of the page.
constexpr std::int64_t kPageMargin = Millimetres(10);
// The move is a whole number of these (0.1 inch).
constexpr std::int64_t kShiftGrid = 1000;

using Box = BoardBox;

// Whether any of the box lies beyond `limit` once moved by (dx, dy).
bool Beyond(const Box& box, std::int64_t limit, std::int64_t dx, std::int64_t dy) {
  // An empty box never counts. The limit applies the same way on both sides of the origin, and a
  // single edge past it is enough.
  return !box.empty() && (box.x1 + dx < -limit || box.x2 + dx > limit || box.y1 + dy < -limit || box.y2 + dy > limit);
}

// Both ends are added with half the line's width, offset by (x, y) when the line belongs to a
// footprint.
Box LineBox(const BoardLine& line, std::int64_t x = 0, std::int64_t y = 0) {
  Box box;
  box.Add(x + line.from.x.value, y + line.from.y.value, line.width / 2);
  box.Add(x + line.to.x.value, y + line.to.y.value, line.width / 2);
  return box;
}

// A footprint: its origin, its texts above and below it, its pads and lines.
template <typename Pads>
Box FootprintBox(std::int64_t x, std::int64_t y, const Pads& pads, const std::vector<BoardLine>& lines) {
  Box box;
  // Only the anchor points of the two texts are counted, not the space their letters take.
  box.Add(x, y - kModuleTextOffsetY);
  box.Add(x, y + kModuleTextOffsetY);
  for (const Tpad& pad : pads) {
    const std::int64_t cx = x + pad.boardOffset.x.value, cy = y + pad.boardOffset.y.value;
    // Half sizes truncate: a pad 15 units wide spans 7 units on each side of its centre.
    box.Add(BoardBox{cx - pad.sizeX / 2, cy - pad.sizeY / 2, cx + pad.sizeX / 2, cy + pad.sizeY / 2});
  }
  for (const BoardLine& line : lines) box.Add(LineBox(line, x, y));
  return box;
}

// Every item of the board as the .kicad_pcb holds it, where the legacy board has it.
std::vector<Box> ItemBoxes(const BoardRecords& records) {
  std::vector<Box> boxes;
  for (const Tmodulo& module : records.moduleList()) {
    boxes.push_back(FootprintBox(module.placement.x.value, module.placement.y.value, module.pads,
                                 module.drawingSegments));
  }
  for (const FreeFootprint& free : FreeFootprints(records)) {
    // A free footprint is its single pad at (free.x, free.y), with no lines.
    boxes.push_back(FootprintBox(free.x, free.y, std::vector<Tpad>{free.pad}, {}));
  }
  for (const BoardLine& track : records.tracks()) boxes.push_back(LineBox(track));
  for (const BoardLine& edge : records.polygonSegments()) boxes.push_back(LineBox(edge));
  for (const FreeLine& line : records.freeLines()) boxes.push_back(LineBox(FreeBoardLine(line, records.extent)));
  // Without an outline on the board, the edges drawn from records.extent are counted instead.
  if (!HasOutline(records)) {
    for (const BoardLine& edge : ExtentOutline(records.extent)) boxes.push_back(LineBox(edge));
  }
  for (const BoardVia& via : records.vias()) {
    Box box;
    box.Add(via.at.x.value, via.at.y.value, via.diameter / 2);
    boxes.push_back(box);
  }
  return boxes;
}

// Each item counts once, however many of its edges are out of range.
std::uint64_t CountBeyond(const std::vector<Box>& boxes, std::int64_t dx, std::int64_t dy) {
  return static_cast<std::uint64_t>(std::count_if(
      boxes.begin(), boxes.end(), [&](const Box& box) { return Beyond(box, kKicadCoordinateLimit, dx, dy); }));
}

// Compares only sizes, not position: the board must fit within the paper less the 10 mm margin on
// each side. For A4 that leaves 116,929 − 2 × 3,937 = 109,055 units across.
bool Holds(const PaperSize& paper, const Box& board) {
  return board.x2 - board.x1 <= paper.width - 2 * kPageMargin && board.y2 - board.y1 <= paper.height - 2 * kPageMargin;
}

// `value` to the nearest multiple of kShiftGrid.
std::int64_t OnGrid(std::int64_t value) {
  const std::int64_t shifted = value + kShiftGrid / 2;
  // Floor division of the shifted value, so ties round upward. For example, −1600 gives −1100,
  // which becomes −2 steps, or −2000; 1500 gives 2000.
  return (shifted >= 0 ? shifted / kShiftGrid : -((-shifted + kShiftGrid - 1) / kShiftGrid)) * kShiftGrid;
}

std::string Counted(std::uint64_t count, std::string_view noun) {
  // Zero takes the plural as well, as in "0 items".
  return IntText(static_cast<std::int64_t>(count)) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const PaperSize> BoardPapers() { return kPapers; }

std::optional<PaperSize> BoardPaperNamed(std::string_view name) {
  for (const PaperSize& paper : kPapers) {
    // The size check comes first so that std::equal never reads past the paper's name. An empty
    // name matches no paper and so leads to the automatic choice.
    if (name.size() == paper.name.size() &&
        std::equal(name.begin(), name.end(), paper.name.begin(), [](char a, char b) {
          return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
        })) {
      return paper;
    }
  }
  return std::nullopt;
}

BoardPage PlaceBoardOnPage(const BoardRecords& records, std::string_view chosenPaper) {
  // Boxes are kept per item, because the range counts below are per item and not for the merged
  // box.
  const std::vector<Box> boxes = ItemBoxes(records);
  Box board;
  for (const Box& box : boxes) board.Add(box);

  BoardPage page;
  const std::optional<PaperSize> chosen = BoardPaperNamed(chosenPaper);
  if (chosen) {
    page.paper = *chosen;
  } else {
    // A0 is the fallback when no paper holds the board.
    page.paper = kPapers[std::size(kPapers) - 1];
    for (const PaperSize& paper : kPapers) {
      // An empty board takes the first paper, A4.
      if (board.empty() || Holds(paper, board)) {
        page.paper = paper;
        break;
      }
    }
  }
  page.outsideRange = CountBeyond(boxes, 0, 0);
  // A board too large for its page but fully within range keeps a shift of zero.
  if (!board.empty() && (Holds(page.paper, board) || page.outsideRange > 0)) {
    // Page centre minus board centre, put on the grid. For example, A4 width 116,929 / 2 = 58,464;
    // a board spanning 0 to 20,000 has its centre at 10,000, giving 48,464, which rounds to
    // 48,000.
    page.shiftX = OnGrid(page.paper.width / 2 - (board.x1 + board.x2) / 2);
    page.shiftY = OnGrid(page.paper.height / 2 - (board.y1 + board.y2) / 2);
  }
  // Always computed. It equals outsideRange when no move was made.
  page.stillOutsideRange = CountBeyond(boxes, page.shiftX, page.shiftY);
  return page;
}

std::string OutsideRangeWarning(const BoardPage& page) {
  if (page.outsideRange == 0) return {};
  std::string text = Counted(page.outsideRange, "board item");
  text += page.outsideRange == 1 ? " lies" : " lie";
  text += " beyond KiCad's coordinate range (1.5 m from the origin): ";
  // All items fit after the move, so the message reports the move instead of what stays out of
  // range.
  if (page.stillOutsideRange == 0) return text + "the .kicad_pcb moves the board to fit";
  return text + "the board is too large to fit, and " + Counted(page.stillOutsideRange, "item") +
         (page.stillOutsideRange == 1 ? " stays" : " stay") + " beyond it in the .kicad_pcb";
}

}  // namespace solvane::pcb
