// The charts, in the order the chart screen turns through them: each one's name on the
// command line, its title, its figures, its picture and its image. A new chart is an entry
// here with its figures, picture and image.
#pragma once
#include <span>
#include <string_view>

namespace cw {

class Console;
class SvgImage;
struct ChartSet;
struct Program;

enum class ChartKind { Money, Budget, Balance };

struct ChartEntry {
  ChartKind kind;
  std::string_view name;  // as the command line names it
  std::string_view title;
  std::string_view helpText;  // as the command line's help describes it
  // Its part of the set, for the accounts of `choice` over the criteria's range.
  void (*figures)(Program& program, int choice, ChartSet& charts);
  void (*picture)(Console& console, const ChartSet& charts);  // rows 8 to 23 and the status
  void (*image)(SvgImage& svg, const ChartSet& charts);
  // The type it shows is its own choice (F1 on the screen), not a filter of the entries.
  bool picksType = false;
};

std::span<const ChartEntry> ChartTable();
const ChartEntry& ChartOf(ChartKind kind);
// Null for a name no chart has.
const ChartEntry* ChartNamed(std::string_view name);
// The chart `by` places after `kind` in the table, round from the last to the first.
ChartKind TurnedChart(ChartKind kind, int by);

}  // namespace cw
