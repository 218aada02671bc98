/*
 * Turns a key press into a sort field, an item's fields into one text key, and those keys into an
 * order of item numbers.
 */
#include "dataset/sort_choice.h"

#include "console/console.h"
#include "console/field_editor.h"
#include "model/date.h"
#include "model/heap_sort.h"
#include "text/case_rule.h"

namespace cw {

int ReadSortChoice(Console& console, std::string_view prompt) {
  HelpScope none(console, {});  // a one-key question: the list's window is not about it
  console.ShowStatus(prompt);
  for (;;) {
    int key = console.ReadKey();
    if (key == KeyCode::Esc || key == kByDate || key == kByType || key == kByDescription)
      return key;
  }
}

std::string KeyOfFields(int choice, std::string_view date, std::string_view type,
                        std::string_view description) {
  if (choice == kByDate) return Date(TrimTextView(date)).SortKey();
  // Types are upper-cased so that case does not separate them; descriptions keep theirs.
  return choice == kByType ? UpperCodePage(TrimTextView(type)) : TrimText(description);
}

void SortOrder(std::span<int> order, int count, const SortKeys& keys) {
  // Only the numbers in `order` are rearranged; each indexes `keys`, so none may exceed
  // kEntriesPerAccount.
  HeapSortOrder(order, count, [&keys](int item) -> const std::string& { return keys[item]; });
}

}  // namespace cw
