// The one heap sort of the program, on positions 1 to n. Its exact sift rule decides where
// items with equal keys end up, so every table sorted with it orders ties the same way.
#pragma once
#include <span>

namespace cw {

// get(p) copies the item at position p, put(p, item) stores one there, and less(a, b)
// compares two items. The item being sifted is held aside, so no position is spare.
template <class Get, class Put, class Less>
void HeapSort(int n, Get get, Put put, Less less) {
  auto siftDown = [&](int position, int size, auto item) {
    for (;;) {
      int child = 2 * position;
      if (child > size) break;
      if (child < size && less(get(child), get(child + 1))) ++child;
      if (!less(item, get(child))) break;
      put(position, get(child));
      position = child;
    }
    put(position, item);
  };
  for (int start = n / 2; start >= 1; --start) siftDown(start, n, get(start));
  for (int size = n - 1; size >= 1; --size) {
    auto item = get(size + 1);
    put(size + 1, get(1));
    siftDown(1, size, item);
  }
}

// Permutes order[1..n] so that keyOf(order[p]) ascends; the items themselves stay put.
template <class KeyOf>
void HeapSortOrder(std::span<int> order, int n, KeyOf keyOf) {
  HeapSort(
      n, [&](int p) { return order[p]; }, [&](int p, int item) { order[p] = item; },
      [&](int a, int b) { return keyOf(a) < keyOf(b); });
}

}  // namespace cw
