// Looking up and sorting the transaction types: the table is kept in code order so that
// every screen can find a code by binary search.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "model/data_set.h"

namespace cw {

// FindType's answers of kTypeNotFound or more mean the code is not in the table.
inline constexpr int kTypeNotFound = 9000;

// The slot holding `code`, or kTypeNotFound plus the last position probed.
int FindType(const DataSet& data, std::string_view code);
// Slots 1 to TypeCount by code, ascending by the character codes of the upper-cased codes.
void SortTypes(DataSet& data);
// Slots 1 to TypeCount by code, equal codes in slot order: the order a save writes them in,
// so that the file is sorted while the editor still shows the order typed, and a file
// loaded and saved again comes out the same.
std::array<int, kMaxTypes + 1> TypesInCodeOrder(const DataSet& data);

// The code a types list's code field gives, by the one case rule; empty when there is none:
// the field emptied or cancelled, or holding only "Ç", which upper-cases to the cancel marker.
std::string TypeCodeFromField(std::string_view field);
// A new type put at its place in code order, so that FindType finds it at once (the table
// must be in code order already); false when the table is full.
bool InsertType(DataSet& data, const TransactionType& type);

}  // namespace cw
