/*
 * Each chooser draws a box over the screen, pushes its lines into a vector and hands them to
 * PickLine, whose result it returns unchanged, so the order of pushing decides which number stands
 * for which line.
 */
#include "dataset/pick_lists.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/pick_list.h"

namespace cw {
namespace {

constexpr int kAccountBoxColumn = 29, kAccountBoxRow = 9, kAccountBoxWidth = 22,
              kAccountBoxHeight = 12;
// The lists start one cell inside the frame, so a line is two cells narrower than its box: 22 - 2
// = 20 here, 13 - 2 = 11 for months.
constexpr int kAccountLineWidth = 20;
constexpr int kMonthBoxColumn = 35, kMonthBoxRow = 8, kMonthBoxWidth = 13, kMonthBoxHeight = 14;
constexpr int kMonthLineWidth = 11;
constexpr int kModeWithoutEsc = 1, kModeWithAll = 2;

}  // namespace

int ChooseAccount(Program& program, std::string_view prompt, int mode) {
  Console& console = program.console;
  std::string status = "Press Enter To Select " + std::string(prompt);
  if (mode != kModeWithoutEsc) status += " Or Esc To Cancel";
  console.ShowStatus(status);
  int extra = mode == kModeWithAll ? 1 : 0;
  console.DrawPopupBox(kAccountBoxColumn, kAccountBoxRow, kAccountBoxWidth,
                       kAccountBoxHeight + extra);
  std::vector<std::string> lines;
  // The clamp keeps k within 1 to kMaxAccounts even when the stored count is out of range; slot 0
  // is not listed.
  int count = std::clamp(program.data.AccountCount, 0, kMaxAccounts);
  for (int k = 1; k <= count; ++k) lines.push_back(program.data.Accounts[k].name);
  if (extra) lines.push_back("All Accounts");
  return PickLine(console, kAccountBoxColumn + 1, kAccountBoxRow + 1, kAccountLineWidth, lines);
}

int ChooseMonth(Program& program, std::string_view purpose) {
  Console& console = program.console;
  console.ShowStatus("Press Enter To Select Start Month For " + std::string(purpose) +
                     " Or [Esc] To Cancel");
  console.DrawBox(kMonthBoxColumn, kMonthBoxRow, kMonthBoxWidth, kMonthBoxHeight);
  std::vector<std::string> lines;
  for (int month = 1; month <= 12; ++month) lines.emplace_back(MonthName(month));
  return PickLine(console, kMonthBoxColumn + 1, kMonthBoxRow + 1, kMonthLineWidth, lines);
}

}  // namespace cw
