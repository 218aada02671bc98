#include "importing/import_statement.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <utility>

#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/number_mask.h"
#include "console/pick_list.h"
#include "dataset/pick_lists.h"
#include "dataset/screen_header.h"
#include "device/file_probe.h"
#include "files/books_reader.h"
#include "files/kept_imports.h"
#include "import/apply_import.h"
#include "import/import_rules.h"
#include "import/undo_import.h"
#include "importing/csv_layout_form.h"
#include "importing/import_preview.h"
#include "importing/import_question.h"
#include "program/program.h"
#include "statements/statement_reader.h"
#include "text/charsets.h"

namespace cw {
namespace {

constexpr int kWorkTop = 6, kWorkBottom = 24;
// The statement prompt: bank file names are long, so three a row, and a wide name field.
constexpr int kStatementNamesPerRow = 3, kStatementNameStep = 25;
constexpr std::size_t kStatementShownLength = 24;
constexpr int kStatementLabelColumn = 3, kStatementNameColumn = 19, kStatementNameWidth = 60;
// A statement of 500 lines is far smaller: anything this big is not one.
constexpr std::streamoff kLargestStatement = 16 << 20;
constexpr int kOutcomeLabelColumn = 20, kOutcomeValueColumn = 48, kOutcomeFirstRow = 10;
constexpr int kOutcomeAmountWidth = 9, kOutcomeAmountDecimals = 2;
constexpr std::string_view kStatementReadingText = "Reading Statement... Please Wait";
// The statement prompt of an account whose last import can be taken back.
constexpr std::string_view kUndoHint = "[F2] Change Path, [F8] Undo The Last Import, [Esc] Abandon";
// A message before "... Press Space To Continue" on the status line.
constexpr std::size_t kUndoMessageWidth = 51;
const HelpLine kUndoPromptHelp[] = {
    {"a character, F1", "Type The Name; Enter Takes It"},
    {"F2", "Change The Directory Path"},
    {"F8", "Undo The Last Import Into The Account"},
    {"Esc", "Abandon; While Typing, Start Again"},
    kHelpKeyLine,
};

// The typed name in the file system's UTF-8, blanks around it dropped.
std::string StatementFileName(std::string_view typed) { return Cp437ToUtf8(TrimText(typed)); }

// The file is opened at its end so that tellg gives the size; a file that cannot be opened counts
// as -1 and is refused with the oversized ones. Exactly 16,777,216 bytes is still accepted, and an
// empty file gives an empty string rather than nothing.
std::optional<std::string> LoadStatementFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0 || size > kLargestStatement) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

// What an import works on once the file is chosen.
struct ImportRun {
  Program& program;
  int account;
  ImportState kept;
  std::string bytes;
  std::optional<CsvLayout> layout;  // CSV only
};

// The layout form until the file reads some lines with the layout confirmed; the layout is
// kept for the account at once, so the form is not asked again. Nothing after Esc.
std::optional<Statement> ReadWithNewLayout(ImportRun& run, CsvLayout offered,
                                           const KeptLayoutMisfit* misfit = nullptr) {
  for (;;) {
    std::optional<CsvLayout> layout = EditCsvLayout(run.program, run.bytes, offered, misfit);
    misfit = nullptr;
    if (!layout) return std::nullopt;
    StatementRead read = ReadCsvStatement(run.bytes, *layout);
    if (read && !read.statement.lines.empty()) {
      run.layout = layout;
      run.kept.accounts[run.account].layout = layout;
      SaveKeptImports(run.program, run.kept);
      return read.statement;
    }
    run.program.console.PressSpaceToContinue(read ? std::string(kStatementEmpty) : read.message);
    offered = *layout;
  }
}

std::optional<Statement> ReadStatement(ImportRun& run) {
  StatementFormat format = DetectStatementFormat(run.bytes);
  if (format == StatementFormat::Csv) {
    run.layout = run.kept.accounts[run.account].layout;
    if (!run.layout) return ReadWithNewLayout(run, DetectCsvLayout(ReadCsvTable(run.bytes)));
    StatementRead read = ReadCsvStatement(run.bytes, *run.layout);
    if (read && !read.statement.lines.empty()) return read.statement;
    // The bank changed its columns: the form offers them detected again.
    std::vector<std::string> misfits = MisfitCsvColumns(*run.layout, ReadCsvTable(run.bytes));
    if (!misfits.empty()) {
      KeptLayoutMisfit misfit{*run.layout, JoinedNames(misfits)};
      return ReadWithNewLayout(run, DetectCsvLayout(ReadCsvTable(run.bytes)), &misfit);
    }
    // A bad line in a file the layout fits: said, then the form with the kept layout.
    run.program.console.PressSpaceToContinue(read ? std::string(kStatementEmpty) : read.message);
    return ReadWithNewLayout(run, *run.layout);
  }
  if (format == StatementFormat::Unknown) {
    run.program.console.PressSpaceToContinue(kStatementUnreadable);
    return std::nullopt;
  }
  // An OFX reading may last its whole time limit.
  run.program.console.ShowWorkStatus(kStatementReadingText);
  StatementRead read = ReadStatementBytes(run.bytes, run.layout, run.program.services.stop);
  if (!read) {
    run.program.console.PressSpaceToContinue(read.message);
    return std::nullopt;
  }
  return read.statement;
}

std::optional<ImportPlan> Relayout(ImportRun& run) {
  std::optional<Statement> statement = ReadWithNewLayout(run, *run.layout);
  if (!statement) return std::nullopt;
  return BuildImportPlan(ReadBooks(run.program), run.account, *statement,
                         run.kept.accounts[run.account], run.kept.rules);
}

// A rule with the same words takes the new one's place: a second would never be used.
const std::vector<ImportRule>* KeepRule(ImportRun& run, const ImportRule& rule) {
  std::vector<ImportRule>& rules = run.kept.rules;
  auto same = std::find_if(rules.begin(), rules.end(),
                           [&](const ImportRule& r) { return SameRuleWords(r.words, rule.words); });
  if (same == rules.end() && static_cast<int>(rules.size()) >= kMaxImportRules) {
    run.program.console.PressSpaceToContinue(kRulesFull);
    return nullptr;
  }
  std::vector<ImportRule> before = rules;
  if (same != rules.end())
    *same = rule;
  else
    rules.push_back(rule);
  if (SaveKeptImports(run.program, run.kept)) return &rules;
  rules = std::move(before);
  return nullptr;
}

// The statement file named at the prompt, or nothing after Esc, a message or F8 (`undo`).
std::optional<std::string> ChooseStatement(Program& program, const FilePrompt& prompt,
                                           std::string& name, bool& undo) {
  // Kept once the prompt is left: a path that abandons it is not offered again.
  std::string directory = program.StatementPath.empty() ? program.DataPath : program.StatementPath;
  FileAnswer answer = AskFileName(program, directory, prompt);
  program.StatementPath = directory;
  name = answer.name;
  undo = answer.otherKey;
  if (name.empty()) return std::nullopt;
  std::string path = name.front() == '/' ? name : directory + name;
  if (!FileExists(program, path)) {
    program.console.PressSpaceToContinue(kStatementMissing);
    return std::nullopt;
  }
  std::optional<std::string> bytes = LoadStatementFile(path);
  if (!bytes) program.console.PressSpaceToContinue(kStatementUnreadable);
  return bytes;
}

std::string AmountText(double amount) {
  return FormatWithMask(amount, kOutcomeAmountWidth, kOutcomeAmountDecimals);
}

FilePrompt StatementPrompt(const AccountImports& kept) {
  FilePrompt prompt = kStatementPrompt;
  if (!kept.last.Undoable()) return prompt;
  prompt.otherKey = KeyCode::F8;
  prompt.otherHint = kUndoHint;
  prompt.otherHelp = kUndoPromptHelp;
  return prompt;
}

// F8 at the statement prompt: what the last import did, asked about, then taken back.
void UndoFromPrompt(Program& program, int account, ImportState& kept) {
  Console& console = program.console;
  if (UndoRefusal refusal = RefuseUndo(program, account, kept)) {
    console.PressSpaceToContinue(refusal.Text(kUndoMessageWidth));
    return;
  }
  const LastImport& last = kept.accounts[account].last;
  auto marked = std::count_if(last.matched.begin(), last.matched.end(),
                              [](const ImportedEntry& e) { return !e.wasReconciled; });
  std::string question = "Undo The Last Import: Remove " + std::to_string(last.added.size()) +
                         ", Unreconcile " + std::to_string(marked) + " (Y/N)?";
  if (AskYesNoOrLeave(console, question) != ImportAnswer::Yes) return;
  UndoOutcome outcome = UndoLastImport(program, account, kept);
  if (outcome.refusal) console.PressSpaceToContinue(outcome.refusal.Text(kUndoMessageWidth));
  if (!outcome.done) return;
  console.PressSpaceToContinue("Import Undone: " + std::to_string(outcome.removed) + " Removed, " +
                               std::to_string(outcome.unreconciled) + " Unreconciled");
}

}  // namespace

