#include "regular/post_regulars.h"

#include <string>

#include "regular/posting_walk.h"
#include "store/ledger_store.h"
#include "store/program.h"

namespace cw {
namespace {

class LedgerPostingSink : public PostingSink {
 public:
  explicit LedgerPostingSink(Program& program) : program_(program) {}

  void Append(const PostedEntry& posted) override {
    LedgerEntry entry{posted.date, posted.typeCode, posted.reconciledMark, posted.description,
                      posted.amount};
    AppendEntry(program_, posted.account, entry);
  }
  void WarnFull(int account) override {
    program_.console.PressSpaceToContinue(std::string(kWarningAccountText) +
                                          program_.data.Accounts[account].code +
                                          std::string(kIsFullText));
  }
  void ShowProgress() override { program_.console.ShowStatus(kUpdatingRegularsText); }

 private:
  Program& program_;
};

}  // namespace

void PostDueRegulars(Program& program) {
  LedgerPostingSink sink(program);
  PostDueRegulars(program.data, program.WorkingDate, sink);
}

}  // namespace cw
