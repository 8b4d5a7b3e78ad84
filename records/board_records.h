#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "coordinate_map.h"
#include "units.h"

// The records of one Tango PCB scan: what the reader (pcb_reader/) fills and
// every writer (board_writer/, kicad_writer/) reads. Numbers stay numbers
// here, in the unit their type or comment names; only a writer formats them.
namespace solvane::pcb {

// Pad shape, decided from the Tango shape code when the pad is read.
enum class PadShape : std::uint8_t { Round, Oval, Rect };

// Pad attribute, decided from the code and the drill when the pad is read:
// through-hole, mounting hole (non-plated), surface mount.
enum class PadAttribute : std::uint8_t { Std, Meca, Smd };

// One pad of a module. Sizes and drill in board units; the offset from the
// module, Y counted upwards, both as read (Tango units) and on the board
// (x10, checked when the pad is read, so no writer can fail on it).
struct Pad {
  std::string name;
  std::int32_t sizeX = 0;
  std::int32_t sizeY = 0;
  std::int32_t orientation = 0;
  std::int32_t drill = 0;
  std::int32_t net = 0;
  std::int32_t offsetX = 0;  // Tango units
  std::int32_t offsetY = 0;
  BoardPoint boardOffset;
  PadShape shape = PadShape::Round;
  PadAttribute attribute = PadAttribute::Std;
  // The module's next pad in the records' pad pool (see ModulePads).
  std::uint32_t nextInModule = 0;
};

// The pads of one module, in file order. They live in one pool shared by every
// module and are chained through Pad::nextInModule: a pad costs its own bytes
// only, where a vector per module would keep up to as many again in spare room
// (a board has hundreds of thousands of pads).
class ModulePads {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Pad;
    using difference_type = std::ptrdiff_t;
    using pointer = const Pad*;
    using reference = const Pad&;

    iterator() = default;
    const Pad& operator*() const { return (*pool_)[index_]; }
    const Pad* operator->() const { return &(*pool_)[index_]; }
    iterator& operator++() {
      index_ = --left_ == 0 ? 0 : (*pool_)[index_].nextInModule;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.left_ == b.left_; }

   private:
    friend class ModulePads;
    iterator(const std::deque<Pad>* pool, std::uint32_t index, std::size_t left)
        : pool_(pool), index_(index), left_(left) {}
    const std::deque<Pad>* pool_ = nullptr;
    std::uint32_t index_ = 0;
    std::size_t left_ = 0;  // pads from this one to the end; 0 at the end
  };

  iterator begin() const { return {pool_, first_, count_}; }
  iterator end() const { return {pool_, 0, 0}; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const Pad& front() const { return (*pool_)[first_]; }
  const Pad& back() const { return (*pool_)[last_]; }

 private:
  friend class BoardRecords;
  const std::deque<Pad>* pool_ = nullptr;
  std::uint32_t first_ = 0;
  std::uint32_t last_ = 0;
  std::size_t count_ = 0;
};

// One Comp record as read.
struct BoardComponent {
  std::string reference;
  std::string value;
  std::string secondString;
  TangoPoint position;  // unconverted
  std::string componentNumber;  // the number token's text, compared as text
};

// A straight line on a KiCad layer number of the legacy format (-1 when the
// Tango layer has no mapping). Board tracks and polygon edges are on the
// board; a module's drawing lines are relative to the module, Y downwards.
struct BoardLine {
  std::int32_t kicadLayer = 0;
  BoardPoint from;
  BoardPoint to;
  std::int32_t width = 0;  // board units

