/*
 * Holds the records of a PCB scan. AddComponent creates a footprint and its module as a pair and
 * indexes them by number, and LookUpComponent makes a pair current again. Pads are added to one
 * shared pool and chained per module. PlaceModules maps every module once the extent is known.
 */
#include "board_records.h"

#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "board_units.h"

namespace solvane::pcb {

void BoardRecords::Clear() {
  currentComponent_ = nullptr;
  currentModule_ = nullptr;
  lastByNumber_.clear();
  components_.clear();
  modules_.clear();
  // A moved-from object has no pool, so Clear gives it a new one before pads can be added.
  if (pads_) {
    pads_->clear();
  } else {
    pads_ = std::make_unique<std::deque<Pad>>();
  }
  tracks_.clear();
  itemOrder_.clear();
  polygonSegments_.clear();
  vias_.clear();
  freePads_.clear();
  freeLines_.clear();
  freePadCount_ = 0;
  freeLineCount_ = 0;
  netNames_.clear();
  textCount_ = 0;
  arcCount_ = 0;
  counts = {};
  header = {};
  keepBoardItems_ = true;
}

void BoardRecords::PlaceModules() {
  // Every placement is computed first, so an error from ToBoardPoint leaves every module's
  // placement unchanged.
  std::vector<BoardPoint> placements;
  placements.reserve(modules_.size());
  for (const BoardModule& module : modules_) placements.push_back(ToBoardPoint(module.position, extent));
  for (std::size_t i = 0; i < placements.size(); ++i) modules_[i].placement = placements[i];
}

void BoardRecords::DropBoardItems() {
  keepBoardItems_ = false;
  // Assigning empty containers, not clear(), hands their storage back.
  tracks_ = {};
  itemOrder_ = {};
  polygonSegments_ = {};
  vias_ = {};
  freePads_ = {};
  freeLines_ = {};
}

void BoardRecords::AddComponent(BoardComponent footprint) {
  BoardComponent& storedFootprint = components_.emplace_back(std::move(footprint));
  currentComponent_ = &storedFootprint;

  BoardModule module;
  module.position = storedFootprint.position;
  module.name = storedFootprint.reference;
  module.value = storedFootprint.value;
  module.componentNumber = storedFootprint.componentNumber;
  BoardModule& storedModule = modules_.emplace_back(std::move(module));
  currentModule_ = &storedModule;
  // insert_or_assign keeps only the latest pair: two Comp records numbered "7" leave the second
  // footprint and module found by "7".
  lastByNumber_.insert_or_assign(storedModule.componentNumber, LastComponent{currentComponent_, currentModule_});
}

void BoardRecords::LookUpComponent(std::string_view number) {
  // Not found: the current footprint stays, and so does its module, which is
  // already the last one of its number (set with it, here or when it was added).
  if (const auto found = lastByNumber_.find(number); found != lastByNumber_.end()) {
    currentComponent_ = found->second.footprint;
    currentModule_ = found->second.module;
  }
}

void BoardRecords::AddPadToCurrentModule(Pad pad) {
  // Chain links are 32-bit indexes, so the pool stops just below the 32-bit maximum, before a pad
  // is pushed.
  if (pads_->size() >= std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many pads");
  const auto index = static_cast<std::uint32_t>(pads_->size());
  pads_->push_back(std::move(pad));
  ModulePads& modulePads = currentModule_->pads;
  // The first pad sets the pool and the start; each later pad is linked from the previous last.
  // For example, pads at pool indexes 4 and 9 give pad 4 a nextInModule of 9, with last_ 9 and
  // count 2.
  if (modulePads.empty()) {
    modulePads.pool_ = pads_.get();
    modulePads.first_ = index;
  } else {
    (*pads_)[modulePads.last_].nextInModule = index;
  }
  modulePads.last_ = index;
  ++modulePads.count_;
}

}  // namespace solvane::pcb
