#include "dataset/create_data_set.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "calendar/dates.h"
#include "console/pick_list.h"
#include "dataset/carry_forward.h"
#include "dataset/file_selection.h"
#include "dataset/open_close.h"
#include "dataset/pick_lists.h"
#include "dataset/screen_header.h"
#include "files/accounts_file.h"
#include "files/backup.h"
#include "files/ledger_store.h"
#include "model/date.h"
#include "program/program.h"
#include "text/case_rule.h"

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

// The window of two-digit years: a year may start from 1980 and must end by 2079.
constexpr int kFirstStartYear = 1980, kLastStartYear = 2078;

int ClampedStart(int fullYear) { return std::clamp(fullYear, kFirstStartYear, kLastStartYear); }

// The full year in which the financial year starting in `month` and holding the working
// date began.
int StartHoldingWorkingDate(const Program& program, int month) {
  Date date(program.WorkingDate);
  if (!date.Valid()) return ClampedStart(FullYear(program.CurrentYear));
  int year = FullYear(date.Year());
  return ClampedStart(date.Month() >= month ? year : year - 1);
}

// The first start in `month` after the template's year ends, so the two never overlap.
int StartAfterTemplate(const FinancialYear& templateYear, int month) {
  int endYear = FullYear(templateYear.FinancialYearEndYear);
  return ClampedStart(month > templateYear.FinancialYearEndMonth ? endYear : endYear + 1);
}

void ShowFinancialYear(Console& console, int month, int startYear) {
  FinancialYear year = DeriveFinancialYear(month, startYear % 100);
  console.PrintCentred("With A Financial Year From " +
                           YearText(year.FinancialYearStartMonth, year.FinancialYearStartYear) +
                           " To " + YearText(year.FinancialYearEndMonth, year.FinancialYearEndYear),
                       kYearRow);
}

// The confirmation, with PgUp and PgDn moving the start a year; false on "N".
bool ConfirmYear(Console& console, int month, int& startYear) {
  console.ShowStatus("Please Confirm (Y/N)? [PgUp]/[PgDn] Change The Year");
  for (;;) {
    ShowFinancialYear(console, month, startYear);
    int key = console.ReadKey();
    if (key == KeyCode::PgUp) startYear = ClampedStart(startYear + 1);
    if (key == KeyCode::PgDn) startYear = ClampedStart(startYear - 1);
    if (key > 0 && key < 256) {
      char answer = UpperCodePage(static_cast<char>(key));
      if (answer == 'Y' || answer == 'N') return answer == 'Y';
    }
  }
}

void SetFinancialYear(Program& program, int month, int startYear) {
  DataSet& data = program.data;
  data.YearStartMonth = month;
  data.YearStartYear = startYear % 100;
  data.Year = DeriveFinancialYear(month, data.YearStartYear);
}

// Both ledger files, with what the template carries, before the accounts file that counts
// their entries; false leaves the new set closed. A set from a template records the day
// before its year, so that its regular transactions are posted from the year's first day.
bool WriteNewFiles(Program& program, const std::string& stem, const TemplateCarry& carry,
                   bool fromTemplate) {
  program.console.ShowWorkStatus("Please Wait Creating File...");
  if (fromTemplate) program.data.LastUpdateDate = DayBeforeFinancialYear(program.data.Year);
  DateKey dateLine = fromTemplate ? program.data.LastUpdateDate : DateKey(program.WorkingDate);
  return CreateLedgerFiles(program, stem) && WriteCarriedEntries(program, carry) &&
         WriteKeptImports(program, stem, carry) &&
         WriteAccountsFile(program, AccountsPath(stem), dateLine);
}

}  // namespace

int LoadTemplate(Program& program, TemplateCarry& carry) {
  std::string name = EnterFilename(program);
  if (name.empty()) return 1;
  std::string stem = program.DataPath + name;
  if (!FindAccountsFile(program, stem)) return 1;
  if (!ReadWholeAccountsFile(program, stem, program.data, LoadMode::Template)) return 1;
  AskForPassword(program, program.data.FilePassword);
  program.console.ShowWorkStatus(kLoadingText);
  if (Confirmed(program, kCarryQuestion, false) && !ReadUnreconciledEntries(program, stem, carry))
    return 1;
  ReadKeptImports(program, stem, carry);
  return 0;
}

Creation CreateDataSet(Program& program) {
  Console& console = program.console;
  DrawScreenHeader(program, kHeading);
  std::optional<FinancialYear> templateYear;
  auto carry = std::make_unique<TemplateCarry>();
  if (Confirmed(program, "Load Template From An Existing File (Y/N)?", false)) {
    if (LoadTemplate(program, *carry) != 0) return Creation::None;
    templateYear = program.data.Year;
    DrawScreenHeader(program, kHeading);
  }
  int month = ChooseMonth(program, "Year Start");
  if (month == kPickCancelled) return Creation::None;
  int startYear = templateYear ? StartAfterTemplate(*templateYear, month)
                               : StartHoldingWorkingDate(program, month);
  DrawScreenHeader(program, kHeading);
  std::string name = EnterFilename(program);
  if (name.empty()) return Creation::None;
  DrawScreenHeader(program, kHeading);
  console.PrintCentred("About To Create File " + name + std::string(kAccountsExtension), kAboutRow);
  if (!ConfirmYear(console, month, startYear)) return Creation::None;
  std::string directory = program.DataPath;
  std::string stem = directory + name;
  bool replacing = FileExists(program, AccountsPath(stem));
  if (replacing && !Confirmed(program, "Warning File Already Exists Overwrite (Y/N)?", true))
    return Creation::None;
  LockResult lock = LockDataSet(program, stem);
  if (lock == LockResult::InUse) console.PressSpaceToContinue(kFileInUseText);
  if (lock != LockResult::Locked) return Creation::None;
  // The set being replaced goes to the backups first: an overwrite can be taken back.
  if (replacing && !BackUpDataSet(program, directory, name))
    program.console.PressSpaceToContinue(kBackupFailedText);
  SetFinancialYear(program, month, startYear);
  if (!WriteNewFiles(program, stem, *carry, templateYear.has_value())) {
    // The tables stay the template's, without the entries that did not become a set.
    CloseLedgerFiles(program);
    program.data.entryCount.fill(0);
    UnlockDataSet(program);
    return Creation::None;
  }
  // Before the wait: a hang-up there must find the lock file about the new set.
  MarkNewDataSetInUse(program);
  console.ShowStatus("File Created... Press The Space Bar To Continue");
  console.WaitForSpace();
  program.CurrentFileName = name;
  program.OpenDataPath = OpenSetDirectory(directory);
  program.FileOpen = 1;
  return templateYear ? Creation::FromTemplate : Creation::Empty;
}

}  // namespace cw