  friend bool operator==(const BoardLine&, const BoardLine&) = default;
};

// A via on the board.
struct BoardVia {
  BoardPoint at;
  std::int32_t diameter = 0;  // board units
};

// The module of one component: its position, texts, pads and drawing lines.
struct BoardModule {
  TangoPoint position;  // unconverted, as the Comp record gives it
  // Where the module stands on the board: set once for every module by
  // PlaceModules, read by every writer.
  BoardPoint placement;
  std::string name;
  std::string value;
  std::string componentNumber;
  // Vectors, not deques: an empty deque already allocates, and a board has
  // tens of thousands of modules.
  ModulePads pads;  // file order, duplicate names allowed
  // Drawing lines in file order: relative to the module, Y counted downwards
  // (written as "DS" lines).
  std::vector<BoardLine> drawingSegments;
};

// A Pad record that belongs to no component: its component number names no
// module read before it. That is a free pad (a test point, fiducial or
// mounting hole placed on its own, component number 0), a pad of a component
// whose Comp record comes later, or any pad before the first Comp record. The
// legacy board has no place for it; the .kicad_pcb keeps it as a footprint of
// its own. It stays in Tango units, unconverted, so that a pad the legacy
// board leaves out can never stop that board's conversion.
struct FreePad {
  std::string name;
  TangoPoint at;  // unconverted
  std::int32_t sizeX = 0;  // Tango units
  std::int32_t sizeY = 0;
  std::int32_t drill = 0;
  std::int32_t net = 0;
  PadShape shape = PadShape::Round;
  PadAttribute attribute = PadAttribute::Std;
};

// A component drawing line with no module to go into (read before the first
// Comp record): the legacy board leaves it out, the .kicad_pcb draws it as a
// graphic line. Ends in Tango units, unconverted; width in board units.
struct FreeLine {
  std::int32_t kicadLayer = 0;
  TangoPoint from;
  TangoPoint to;
  std::int32_t width = 0;  // board units
};

// The two filled-in lines of the legacy board header: the date ("d mmm
// yyyy") and the schematic input file name, as the user chose it.
struct BoardHeaderInputs {
  std::string date;
  std::string schematicFile;
};

// Which kind of board item comes next in file order (BoardRecords::itemOrder).
enum class BoardItemKind : std::uint8_t { Track, Via, PolygonSegment };

// `count` items of one kind that follow each other in the file.
struct BoardItemRun {
  BoardItemKind kind;
  std::uint32_t count;
};

// What the statistics report counts while the records are read.
struct BoardCounts {
  std::int32_t fileLines = 0;    // the scanner's line count when the scan ended
  std::int32_t components = 0;   // Comp records
  std::int32_t tracks = 0;       // board tracks from Line/TR records
  std::int32_t vias = 0;         // Via records
  std::int32_t polygons = 0;     // Poly records
  std::int32_t moduleLines = 0;  // drawing lines stored into a module
};

// The records of one scan: components and modules in Comp-record order,
// the current records, and indexes by component number so that the lookup of
// a Line or Pad record's component takes constant time.
//
// The deques keep every record at a fixed address, so the current pointers
// and the indexes stay valid while records are appended, and when the
// records move; Clear() drops the records and resets every pointer with them.
// Records move but are never copied: the modules point into the pad pool,
// which stays where it is when the records move.
class BoardRecords {
 public:
  BoardRecords() = default;
  BoardRecords(const BoardRecords&) = delete;
  BoardRecords& operator=(const BoardRecords&) = delete;
  BoardRecords(BoardRecords&&) = default;
  BoardRecords& operator=(BoardRecords&&) = default;

  // The extent the scan ended with: what the modules and the free items are
  // placed on the board with.
  Extent extent;
  BoardCounts counts;
  BoardHeaderInputs header;

  const std::deque<BoardComponent>& components() const { return components_; }
  const std::deque<BoardModule>& modules() const { return modules_; }

  // Board-level items in file order, coordinates already mapped onto the
  // board: tracks from Line/TR records, polygon outline segments, vias.
  const std::deque<BoardLine>& tracks() const { return tracks_; }
  const std::deque<BoardLine>& polygonSegments() const { return polygonSegments_; }
  const std::deque<BoardVia>& vias() const { return vias_; }

  BoardComponent* currentComponent() const { return currentComponent_; }
  BoardModule* currentModule() const { return currentModule_; }

  // Drops every record and count; no current record remains. The extent stays.
  void Clear();

  // Places every module on the board: its Comp position mapped with `extent`
  // (ToBoardPoint). All or nothing: a module outside 32 bits raises its
  // error before any placement changes.
  void PlaceModules();

  // Appends the footprint and a module made from it; both become current.
  void AddComponent(BoardComponent footprint);

