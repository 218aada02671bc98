// The two-account data set of the ledger tests, with statements built line by line and
// imported as a user would: every line that can be taken, taken.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/books_reader.h"
#include "import_engine/apply_import.h"
#include "import_engine/import_plan.h"
#include "ledger/ledger_screen_fixture.h"
#include "model/type_table.h"

namespace cw::test {

struct Line {
  std::string date;
  double amount;
  std::string description;
  std::string id = "";
};

inline Statement StatementOf(const std::vector<Line>& lines, StatementFormat format = StatementFormat::Ofx) {
  Statement statement;
  statement.format = format;
  int number = 0;
  for (const Line& l : lines) {
    StatementLine line;
    line.date = l.date;
    line.amount = l.amount;
    line.bankId = l.id;
    line.sourceLine = ++number;
    SetLineDescription(line, l.description);
    statement.lines.push_back(std::move(line));
  }
  return statement;
}

inline std::string Statuses(const ImportPlan& plan) {
  std::string out;
  for (const PlanLine& line : plan.lines) {
    if (!out.empty()) out += ' ';
    out += StatusName(line.status);
  }
  return out;
}

// The ledger tables and the type SHOP.
inline void SetImportTables(DataSet& d) {
  SetLedgerTables(d);
  d.Types[4] = {"SHOP", "Shopping"};
  d.TypeCount = 4;
  SortTypes(d);
}

// Plans made from books in memory, with nothing imported before.
struct MemoryPlanBooks {
  MemoryPlanBooks() { SetImportTables(books.data); }
  void Prefill(int account, const std::vector<TypedEntry>& entries) {
    books.Prefill(account, entries);
  }
  ImportPlan Plan(int account, const Statement& statement,
                  const std::vector<ImportRule>& rules = {}) {
    return BuildImportPlan(books.Make(), account, statement, {}, rules);
  }
  MemoryBooks books;
};

struct ImportBooks : LedgerBooks {
  ImportBooks() { SetImportTables(p.data); }
  ImportPlan Plan(int account, const Statement& statement) {
    return BuildImportPlan(ReadBooks(p), account, statement, kept.accounts[account]);
  }
  // The plan's statuses, then the plan carried out with every line taken that can be.
  std::string Import(int account, const Statement& statement, const std::string& type = "SHOP") {
    ImportPlan plan = Plan(account, statement);
    std::string statuses = Statuses(plan);
    for (int i = 0; i < static_cast<int>(plan.lines.size()); ++i)
      if (plan.lines[i].type.empty()) SetTypeForDescription(p.data, plan, i, type);
    EXPECT_TRUE(ApplyImportPlan(p, plan, kept).done);
    return statuses;
  }
  ImportState kept;
};

}  // namespace cw::test
