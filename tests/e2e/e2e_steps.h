// Steps that several end-to-end tests take in the same way.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/tmux_pane.h"
#include "model/data_set.h"

namespace cw::test {

// The working date of tests that need no particular one: typed, so that they pass on any day.
inline constexpr const char* kWorkingDate = "150626";
inline constexpr int kWorkingYear = 26, kWorkingMonth = 6;

// The colour question ("n"), the sign-on box and the working date typed as DDMMYY (empty:
// today's, as offered).
inline void StartOnDate(TmuxPane& pane, const std::string& date) {
  ASSERT_TRUE(pane.WaitFor("Are You Using A Colour Monitor (Y/N)?"));
  pane.Literal("n");
  ASSERT_TRUE(pane.WaitFor("Press The Space Bar To Continue..."));
  pane.Keys("Space");
  ASSERT_TRUE(pane.WaitFor("Enter Date:"));
  if (!date.empty()) pane.Literal(date);
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
}

// Main menu "1" and the name of a data set without a password.
inline void ChooseOpenFile(TmuxPane& pane, const std::string& name) {
  pane.Literal("1");
  ASSERT_TRUE(pane.WaitFor("Enter Filename:"));
  pane.Literal(name);
  pane.Keys("Enter");
}

// Set Up "Create New File" from the main menu: no template, the year starting in January,
// the name typed and confirmed with "y".
inline void ConfirmNewDataSet(TmuxPane& pane, const std::string& name) {
  pane.Literal("2");
  ASSERT_TRUE(pane.WaitFor("Coinwick Set Up Menu"));
  pane.Literal("1");
  ASSERT_TRUE(pane.WaitFor("Load Template From An Existing File (Y/N)?"));
  pane.Literal("n");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select Start Month"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Enter Filename:"));
  pane.Literal(name);
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Please Confirm (Y/N)?"));
  pane.Literal("y");
}

// From a sub-menu ("0") to the main menu, then Close File.
inline void CloseFromSubMenu(TmuxPane& pane) {
  pane.Literal("0");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  pane.Literal("6");
  ASSERT_TRUE(pane.WaitFor("No File Open"));
}

// At the Reports menu: the list of transaction types to the printer, back at the menu.
inline void PrintTypesList(TmuxPane& pane) {
  pane.Literal("1");
  ASSERT_TRUE(pane.WaitFor("Send To Printer Or Screen (P/S)?"));
  pane.Literal("p");
  ASSERT_TRUE(pane.WaitFor("Ready Printer And Press Space To Print Or [Esc] To Cancel"));
  pane.Keys("Space");
  ASSERT_TRUE(pane.WaitFor("List Transaction Types"));
}

// A file's bytes as they are on disk ("" when it cannot be read).
inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// NAME.CW as `fill` leaves a blank data set, with `dateLine` as its date line, beside
// blank ledger files.
void WriteDataSetFiles(const std::filesystem::path& dir, const std::string& name,
                       const std::string& dateLine, const std::function<void(DataSet&)>& fill);

// HOME with one account, HO "Household", opening at 100.00 and at `balance` now, the types
// FOOD and RENT and a year from April 89, its first entries the 46-byte `records`.
void WriteHouseholdDataSet(const std::filesystem::path& dir, double balance,
                           const std::vector<std::string>& records);

}  // namespace cw::test
