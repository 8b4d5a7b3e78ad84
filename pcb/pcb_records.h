#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace solvane::pcb {

// One pad of a module, in board units except the offsets (Tango units,
// relative to the module, Y counted upwards).
struct Tpad {
  std::string name;
  std::string_view shape;  // KiCad shape letter: "C", "O" or "R" (a text of the pad tables)
  std::int32_t sizeX = 0;
  std::int32_t sizeY = 0;
  std::int32_t orientation = 0;
  std::int32_t drill = 0;
  std::string_view attribute;  // "STD", "MECA" or "SMD" (a text of the pad tables)
  std::int32_t net = 0;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
};

// One Comp record as read.
struct Tfootprint {
  std::string reference;
  std::string value;
  std::string secondString;
  std::int32_t x = 0;  // Tango units, unconverted
  std::int32_t y = 0;
  std::string componentNumber;  // the number token's text, compared as text
};

// A straight line in board units (0.0001 inch) on a KiCad layer number of
// the legacy format (-1 when the Tango layer has no mapping).
struct BoardLine {
  std::int32_t kicadLayer = 0;
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;
  std::int32_t width = 0;

  friend bool operator==(const BoardLine&, const BoardLine&) = default;
};

// A via in board units.
struct BoardVia {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t diameter = 0;
};

// The module of one component: its position, texts, pads and drawing lines.
struct Tmodulo {
  std::int32_t x = 0;  // Tango units, unconverted
  std::int32_t y = 0;
  std::string name;
  std::string value;
  std::string componentNumber;
  // Vectors, not deques: an empty deque already allocates, and a board has
  // tens of thousands of modules.
  std::vector<Tpad> pads;  // file order, duplicate names allowed
  // Drawing lines in file order: relative to the module, Y counted downwards
  // (written as "DS" lines).
  std::vector<BoardLine> drawingSegments;
};

// The records of one scan: footprintList and moduleList in Comp-record order,
// the current records, and indexes by component number so that the lookup of
// a Line or Pad record's component takes constant time.
//
// The deques keep every record at a fixed address, so the current pointers
// and the indexes stay valid while records are appended; Clear() drops the
// records and resets every pointer with them.
class PcbRecords {
 public:
  const std::deque<Tfootprint>& footprintList() const { return footprintList_; }
  const std::deque<Tmodulo>& moduleList() const { return moduleList_; }

  // Board-level items in file order, coordinates already mapped onto the
  // board: tracks from Line/TR records, polygon outline segments, vias.
  const std::deque<BoardLine>& tracks() const { return tracks_; }
  const std::deque<BoardLine>& polygonSegments() const { return polygonSegments_; }
  const std::deque<BoardVia>& vias() const { return vias_; }

  Tfootprint* currentFootprint() const { return currentFootprint_; }
  Tmodulo* currentModule() const { return currentModule_; }
  const Tpad* currentPad() const { return currentPad_; }

  // Drops every record; no current record remains.
  void Clear();

  // Appends the footprint and a module made from it; both become current.
  void AddComponent(Tfootprint footprint);

  // Component lookup by number: the last footprint whose number is `number`
  // becomes current (none found: the current one stays); then the last module
  // whose number equals the current footprint's becomes current (none: stays).
  void LookUpComponent(std::string_view number);

  // Appends a pad to the current module, which must exist; it becomes current.
  void AddPadToCurrentModule(Tpad pad);

  void AddTrack(const BoardLine& track) { tracks_.push_back(track); }
  void AddPolygonSegment(const BoardLine& segment) { polygonSegments_.push_back(segment); }
  void AddVia(const BoardVia& via) { vias_.push_back(via); }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  template <typename Record>
  using LastByNumber = std::unordered_map<std::string, Record*, TextHash, std::equal_to<>>;

  std::deque<Tfootprint> footprintList_;
  std::deque<Tmodulo> moduleList_;
  std::deque<BoardLine> tracks_;
  std::deque<BoardLine> polygonSegments_;
  std::deque<BoardVia> vias_;
  LastByNumber<Tfootprint> lastFootprintByNumber_;
  LastByNumber<Tmodulo> lastModuleByNumber_;
  Tfootprint* currentFootprint_ = nullptr;
  Tmodulo* currentModule_ = nullptr;
  Tpad* currentPad_ = nullptr;
};

}  // namespace solvane::pcb
