// A small open data set (two accounts, three types, files in the session's directory)
// and the keys a user types on the manual transactions screen.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/ledger_store.h"
#include "harness/memory_books.h"
#include "harness/session.h"
#include "ledger/manual_transactions.h"

namespace cw::test {

inline std::string AmountText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value < 0 ? -value : value);
  return text;
}

// The 46 bytes an entry takes in the ledger file.
inline std::string RecordBytes(const TypedEntry& e) {
  auto pad = [](std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
  };
  std::string bytes = pad(e.date, 6) + pad(e.type, 4) + pad(e.mark, 1) + pad(e.description, 27);
  std::uint64_t bits;
  std::memcpy(&bits, &e.amount, sizeof bits);
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
  return bytes;
}

inline const std::string kBlankEntry = std::string(38, ' ') + std::string(8, '\0');

inline void SetAccount(DataSet& d, int k, std::string name, std::string number, std::string code,
                       double opening) {
  name.resize(20, ' ');
  number.resize(20, ' ');
  d.Accounts[k] = {number, name, code, 0, 0, opening, opening, 0, 0};
}

// The tables of the small data set: a year from January 2026, the current account (CU,
// opening at 50) and savings (SV), the types FOOD, RENT and TRAN.
inline void SetLedgerTables(DataSet& d) {
  d.YearStartMonth = 1;
  d.YearStartYear = 26;
  d.Year = DeriveFinancialYear(1, 26);
  SetAccount(d, 1, "Current Account", "12-34-56 0001", "CU", 50);
  SetAccount(d, 2, "Savings", "99-88-77 0002", "SV", 0);
  d.AccountCount = 2;
  const char* codes[] = {"FOOD", "RENT", "TRAN"};
  for (int t = 1; t <= 3; ++t) d.Types[t] = {codes[t - 1], codes[t - 1]};
  d.TypeCount = 3;
}

// Public so that a table of cases can make one per case.
struct LedgerBooks {
  LedgerBooks() {
    EXPECT_TRUE(CreateLedgerFiles(p, "BOOKS"));
    p.FileOpen = 1;
    p.CurrentFileName = "BOOKS";
    p.WorkingDate = "221226";
    p.CurrentYear = 26;
    SetLedgerTables(p.data);
  }

  void SetAccount(int k, std::string name, std::string number, std::string code, double opening) {
    cw::test::SetAccount(p.data, k, std::move(name), std::move(number), std::move(code), opening);
  }

  // Entries put in place before the screen opens, as posting would.
  void Prefill(int account, const std::vector<TypedEntry>& entries) {
    for (const auto& e : entries)
      ASSERT_TRUE(AppendEntry(p, account, {e.date, e.type, e.mark, e.description, e.amount}));
  }
  static std::vector<TypedEntry> Numbered(int count, std::string mark = "*") {
    std::vector<TypedEntry> entries;
    for (int n = 1; n <= count; ++n)
      entries.push_back({"010126", "FOOD", mark, "Entry " + std::to_string(n), n % 7 - 3.5});
    return entries;
  }

  void Open(int account) {
    s.Press(K::Down, account - 1);
    s.Press(K::Enter);
  }
  // A new entry typed on the cursor's row, started by the date's first digit.
  void TypeEntry(const TypedEntry& e) {
    s.Type(e.date).Press(K::Enter);
    TypeFields(e);
  }
  void TypeFields(const TypedEntry& e) {
    s.Type(e.type).Press(K::Enter).Type(e.mark).Press(K::Enter);
    if (e.type != "TRAN" && e.type != "tran") s.Type(e.description).Press(K::Enter);
    if (e.amount < 0) {
      s.Type(AmountText(e.amount)).Press(K::Enter);
    } else {
      s.Press(K::Enter).Type(AmountText(e.amount)).Press(K::Enter);
    }
  }
  bool RunScreen() { return s.Run(ManualTransactionsScreen); }

  std::string Record(int record) const {
    return s.ReadFile("BOOKS.TRN").substr((record - 1) * 46, 46);
  }
  int IndexValue(int record) const {
    std::string ptr = s.ReadFile("BOOKS.PTR");
    auto byte = [&](int i) { return static_cast<std::uint8_t>(ptr[(record - 1) * 2 + i]); };
    return byte(0) | (byte(1) << 8);
  }
  // The description cell of a list row, trimmed.
  std::string DescriptionAt(int row) const {
    std::string text = s.Text(19, row, 27);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  std::string BalanceAt(int row) const { return s.Text(69, row, 11); }
  // The row whose date cell is in the reverse colours.
  int CursorRow() {
    for (int row = 10; row <= 22; ++row)
      if (s.RoleAt(2, row) == ColourRole::Reverse) return row;
    return 0;
  }

  Session s;
  Program& p = s.program;
};

class LedgerScreenTest : public ::testing::Test, public LedgerBooks {};

}  // namespace cw::test
