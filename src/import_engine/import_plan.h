// What an import will do with each statement line, worked out before anything is written.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/kept_imports.h"
#include "model/books.h"
#include "statement_readers/statement.h"

namespace cw {

enum class LineStatus { Seen, Match, New, Year, Full };
std::string_view StatusName(LineStatus status);

// An entry a line may pair with: the same amount, within the days of the match window, and
// not paired by an earlier import.
struct MatchCandidate {
  int record = 0, position = 0;
  std::string type;
};

struct PlanLine {
  StatementLine line;
  LineStatus status = LineStatus::New;
  std::string type;         // guessed or set; empty when it must be set before taking
  bool typeKept = false;    // the file's or set in the preview: no rule made later changes it
  int matchRecord = 0;      // Match: the ledger record of the entry it pairs with
  int matchPosition = 0;    // Match: that entry's position in the account
  bool taken = false;
  std::vector<MatchCandidate> candidates;  // best first
  // What the line is when it pairs with none of them: New (Year outside the year), this type.
  LineStatus unpairedStatus = LineStatus::New;
  std::string unpairedType;
};

struct ImportPlan {
  int account = 0;
  StatementFormat format = StatementFormat::Unknown;
  std::optional<double> closingBalance;
  int entriesBefore = 0;  // the account's entry count when the plan was made
  std::vector<PlanLine> lines;  // in statement order
};

struct PlanCounts {
  int taken_new = 0, taken_matched = 0;
  int seen = 0, match = 0, fresh = 0, year = 0, full = 0;
  int untyped = 0;  // New lines that cannot be taken until a type is set
};

// The plan with each line taken by default where it can be; a New line's type is the
// file's, else the import rules', else the history's.
ImportPlan BuildImportPlan(const Books& books, int account, const Statement& statement,
                           const AccountImports& kept, const std::vector<ImportRule>& rules = {});

// A New or Match line taken or left; a New line needs a type. Full is recounted.
// False when the line cannot be taken (Seen, Year, Full, untyped).
bool SetLineTaken(ImportPlan& plan, int index, bool taken);
bool CanTake(const PlanLine& line);
// New lines fill the account up to its capacity in statement date order; the rest are Full.
void RecountFull(ImportPlan& plan);
// Sets the type on the line and every other line with the same description; returns how
// many lines changed. TRAN and codes that are not defined types are refused (0).
int SetTypeForDescription(const DataSet& tables, ImportPlan& plan, int index,
                          std::string_view code);

// The set's rules again, once a rule is made from the line at `index`: that line and every
// line whose type was guessed or given by a rule take the type of the longest rule that
// fits them; returns how many lines changed.
int SetTypesByRules(const DataSet& tables, ImportPlan& plan, int index,
                    const std::vector<ImportRule>& rules);

PlanCounts CountPlan(const ImportPlan& plan);
// False when every line is Seen, Year or Full: there is nothing to import.
bool AnyLineTakable(const PlanCounts& counts);

// The line paired with the next (step 1) or the previous (-1) of its candidates that no other
// line pairs with, the line unpaired standing between the last and the first. False when it
// has no other place to go.
bool MovePairing(ImportPlan& plan, int index, int step);
// The candidate a Match line pairs with, 1 to the count; 0 when unpaired.
int PairingNumber(const PlanLine& line);

// The type of the most recent entry of any account with the same description (upper-cased,
// digits ignored), else of a regular transaction with it; empty when none.
std::string GuessType(const Books& books, std::string_view description);

}  // namespace cw