  // Component lookup by number: the last footprint whose number is `number`
  // becomes current (none found: the current one stays); then the last module
  // whose number equals the current footprint's becomes current (none: stays).
  void LookUpComponent(std::string_view number);

  // Appends a pad to the current module, which must exist.
  void AddPadToCurrentModule(Pad pad);

  void AddTrack(const BoardLine& track) {
    tracks_.push_back(track);
    Follow(BoardItemKind::Track);
  }
  void AddPolygonSegment(const BoardLine& segment) {
    polygonSegments_.push_back(segment);
    Follow(BoardItemKind::PolygonSegment);
  }
  void AddVia(const BoardVia& via) {
    vias_.push_back(via);
    Follow(BoardItemKind::Via);
  }
  // Tracks, vias and polygon segments interleaved as in the file, as runs of
  // one kind (a run costs a few bytes however many items it covers).
  const std::vector<BoardItemRun>& itemOrder() const { return itemOrder_; }

  // Pads and drawing lines that belong to no component, in file order.
  const std::deque<FreePad>& freePads() const { return freePads_; }
  const std::deque<FreeLine>& freeLines() const { return freeLines_; }
  std::uint64_t freePadCount() const { return freePadCount_; }
  std::uint64_t freeLineCount() const { return freeLineCount_; }
  void AddFreePad(FreePad pad) {
    ++freePadCount_;
    freePads_.push_back(std::move(pad));
  }
  void AddFreeLine(const FreeLine& line) {
    ++freeLineCount_;
    freeLines_.push_back(line);
  }

  // Net names from the Tango "Net" records, by net number (the first record
  // of a number names it). Only the current-format board uses them: the
  // legacy files name a net by its number.
  const std::map<std::int32_t, std::string>& netNames() const { return netNames_; }
  void AddNetName(std::int32_t net, std::string name) { netNames_.emplace(net, std::move(name)); }

  // Text and Arc records, which no writer converts: counted so that the
  // conversion can say so.
  std::uint64_t textCount() const { return textCount_; }
  std::uint64_t arcCount() const { return arcCount_; }
  void CountText() { ++textCount_; }
  void CountArc() { ++arcCount_; }

  // Whether the tracks, polygon segments, vias and free items are still
  // held: a run that writes no .kicad_pcb drops them (DropBoardItems) once
  // the legacy board is written, to spare their memory. Clear() keeps them
  // again. The free-item counts stay.
  bool keepsBoardItems() const { return keepBoardItems_; }
  void DropBoardItems();

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  // The last footprint of a number and the module made from it. They always
  // change together, so the module that follows a footprint found by number
  // is this pair's module.
  struct LastComponent {
    BoardComponent* footprint = nullptr;
    BoardModule* module = nullptr;
  };

  void Follow(BoardItemKind kind) {
    if (!itemOrder_.empty() && itemOrder_.back().kind == kind && itemOrder_.back().count < UINT32_MAX) {
      ++itemOrder_.back().count;
    } else {
      itemOrder_.push_back({kind, 1});
    }
  }

  std::deque<BoardComponent> components_;
  std::vector<BoardItemRun> itemOrder_;
  std::deque<BoardModule> modules_;
  // Every module's pads, chained per module. Held apart so that moving the
  // records leaves the pool (and the modules' view of it) in place; a
  // moved-from object has none until Clear().
  std::unique_ptr<std::deque<Pad>> pads_ = std::make_unique<std::deque<Pad>>();
  std::deque<BoardLine> tracks_;
  std::deque<BoardLine> polygonSegments_;
  std::deque<BoardVia> vias_;
  std::deque<FreePad> freePads_;
  std::deque<FreeLine> freeLines_;
  std::uint64_t freePadCount_ = 0;
  std::uint64_t freeLineCount_ = 0;
  std::map<std::int32_t, std::string> netNames_;
  std::uint64_t textCount_ = 0;
  std::uint64_t arcCount_ = 0;
  std::unordered_map<std::string, LastComponent, TextHash, std::equal_to<>> lastByNumber_;
  BoardComponent* currentComponent_ = nullptr;
  BoardModule* currentModule_ = nullptr;
  bool keepBoardItems_ = true;
};

}  // namespace solvane::pcb
