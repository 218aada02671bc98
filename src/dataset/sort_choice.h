// What the ledger and regular-transaction sorts share: the "Sort By" prompt and one text
// key per item, put in order by the one heap sort.
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "model/data_set.h"

namespace cw {

class Console;

inline constexpr int kByDate = '1', kByType = '2', kByDescription = '3';

// One text key per slot number or regular-transaction index.
using SortKeys = std::array<std::string, kEntriesPerAccount + 1>;

// Esc or one of the three choices; every other key is ignored.
int ReadSortChoice(Console& console, std::string_view prompt);
std::string KeyOfFields(int choice, std::string_view date, std::string_view type,
                        std::string_view description);
void SortOrder(std::span<int> order, int count, const SortKeys& keys);

}  // namespace cw
