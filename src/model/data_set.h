// The tables of the open data set: fixed capacities, slots numbered from 1.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "calendar/dates.h"

namespace cw {

inline constexpr int kMaxAccounts = 10;
inline constexpr int kMemoLines = 8;
inline constexpr int kMemoWidth = 30;
inline constexpr int kEntriesPerAccount = 500;
inline constexpr int kMaxTypes = 60;
inline constexpr int kMaxRegulars = 50;
inline constexpr int kMaxBudgetLines = 60;
inline constexpr int kBudgetMonths = 12;
// The type code that makes an entry a transfer between two accounts.
inline constexpr std::string_view kTransferType = "TRAN";

struct Account {
  std::string number;  // 20 characters, blank-padded
  std::string name;    // 20 characters, blank-padded
  std::string code;    // 2 characters
  double maxLimit = 0;
  double minLimit = 0;
  double openingBalance = 0;
  double balance = 0;
  int minLimitOn = 0;
  int maxLimitOn = 0;
};

struct TransactionType {
  std::string code;  // up to 4, upper case
  std::string description;
};

struct RegularTransaction {
  DateKey startDate;
  DateKey expiryDate;
  std::string typeCode;
  std::string frequency;
  std::string reconciledMark;
  std::string description;
  std::string fromAccount;
  std::string toAccount;
  double amount = 0;
};

struct BudgetLine {
  std::string typeCode;
  std::string accountCode;
  std::array<double, kBudgetMonths + 1> amounts{};  // 1..12, financial-year months
};

// Budget totals are kept in single precision. A sum past its range (only a damaged file
// holds such amounts) becomes infinite rather than an undefined conversion.
float AddToSingleSum(float sum, double amount);

// Slot 0 of every table is unused so that slot numbers match their positions.
struct DataSet {
  std::array<Account, kMaxAccounts + 1> Accounts{};
  std::array<int, kMaxAccounts + 1> entryCount{};
  std::array<std::array<std::string, kMemoLines + 1>, kMaxAccounts + 1> memo{};
  std::array<bool, kMaxAccounts + 1> fullWarningGiven{};
  int AccountCount = 0;

  std::array<TransactionType, kMaxTypes + 1> Types{};
  int TypeCount = 0;

  std::array<RegularTransaction, kMaxRegulars + 1> Regulars{};
  std::array<int, kMaxRegulars + 1> RegularOrder{};
  int RegularCount = 0;

  std::array<BudgetLine, kMaxBudgetLines + 1> Budget{};
  std::array<int, kMaxBudgetLines + 1> BudgetOrder{};
  int BudgetCount = 0;

  int YearStartMonth = 0;
  int YearStartYear = 0;
  FinancialYear Year{};
  DateKey LastUpdateDate;
  // The last day the posting of this session reached; empty until posting runs. A save
  // never records less, whatever the working date has been set back to since.
  DateKey LastPostedDate;
  // A posting that was cut short has been taken back: the date line must stay where it
  // was, so that the next open posts the whole of it.
  bool PostingTakenBack = false;
  std::string FilePassword;

  DataSet() { ResetOrders(); }
  void ResetOrders();
};

// The slot of the account with this code (compared as codes are, case apart); 0 when none.
int FindAccount(const DataSet& data, std::string_view code);
// The last slot whose code begins with `prefix` (a regular's or a budget line's account, which
// may name it by a short code); 0 when none.
int LastAccountStartingWith(const DataSet& data, std::string_view prefix);

}  // namespace cw