const FilePrompt kStatementPrompt{"",
                                  IsStatementFileName,
                                  kStatementNamesPerRow,
                                  kStatementNameStep,
                                  kStatementShownLength,
                                  "Statement File:",
                                  kStatementLabelColumn,
                                  kStatementNameColumn,
                                  kStatementNameWidth,
                                  StatementFileName};

void ImportStatement(Program& program) {
  DrawScreenHeader(program, "Import Statement");
  if (!AccountsAndTypesSetUp(program)) return;
  int account = ChooseAccount(program, kImportAccountPrompt, 0);
  if (account == kPickCancelled) return;
  ImportFileRead kept = LoadKeptImports(program);
  if (!kept) {
    program.console.PressSpaceToContinue(kept.message);
    return;
  }
  program.console.ClearWindow(1, kWorkTop, kScreenColumns, kWorkBottom);
  std::string name;
  bool undo = false;
  std::optional<std::string> bytes =
      ChooseStatement(program, StatementPrompt(kept.state.accounts[account]), name, undo);
  if (undo) UndoFromPrompt(program, account, kept.state);
  if (!bytes) return;
  ImportRun run{program, account, std::move(kept.state), std::move(*bytes), std::nullopt};
  std::optional<Statement> statement = ReadStatement(run);
  if (!statement) return;
  if (statement->lines.empty()) {
    program.console.PressSpaceToContinue(kStatementEmpty);
    return;
  }
  ImportPlan plan = BuildImportPlan(ReadBooks(program), account, *statement,
                                    run.kept.accounts[account], run.kept.rules);
  PreviewScreen screen{TextToCp437(name).value_or(name), {}, {}};
  if (run.layout) screen.relayout = [&run] { return Relayout(run); };
  screen.keepRule = [&run](const ImportRule& rule) { return KeepRule(run, rule); };
  if (RunPreview(program, screen, plan) == PreviewAnswer::Leave) return;
  ImportOutcome outcome = ApplyImportPlan(program, plan, run.kept);
  if (outcome.done) ShowImportOutcome(program, outcome);
}

