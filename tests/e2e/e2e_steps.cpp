#include "e2e/e2e_steps.h"

#include "harness/session.h"
#include "files/accounts_file.h"
#include "files/ledger_store.h"

namespace cw::test {

void WriteDataSetFiles(const std::filesystem::path& dir, const std::string& name,
                       const std::string& dateLine, const std::function<void(DataSet&)>& fill) {
  Session writer;
  Program& program = writer.program;
  fill(program.data);
  std::string stem = (dir / name).string();
  ASSERT_TRUE(WriteAccountsFile(program, stem + ".CW", dateLine));
  ASSERT_TRUE(CreateLedgerFiles(program, stem));
  CloseLedgerFiles(program);
}

}  // namespace cw::test
