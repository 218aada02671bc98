// A data set HOME written to a session's directory and closed, as the batch commands find
// it, and the files to compare before and after a run.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "harness/session.h"

namespace cw::test {

class BatchDataSetTest : public ::testing::Test {
 protected:
  void WriteDataSet(const DataSet& data,
                    const std::vector<std::pair<int, LedgerEntry>>& entries = {}) {
    Program& program = session.program;
    program.data = data;
    std::filesystem::remove(session.dir() / "HOME.LCK");
    ASSERT_TRUE(CreateLedgerFiles(program, "HOME"));
    for (const auto& [account, entry] : entries) ASSERT_TRUE(AppendEntry(program, account, entry));
    ASSERT_TRUE(WriteAccountsFile(program, "HOME.CW", data.LastUpdateDate));
    CloseLedgerFiles(program);
    ResetDataSet(program);
  }

  std::map<std::string, std::string> Files() const { return session.DataFiles(); }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(session.dir() / name, std::ios::binary) << bytes;
  }

  // A batch command run on 22/12/2026: its standard output added to `out`, its standard
  // error in `said`.
  static int RunCommand(const std::function<int(Services&, std::ostream&)>& run, std::string& out,
                        std::string& said) {
    Services services;
    services.today = [] { return CalendarDate{22, 12, 2026}; };
    services.printer = [&out](std::string_view bytes) { out += bytes; };
    std::ostringstream err;
    int status = run(services, err);
    said = err.str();
    return status;
  }

  Session session;
};

}  // namespace cw::test
