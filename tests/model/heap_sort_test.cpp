/*
 * Checks HeapSortOrder, which rearranges a table of item numbers by the key a callback gives for
 * each item and leaves the keys where they are. Order tables count from 1, and slot 0 takes no
 * part. The exact order of equal keys is pinned as well as the ascending rule.
 */
#include "model/heap_sort.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace cw::test {
namespace {

std::vector<int> SortedOrder(const std::vector<std::string>& keys) {
  // One extra slot lets positions run from 1, so item 1 reads keys[0]. Slot 0 is dropped from the
  // result.
  std::vector<int> order(keys.size() + 1);
  for (std::size_t p = 0; p < order.size(); ++p) order[p] = static_cast<int>(p);
  HeapSortOrder(order, static_cast<int>(keys.size()),
                [&](int item) { return keys[static_cast<std::size_t>(item - 1)]; });
  return {order.begin() + 1, order.end()};
}

TEST(HeapSortOrder, AscendsAndLeavesPositionsAfterTheCountAlone) {
  std::vector<std::string> keys = {"900105", "891231", "900101"};
  EXPECT_EQ(SortedOrder(keys), (std::vector<int>{2, 3, 1}));

  std::array<int, 6> order = {0, 1, 2, 3, 4, 5};
  // Items 4 and 5 have the smallest keys but lie past the count of 3, so they would move forward
  // if the count were ignored.
  std::array<std::string, 6> key = {"", "C", "A", "B", "0", "0"};
  HeapSortOrder(order, 3, [&](int item) { return key[static_cast<std::size_t>(item)]; });
  EXPECT_EQ(order, (std::array<int, 6>{0, 2, 3, 1, 4, 5}));
}

TEST(HeapSortOrder, EqualKeysComeOutAsTheSiftRuleLeavesThem) {
  EXPECT_EQ(SortedOrder({"K", "K"}), (std::vector<int>{2, 1}));  // A then B gives B, A
  // The three A items come out as 5, 3, 1 and the B items as 4, 2, so the sort is not stable.
  EXPECT_EQ(SortedOrder({"A", "B", "A", "B", "A"}), (std::vector<int>{5, 3, 1, 4, 2}));
  EXPECT_EQ(SortedOrder({"FOOD", "Food", "Rent June", "Rent"}), (std::vector<int>{1, 2, 4, 3}));
}

TEST(HeapSortOrder, ManyKeysAscend) {
  std::vector<std::string> keys;
  // The keys compare as text, not as numbers.
  for (int i = 0; i < 500; ++i) keys.push_back(std::to_string((i * 7919) % 1000));
  std::vector<int> order = SortedOrder(keys);
  for (std::size_t p = 1; p < order.size(); ++p)
    EXPECT_LE(keys[static_cast<std::size_t>(order[p - 1] - 1)],
              keys[static_cast<std::size_t>(order[p] - 1)]);
}

}  // namespace
}  // namespace cw::test
