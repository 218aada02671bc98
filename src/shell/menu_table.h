// The built-in menu texts and their layout on screen.
#pragma once
#include <array>
#include <string_view>

namespace cw {

inline constexpr int kMenuCount = 4;
inline constexpr std::array<int, kMenuCount + 1> MenuItemCount = {0, 9, 10, 8, 10};
extern const std::array<std::string_view, 38> MenuText;  // entries 1..37

struct MenuItemPlace {
  int column;
  int row;
  std::string_view label;  // "(1) " .. "(0) "
  std::string_view text;
};

int HighestOption(int menu);  // the option number of the "(0)" item
MenuItemPlace MenuItem(int menu, int option);
std::string_view MenuTitle(int menu);

}  // namespace cw
