#include "regular/post_regulars.h"

#include <string>

#include "console/status_progress.h"
#include "files/ledger_store.h"
#include "program/program.h"
#include "regular/posting_walk.h"

namespace cw {
namespace {

// Entries reach the files in runs; the progress text is drawn when it can be seen.
class LedgerPostingSink : public PostingSink {
 public:
  explicit LedgerPostingSink(Program& program)
      : program_(program),
        appends_(program),
        progress_(program.console, program.services.milliseconds, kUpdatingRegularsText) {}

  int EntryCount(int account) override { return appends_.EntryCount(account); }
  void Append(int account, const LedgerEntry& entry) override { appends_.Append(account, entry); }
  void WarnFull(int account) override {
    appends_.Flush();
    program_.console.PressSpaceToContinue(std::string(kWarningAccountText) +
                                          program_.data.Accounts[account].code +
                                          std::string(kIsFullText));
    progress_.Overwritten();
  }
  void ShowProgress() override { progress_.Step(); }
  void Finish() override {
    appends_.Flush();
    progress_.Finish();
  }

 private:
  Program& program_;
  HeldAppends appends_;
  StatusProgress progress_;
};

}  // namespace

void PostDueRegulars(Program& program) {
  DataSet& data = program.data;
  auto counts = data.entryCount;
  try {
    LedgerPostingSink sink(program);
    PostDueRegulars(data, program.WorkingDate, sink);
  } catch (...) {
    // Cut short at a warning or an error prompt (a hang-up, an abandoned write): no date
    // line fits a posting part way through its definitions, so it is taken back whole.
    data.entryCount = counts;
    data.PostingTakenBack = true;
    MendInterruptedChanges(program);
    throw;
  }
  data.PostingTakenBack = false;
}

}  // namespace cw
