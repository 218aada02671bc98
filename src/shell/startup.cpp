/*
 * Takes the program from its first screen to its exit status. RunProgram goes through StartUp and
 * then the main menu; a ProgramEnding thrown in either becomes a ProgramEnd record, once
 * EndProgramNow has tried to save the open data set. EndingLine and ExitStatus work from that
 * record alone, so they can be called when the program's screens are finished with. EnterDate sets
 * the working date and the current year together.
 */
#include "shell/startup.h"

#include <filesystem>

#include "calendar/date_field.h"
#include "console/help_window.h"
#include "dataset/account_deletion.h"
#include "dataset/open_close.h"
#include "dataset/screen_header.h"
#include "files/ledger_store.h"
#include "files/setup_file.h"
#include "model/date.h"
#include "shell/menus.h"

namespace cw {
namespace {

constexpr int kDateLabelColumn = 30;
constexpr int kDateFieldColumn = 41;
constexpr int kDateRow = 14;
constexpr int kSignOnColumn = 16, kSignOnRow = 9, kSignOnWidth = 47, kSignOnHeight = 7;

// Only Y changes the colours; N keeps those already in console.colours. Extended keys are skipped
// before their code is compared, so none can pass for a letter.
void AskColourMonitor(Program& program) {
  Console& console = program.console;
  console.ShowStatus("Are You Using A Colour Monitor (Y/N)?");
  for (;;) {
    Key key = console.PollKey();
    if (key.extended) continue;
    if (key.code == 'y' || key.code == 'Y') {
      UseColourMonitorColours(console.colours);
      return;
    }
    if (key.code == 'n' || key.code == 'N') return;
  }
}

void ShowSignOn(Program& program) {
  Console& console = program.console;
  console.Select(ColourRole::Reverse);
  console.DrawBox(kSignOnColumn, kSignOnRow, kSignOnWidth, kSignOnHeight);
  console.PrintCentred(program.ProgramTitle, 10);
  console.PrintCentred("Household Accounts", 12);
  console.PrintCentred("Accounts, Budgets And Reports", 14);
  console.Select(ColourRole::Normal);
  console.ShowStatus("Press The Space Bar To Continue...");
  console.WaitForSpace();
}

// Without a clock service a default CalendarDate is used. The key takes the last two digits of the
// year, 25 for 2025.
DateKey Today(Program& program) {
  CalendarDate today = program.services.today ? program.services.today() : CalendarDate{};
  return MakeDateKey(today.day, today.month, today.year % 100);
}

// The open set's files named in full, also when its saves name the working directory "".
std::string DataSetForTheUser(const Program& program) {
  std::error_code error;
  if (!program.OpenDataPath.empty()) return OpenDataSetStem(program);
  // Given an error code, current_path reports failure there instead of throwing; the stem alone is
  // then returned.
  std::string here = std::filesystem::current_path(error).string();
  return error ? OpenDataSetStem(program) : here + "/" + program.CurrentFileName;
}

}  // namespace

const HelpLine kEnterDateHelp[] = {
    kDateDigitsLine, kDateSlashLine, kDateMoveLine, kDateDeleteLine,
    kDateInsLine,    kDateEnterLine, kHelpKeyLine,
};

void EnterDate(Program& program, std::string_view heading) {
  Console& console = program.console;
  HelpScope help(console, kEnterDateHelp);
  DrawScreenHeader(program, heading);
  console.ShowStatus("(DD/MM/YY)");
  DateKey start = program.WorkingDate.empty() ? Today(program) : program.WorkingDate;
  console.Write(kDateLabelColumn, kDateRow, "Enter Date:");
  // The program's date and year are stored only after the field returns, so an exception thrown
  // during the entry leaves both as they were.
  DateKey date = EditDateField(console, kDateFieldColumn, kDateRow, KeyCode::F1, start,
                               DateFieldRules{}, program.CurrentYear);
  // CurrentYear was passed to the field above and now follows the date entered, so the next entry
  // starts from the new year.
  program.CurrentYear = Date(date).Year();
  program.WorkingDate = date;
}

void StartUp(Program& program) {
  Console& console = program.console;
  try {
    ReadSetupFile(program);
  } catch (const Abandoned&) {
    // No main menu to return to yet: start-up goes on with what was read.
  }
  console.Select(ColourRole::Normal);
  console.ClearScreen();
  // Asked before the sign-on, so that its box is already drawn in the colours chosen.
  AskColourMonitor(program);
  ShowSignOn(program);
  EnterDate(program, "");
  program.data.ResetOrders();
}

ProgramEnd RunProgram(Program& program) {
  ProgramEnd end;
  try {
    StartUp(program);
    MainMenu(program);
  } catch (const ProgramEnding& ending) {
    end.forced = true;
    end.cause = ending.cause;
    // Noted before EndProgramNow, which closes the set: afterwards FileOpen could no longer tell
    // that one was open.
    if (program.FileOpen != 0) end.dataSet = DataSetForTheUser(program);
    end.saved = EndProgramNow(program);
  }
  return end;
}

bool EndProgramNow(Program& program) {
  // Stays true when no set is open, as nothing failed; EndingLine recognises that case by the
  // empty dataSet.
  bool saved = true;
  try {
    // The screen left may have been part way through a change: only what agrees with the
    // ledger files is saved.
    if (program.FileOpen != 0) {
      // Both steps work on the open set, so they have to come before the save that closes it.
      FinishInterruptedDeletion(program);
      MendInterruptedChanges(program);
      SaveAndCloseDataSet(program);
    }
  } catch (const ProgramEnding&) {
    // No keyboard left to answer an error prompt: the previous accounts file stays whole.
    saved = false;
  } catch (const Abandoned&) {
    saved = false;
  }
  // Reached after a failed save too, so the screen is cleared either way.
  program.console.Select(ColourRole::Normal);
  program.console.ClearScreen();
  program.console.Refresh();
  return saved;
}

// Wrong passwords have a line of their own that names no data set. Otherwise the empty name is
// tested before `saved`, which is also true when nothing was open.
std::string EndingLine(const ProgramEnd& end) {
  if (end.cause == EndingCause::WrongPasswords)
    return "coinwick: ended after three wrong passwords";
  std::string why = end.cause == EndingCause::HangUp         ? "a hang-up"
                    : end.cause == EndingCause::LostTerminal ? "the loss of its terminal"
                                                             : "a termination signal";
  std::string outcome = end.dataSet.empty() ? "no data set was open"
                        : end.saved         ? "data set " + end.dataSet + " saved"
                                            : "data set " + end.dataSet + " could not be saved";
  return "coinwick: ended by " + why + "; " + outcome;
}

// A lost terminal is a hang-up that came before its signal.
int ExitStatus(const ProgramEnd& end) {
  // Tested first because `cause` holds Terminated by default, even after an ordinary exit.
  if (!end.forced) return 0;
  switch (end.cause) {
    case EndingCause::WrongPasswords: return kExitWrongPasswords;
    case EndingCause::Terminated: return kExitTerminated;
    case EndingCause::HangUp:
    case EndingCause::LostTerminal: break;
  }
  return kExitHangUp;
}

}  // namespace cw