void ShowImportOutcome(Program& program, const ImportOutcome& outcome) {
  Console& console = program.console;
  console.ClearWindow(1, kWorkTop, kScreenColumns, kWorkBottom);
  console.Select(ColourRole::Normal);
  int row = kOutcomeFirstRow;
  auto line = [&](std::string_view label, const std::string& value) {
    console.Write(kOutcomeLabelColumn, row, label);
    // Values are right-aligned to end at column 59, 48 + 9 + 3 - 1, the 3 being the point and two
    // decimals. A count of "12" starts at 58 and a 12-character amount at 48.
    console.Write(kOutcomeValueColumn + kOutcomeAmountWidth + 3 - static_cast<int>(value.size()),
                  row, value);
    row += 2;
  };
  line("Entries Added:", std::to_string(outcome.added));
  line("Entries Reconciled:", std::to_string(outcome.reconciled));
  line("Reconciled Balance:", AmountText(outcome.reconciledBalance));
  // Without a closing balance there is nothing to compare, so neither verdict is printed.
  if (outcome.closingBalance) {
    line("Statement Closing Balance:", AmountText(*outcome.closingBalance));
    console.PrintCentred(outcome.Agrees() ? "The Balances Agree" : "The Balances Do Not Agree",
                         row);
  }
  console.PressSpaceToContinue("Import Complete");
}

}  // namespace cw
