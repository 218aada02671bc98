/*
 * Keeps the type table in code order and searches it. FindType halves the range, so it relies on
 * the order that SortTypes sets up and InsertType preserves.
 */
#include "model/type_table.h"

#include <algorithm>
#include <numeric>

#include "console/field_editor.h"
#include "model/heap_sort.h"
#include "text/case_rule.h"

namespace cw {

// high moves to mid, not below it, so once low and high meet one more probe is made
// (the final flag) before the search gives up.
int FindType(const DataSet& data, std::string_view code) {
  int low = 1, high = data.TypeCount, mid = 0;
  bool found = false, final = false;
  while (low <= high && !found) {
    mid = (low + high) / 2;
    int order = CompareCodes(code, data.Types[mid].code);
    if (order < 0)
      high = mid;
    else if (order > 0)
      low = mid + 1;
    else
      found = true;
    // When low equals high, a code sorting before that slot leaves the range unchanged, so without
    // this break the loop would never end.
    if (final) break;
    if (low == high) final = true;
  }
  // A miss carries the last slot probed, which is 0 for an empty table and not always the place to
  // insert.
  return found ? mid : kTypeNotFound + mid;
}

void SortTypes(DataSet& data) {
  HeapSort(
      data.TypeCount, [&](int p) { return data.Types[p]; },
      [&](int p, const TransactionType& type) { data.Types[p] = type; },
      [](const TransactionType& a, const TransactionType& b) {
        return CompareCodes(a.code, b.code) < 0;
      });
}

// Leaves the table as it is and returns slot numbers from position 1; equal codes keep their slot
// order, which the heap sort does not promise.
std::array<int, kMaxTypes + 1> TypesInCodeOrder(const DataSet& data) {
  std::array<int, kMaxTypes + 1> order{};
  auto first = order.begin() + 1, last = first + data.TypeCount;
  std::iota(first, last, 1);
  std::stable_sort(first, last,
                   [&](int a, int b) { return CompareCodes(data.Types[a].code, data.Types[b].code) < 0; });
  return order;
}

std::string TypeCodeFromField(std::string_view field) {
  std::string code = UpperCodePage(TrimText(field));
  return IsEditCancelled(code) ? std::string() : code;
}

bool InsertType(DataSet& data, const TransactionType& type) {
  if (data.TypeCount >= kMaxTypes) return false;
  auto first = data.Types.begin() + 1, last = first + data.TypeCount;
  // A code equal to existing ones goes in after them.
  auto place =
      std::upper_bound(first, last, type, [](const TransactionType& a, const TransactionType& b) {
        return CompareCodes(a.code, b.code) < 0;
      });
  // Shifts the tail up one slot, last item first; the capacity test above guarantees that the
  // extra slot exists.
  std::move_backward(place, last, last + 1);
  *place = type;
  ++data.TypeCount;
  return true;
}

}  // namespace cw
