/*
 * Checks that SortBudgetLines puts the slot numbers in BudgetOrder into the order of their lines'
 * type codes. LinesOf fills slots from 1 upwards, and the test reads the resulting order back.
 */
#include "budget/budget_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cw {
namespace {

// Lines with the given type codes in slots 1, 2, ...; the account code tags each slot.
DataSet LinesOf(const std::vector<std::string>& codes) {
  DataSet data;
  for (std::size_t k = 0; k < codes.size(); ++k) {
    BudgetLine& line = data.Budget[k + 1];
    line.typeCode = codes[k];
    line.accountCode = std::to_string(k + 1);
  }
  data.BudgetCount = static_cast<int>(codes.size());
  return data;
}

// The sort is not stable, and the exact order of ties is pinned: two equal codes come out as 2, 1.
// Codes compare as unsigned bytes, so "FOOD" precedes "food" and a code starting with 0x9C comes
// last.
TEST(SortBudgetLines, OrdersByTypeCodeWithTiesAsTheHeapLeavesThem) {
  struct Case {
    const char* name;
    std::vector<std::string> codes;
    std::vector<int> slots;  // BudgetOrder 1..n afterwards
  } cases[] = {
      {"RENT FOOD CAR", {"RENT", "FOOD", "CAR"}, {3, 2, 1}},
      {"already sorted", {"CAR", "FOOD", "RENT"}, {1, 2, 3}},
      {"two equal codes", {"FOOD", "FOOD"}, {2, 1}},
      {"three equal codes", {"FOOD", "FOOD", "FOOD"}, {2, 3, 1}},
      {"character order, not alphabetic", {"food", "FOOD", "CAR", "\x9C" "A", "CARS"},
       {3, 5, 2, 1, 4}},
  };
  for (const auto& c : cases) {
    DataSet data = LinesOf(c.codes);
    SortBudgetLines(data, data.BudgetCount);
    std::vector<int> slots(data.BudgetOrder.begin() + 1,
                           data.BudgetOrder.begin() + 1 + data.BudgetCount);
    EXPECT_EQ(slots, c.slots) << c.name;
    // Entries past the count name the free slots, from which a new line takes its place, so
    // sorting must leave them alone.
    for (int p = data.BudgetCount + 1; p <= kMaxBudgetLines; ++p)
      ASSERT_EQ(data.BudgetOrder[p], p) << c.name;
  }
}

}  // namespace
}  // namespace cw
