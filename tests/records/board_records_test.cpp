#include "board_records.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace solvane::pcb {
namespace {

Pad Named(std::string name) {
  Pad pad;
  pad.name = std::move(name);
  return pad;
}

std::vector<std::string> PadNames(const BoardModule& module) {
  std::vector<std::string> names;
  for (const Pad& pad : module.pads) names.push_back(pad.name);
  return names;
}

// Records are handed on by value (a conversion returns them): the modules'
// pads, the current records and the lookup by number follow them.
TEST(BoardRecords, MovedRecordsKeepTheirModulesPadsAndCurrentRecords) {
  BoardRecords records;
  BoardComponent first;
  first.componentNumber = "1";
  records.AddComponent(first);
  records.AddPadToCurrentModule(Named("1"));
  records.AddPadToCurrentModule(Named("2"));
  BoardComponent second;
  second.componentNumber = "2";
  records.AddComponent(second);
  records.AddPadToCurrentModule(Named("A"));

  BoardRecords moved(std::move(records));
  BoardRecords assigned;
  assigned = std::move(moved);
  ASSERT_EQ(assigned.modules().size(), 2u);
  EXPECT_EQ(PadNames(assigned.modules()[0]), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(PadNames(assigned.modules()[1]), (std::vector<std::string>{"A"}));

  assigned.LookUpComponent("1");
  assigned.AddPadToCurrentModule(Named("3"));
  EXPECT_EQ(PadNames(assigned.modules()[0]), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(assigned.currentModule(), &assigned.modules()[0]);

  // What was moved from can be used again once cleared.
  records.Clear();
  records.AddComponent(first);
  records.AddPadToCurrentModule(Named("9"));
  EXPECT_EQ(PadNames(records.modules()[0]), (std::vector<std::string>{"9"}));
}

}  // namespace
}  // namespace solvane::pcb
