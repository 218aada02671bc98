#include "dataset/create_data_set.h"

#include <filesystem>
#include <string>

#include "console/pick_list.h"
#include "dataset/file_selection.h"
#include "dataset/open_close.h"
#include "dataset/pick_lists.h"
#include "dataset/screen_header.h"
#include "files/accounts_file.h"
#include "files/backup.h"
#include "files/kept_imports_name.h"
#include "program/program.h"

namespace cw {
namespace {

constexpr std::string_view kHeading = "Create New File";
constexpr int kAboutRow = 13;
constexpr int kYearRow = 15;

std::string YearText(int month, int twoDigitYear) {
  return std::string(MonthName(month)) + " " + std::to_string(FullYear(twoDigitYear));
}

// "N" abandons; the answer is read as ReadChoiceKey gives it.
bool Confirmed(Program& program, std::string_view question, bool beep) {
  program.console.ShowStatus(question);
  if (beep) program.console.Beep();
  return program.console.ReadChoiceKey('Y', 'N') == "Y";
}

void SetFinancialYear(Program& program, int month) {
  DataSet& data = program.data;
  data.YearStartMonth = month;
  data.YearStartYear = program.CurrentYear;
  data.Year = DeriveFinancialYear(month, program.CurrentYear);
}

// The accounts file (its date line the working date) and both ledger files; false leaves
// the new set closed.
bool WriteNewFiles(Program& program, const std::string& stem) {
  program.console.ShowWorkStatus("Please Wait Creating File...");
  // What was imported into a set of the same name is not about this one (a backup has it).
  std::error_code ignored;
  std::filesystem::remove(ImportPath(stem), ignored);
  return WriteAccountsFile(program, AccountsPath(stem), program.WorkingDate) &&
         CreateLedgerFiles(program, stem);
}

}  // namespace

int LoadTemplate(Program& program) {
  std::string name = EnterFilename(program);
  if (name.empty()) return 1;
  std::string stem = program.DataPath + name;
  if (!FindAccountsFile(program, stem)) return 1;
  if (!ReadWholeAccountsFile(program, stem, program.data, LoadMode::Template)) return 1;
  AskForPassword(program, program.data.FilePassword);
  program.console.ShowWorkStatus(kLoadingText);
  return 0;
}

void CreateDataSet(Program& program) {
  Console& console = program.console;
  DrawScreenHeader(program, kHeading);
  if (Confirmed(program, "Load Template From An Existing File (Y/N)?", false)) {
    if (LoadTemplate(program) != 0) return;
    DrawScreenHeader(program, kHeading);
  }
  int month = ChooseMonth(program, "Year Start");
  if (month == kPickCancelled) return;
  DrawScreenHeader(program, kHeading);
  std::string name = EnterFilename(program);
  if (name.empty()) return;
  DrawScreenHeader(program, kHeading);
  console.PrintCentred("About To Create File " + name + std::string(kAccountsExtension), kAboutRow);
  FinancialYear year = DeriveFinancialYear(month, program.CurrentYear);
  console.PrintCentred("With A Financial Year From " +
                           YearText(year.FinancialYearStartMonth, year.FinancialYearStartYear) +
                           " To " + YearText(year.FinancialYearEndMonth, year.FinancialYearEndYear),
                       kYearRow);
  if (!Confirmed(program, "Please Confirm (Y/N)?", false)) return;
  std::string directory = program.DataPath;
  std::string stem = directory + name;
  bool replacing = FileExists(program, AccountsPath(stem));
  if (replacing && !Confirmed(program, "Warning File Already Exists Overwrite (Y/N)?", true))
    return;
  LockResult lock = LockDataSet(program, stem);
  if (lock == LockResult::InUse) console.PressSpaceToContinue(kFileInUseText);
  if (lock != LockResult::Locked) return;
  // The set being replaced goes to the backups first: an overwrite can be taken back.
  if (replacing && !BackUpDataSet(program, directory, name))
    program.console.PressSpaceToContinue(kBackupFailedText);
  SetFinancialYear(program, month);
  if (!WriteNewFiles(program, stem)) {
    UnlockDataSet(program);
    return;
  }
  // Before the wait: a hang-up there must find the lock file about the new set.
  MarkNewDataSetInUse(program);
  console.ShowStatus("File Created... Press The Space Bar To Continue");
  while (console.ReadKey() != KeyCode::Space) {
  }
  program.CurrentFileName = name;
  program.OpenDataPath = OpenSetDirectory(directory);
  program.FileOpen = 1;
}

}  // namespace cw
