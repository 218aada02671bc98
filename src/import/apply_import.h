// Carries out a plan as one change: entries appended, matched entries reconciled, balances,
// the kept keys saved. A note in the lock file makes it whole or absent after a stop.
#pragma once
#include <optional>
#include <string>

#include "files/intent_note.h"
#include "files/kept_imports.h"
#include "import/import_plan.h"

namespace cw {

struct FileState;

struct ImportOutcome {
  bool done = false;  // false: the user chose Ignore on a write; the change was taken back
  int added = 0, reconciled = 0;
  double reconciledBalance = 0;          // the account's reconciled balance afterwards
  std::optional<double> closingBalance;  // the statement's, when it gives one
  bool Agrees() const;
};

// `kept` is the state read from NAME.IMP; it holds the new keys afterwards. A plan that takes
// no line writes nothing.
ImportOutcome ApplyImportPlan(FileState& program, const ImportPlan& plan, ImportState& kept);

// The date line an import's save of NAME.CW writes: as this session's posting left it, or as
// it was when none ran.
DateKey KeptDateLine(const DataSet& data);

// At an open, before the mend: finishes an import whose note is in the lock file, or takes
// it back. True when anything changed.
NoteRecovery InterruptedImport(FileState& program);
// The same for an import stopped while its entries were put in date order: the note then
// holds the order before.
NoteRecovery InterruptedDateOrder(FileState& program);

}  // namespace cw
