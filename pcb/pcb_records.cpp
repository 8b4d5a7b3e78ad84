/*
 * Keeps the records of one board scan. AddComponent stores each Comp record twice, as a footprint
 * and as a module, indexed by component number. LookUpComponent moves the current pointers to the
 * last records with a number, and AddPadToCurrentModule attaches pads to whichever module is
 * current.
 */
#include "pcb_records.h"

#include <utility>

namespace solvane::pcb {

void PcbRecords::Clear() {
  // The pointers and indexes point into the deques cleared below, so all of them are reset
  // together and none is left dangling.
  currentFootprint_ = nullptr;
  currentModule_ = nullptr;
  currentPad_ = nullptr;
  lastFootprintByNumber_.clear();
  lastModuleByNumber_.clear();
  footprintList_.clear();
  moduleList_.clear();
  tracks_.clear();
  polygonSegments_.clear();
  vias_.clear();
}

void PcbRecords::AddComponent(Tfootprint footprint) {
  Tfootprint& storedFootprint = footprintList_.emplace_back(std::move(footprint));
  // With insert_or_assign, a repeated component number makes the newest record the one that
  // lookups find.
  lastFootprintByNumber_.insert_or_assign(storedFootprint.componentNumber, &storedFootprint);
  currentFootprint_ = &storedFootprint;

  Tmodulo module;
  module.x = storedFootprint.x;
  module.y = storedFootprint.y;
  module.name = storedFootprint.reference;
  module.value = storedFootprint.value;
  module.componentNumber = storedFootprint.componentNumber;
  Tmodulo& storedModule = moduleList_.emplace_back(std::move(module));
  lastModuleByNumber_.insert_or_assign(storedModule.componentNumber, &storedModule);
  currentModule_ = &storedModule;
}

void PcbRecords::LookUpComponent(std::string_view number) {
  if (const auto found = lastFootprintByNumber_.find(number); found != lastFootprintByNumber_.end()) {
    currentFootprint_ = found->second;
  }
  // If no footprint has matched yet, there is no number to find a module by.
  if (currentFootprint_ == nullptr) return;
  // The module is looked up by the current footprint's number, which is an earlier footprint's
  // number when `number` was not found.
  if (const auto found = lastModuleByNumber_.find(currentFootprint_->componentNumber);
      found != lastModuleByNumber_.end()) {
    currentModule_ = found->second;
  }
}

void PcbRecords::AddPadToCurrentModule(Tpad pad) {
  currentPad_ = &currentModule_->pads.emplace_back(std::move(pad));
}

}  // namespace solvane::pcb
