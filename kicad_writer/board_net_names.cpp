#include "board_net_names.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>

#include "coordinate_map.h"
#include "kicad_footprint_body.h"
#include "kicad_pcb_writer.h"

namespace solvane::pcb {
namespace {

using PinKey = std::pair<std::string, std::string>;  // reference, pin number or pad name

// The net of every pad a single footprint of its reference holds; nothing
// for a reference two modules share or a pad name whose pads differ in net.
std::map<PinKey, std::int32_t> PadNets(const BoardRecords& records) {
  std::map<std::string, int> modulesNamed;
  for (const Tmodulo& module : records.moduleList()) ++modulesNamed[module.name];
  std::map<PinKey, std::int32_t> nets;
  std::set<PinKey> ambiguous;
  for (const Tmodulo& module : records.moduleList()) {
    if (modulesNamed[module.name] > 1) continue;
    for (const Tpad& pad : module.pads) {
      const std::int32_t net = PadHasNet(pad) ? pad.net : 0;
      const auto [found, added] = nets.try_emplace({module.name, pad.name}, net);
      if (!added && found->second != net) ambiguous.insert(found->first);
    }
  }
  for (const PinKey& key : ambiguous) nets.erase(key);
  return nets;
}

// The schematic names the board's nets take: by board net, the name of the
// schematic net that agrees with it on the pins both sides hold.
std::map<std::int32_t, std::string> SchematicNames(const BoardRecords& records, const kicad::SheetNets& schematic) {
  std::set<PinKey> pins;
  for (const kicad::SheetPin& pin : schematic.pins) {
    if (pin.ownReference) pins.insert({pin.reference, pin.number});
  }
  std::map<PinKey, std::int32_t> common = PadNets(records);
  std::erase_if(common, [&pins](const auto& entry) { return !pins.contains(entry.first); });
  std::unordered_map<std::int32_t, std::size_t> commonPads;  // board net -> its pads both sides hold
  for (const auto& [key, net] : common) ++commonPads[net];

  std::map<std::int32_t, std::string> names;
  for (const kicad::NamedNet& net : schematic.named) {
    std::set<PinKey> held;
    for (const kicad::SheetPin& pin : net.pins) {
      if (pin.ownReference && common.contains({pin.reference, pin.number})) held.insert({pin.reference, pin.number});
    }
    if (held.empty()) continue;
    const std::int32_t boardNet = common.at(*held.begin());
    const bool agree = boardNet != 0 && commonPads[boardNet] == held.size() &&
                       std::all_of(held.begin(), held.end(), [&](const PinKey& key) { return common.at(key) == boardNet; });
    if (agree) names.emplace(boardNet, net.name);
  }
  return names;
}

}  // namespace

std::map<std::int32_t, std::string> BoardNetNames(const BoardRecords& records, const kicad::SheetNets* schematic) {
  std::set<std::int32_t> nets;
  for (const Tmodulo& module : records.moduleList()) {
    for (const Tpad& pad : module.pads) {
      if (PadHasNet(pad)) nets.insert(pad.net);
    }
  }
  for (const FreePad& pad : records.freePads()) {
    if (pad.net != 0 && pad.attribute != PadAttribute::Meca) nets.insert(pad.net);
  }
  std::map<std::int32_t, std::string> names;
  if (schematic != nullptr) names = SchematicNames(records, *schematic);
  std::set<std::string> taken;
  for (const auto& [net, name] : names) taken.insert(name);
  for (const std::int32_t net : nets) {
    const auto record = records.netNames().find(net);
    if (names.contains(net) || record == records.netNames().end() || taken.contains(record->second)) continue;
    names.emplace(net, record->second);
    taken.insert(record->second);
  }
  for (const std::int32_t net : nets) {
    if (names.contains(net)) continue;
    const std::string base = NetName(net);
    std::string name = base;
    for (std::int64_t suffix = 2; taken.contains(name); ++suffix) name = base + "_" + IntText(suffix);
    names.emplace(net, name);
    taken.insert(name);
  }
  return names;
}

}  // namespace solvane::pcb
