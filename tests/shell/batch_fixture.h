// A data set HOME written to a session's directory and closed, as the batch commands find
// it, and the files to compare before and after a run.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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

  Session session;
};

}  // namespace cw::test
