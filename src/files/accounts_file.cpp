/*
 * Converts a data set to and from a text file that holds one value per line in a fixed order, with
 * no field names, so the Read and Write functions must change together. Loading parses the bytes
 * into a scratch data set and replaces the caller's only when every line has passed its check.
 * Saving builds the whole text in memory before SaveFileSafely gets it. Of the entries, the file
 * holds only each account's count.
 */
#include "files/accounts_file.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "console/field_editor.h"
#include "console/number_text.h"
#include "device/device_guard.h"
#include "device/device_io.h"
#include "files/file_state.h"
#include "files/safe_save.h"
#include "files/value_reader.h"
#include "model/type_table.h"

namespace cw {
namespace {

// Raises every typeable password character (32-126 less the comma and the double quote)
// into 42-136: one byte each, never a blank, a line end, a comma or a double quote.
constexpr int kScrambleOffset = 10;
constexpr std::size_t kNumberWidth = 20;
constexpr std::size_t kNameWidth = 20;
constexpr std::size_t kCodeWidth = 2;
constexpr std::string_view kLineEnd = "\r\n";
// Far above the largest file the tables can produce; anything bigger is not an accounts file.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Pads with blanks or cuts, so the result is exactly `width` characters.
std::string Fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Reversing twice and shifting by opposite offsets cancel out, so one function serves both
// directions: "AB" with 10 gives "LK", and "LK" with -10 gives "AB" again.
std::string ShiftedReversed(std::string_view text, int offset) {
  std::string result(text.rbegin(), text.rend());
  for (char& c : result) c = static_cast<char>(static_cast<unsigned char>(c) + offset);
  return result;
}

// ---- reading ----

struct DamagedFile {};

// Hands out the file's lines one at a time, each call using up one line. `rest_` is a view, so the
// bytes must outlive the reader.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}

  std::string_view Line() {
    // Running out of lines means the file is cut short or a count is too high. A last line without
    // a line end is still accepted.
    if (rest_.empty()) throw DamagedFile{};
    std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  // A carriage return inside a line reads as the blank a save would write for it.
  std::string Text() {
    std::string text(Line());
    std::replace(text.begin(), text.end(), '\r', ' ');
    return std::string(WithoutLeadingBlanks(text));
  }
  // Takes the text up to the first blank after the leading ones, so the line " 12 " is parsed as
  // "12".
  double Number() {
    std::string_view token = WithoutLeadingBlanks(Line());
    token = token.substr(0, token.find(' '));
    double value = 0;
    if (!ParseFileNumber(token, value)) throw DamagedFile{};
    return value;
  }
  int Whole(int low, int high) {
    double value = Number();
    // The checks come before the cast because converting a double outside int's range is
    // undefined. A NaN fails the floor comparison, since it is unequal to everything.
    if (value != std::floor(value) || value < low || value > high) throw DamagedFile{};
    return static_cast<int>(value);
  }
  DateKey Date(bool mayBeEmpty) {
    std::string text = Text();
    // Text() keeps trailing blanks, so they go here. For a line of blanks find_last_not_of gives
    // npos, and npos + 1 wraps to 0, which erases everything.
    text.erase(text.find_last_not_of(' ') + 1);
    if (!(text.empty() && mayBeEmpty) && !IsValidDateKey(text)) throw DamagedFile{};
    return text;
  }
  // Blank lines may follow the last budget line; anything else means the counts are wrong.
  void ExpectEnd() {
    while (!rest_.empty()) {
      if (!WithoutLeadingBlanks(Line()).empty()) throw DamagedFile{};
    }
  }

 private:
  static std::string_view WithoutLeadingBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
  }
  std::string_view rest_;
};

// What ReadPassword can give: at most four characters of 32-126, never a comma or a
// double quote. Anything else on line 1 was not written by a save.
bool IsTypeablePassword(std::string_view password) {
  if (password.size() > kPasswordLength) return false;
  return std::all_of(password.begin(), password.end(), [](char c) {
    return c >= ' ' && c <= '~' && c != ',' && c != '"';
  });
}

// Limit flags are accepted over the whole signed 16-bit range and kept as read, not reduced to 0
// or 1.
constexpr int kFlagLow = -32768;
constexpr int kFlagHigh = 32767;

// The order of the reads is the file format and mirrors WriteAccount. Text() strips the leading
// blanks, so Fitted brings the three texts back to full width.
void ReadAccount(LineReader& in, DataSet& data, int slot, LoadMode mode) {
  Account& account = data.Accounts[slot];
  account.number = Fitted(in.Text(), kNumberWidth);
  account.name = Fitted(in.Text(), kNameWidth);
  account.code = Fitted(in.Text(), kCodeWidth);
  account.maxLimit = in.Number();
  account.minLimit = in.Number();
  account.openingBalance = in.Number();
  account.balance = in.Number();
  account.maxLimitOn = in.Whole(kFlagLow, kFlagHigh);
  account.minLimitOn = in.Whole(kFlagLow, kFlagHigh);
  data.entryCount[slot] = in.Whole(0, kEntriesPerAccount);
  for (int line = 1; line <= kMemoLines; ++line) data.memo[slot][line] = in.Text();
  // A template keeps the account but starts it without entries, the old closing balance becoming
  // the opening one: opening 100 and balance 250 load as opening 250 with 0 entries. All lines are
  // read first, so the next account still starts at the right line.
  if (mode == LoadMode::Template) {
    data.entryCount[slot] = 0;
    account.openingBalance = account.balance;
  }
}

// Neither date may be empty here, unlike the data set's last update date.
void ReadRegular(LineReader& in, RegularTransaction& regular) {
  regular.startDate = in.Date(false);
  regular.expiryDate = in.Date(false);
  regular.typeCode = in.Text();
  regular.frequency = in.Text();
  regular.reconciledMark = in.Text();
  regular.fromAccount = in.Text();
  regular.toAccount = in.Text();
  regular.description = in.Text();
  regular.amount = in.Number();
}

void ReadBudgetLine(LineReader& in, BudgetLine& line) {
  line.typeCode = in.Text();
  line.accountCode = in.Text();
  for (int month = 1; month <= kBudgetMonths; ++month) line.amounts[month] = in.Number();
}

// Lines 1 to the end into a fresh data set; throws DamagedFile on the first bad value.
void ReadTables(LineReader& in, DataSet& data, LoadMode mode) {
  // Each count below is read and range-checked before the loop that uses it, which keeps the slots
  // within their tables.
  data.FilePassword = UnscrambleText(in.Text());
  if (!IsTypeablePassword(data.FilePassword)) throw DamagedFile{};
  data.YearStartMonth = in.Whole(1, 12);
  data.YearStartYear = in.Whole(0, 99);
  data.Year = DeriveFinancialYear(data.YearStartMonth, data.YearStartYear);
  data.AccountCount = in.Whole(0, kMaxAccounts);
  data.LastUpdateDate = in.Date(true);
  for (int slot = 1; slot <= data.AccountCount; ++slot) ReadAccount(in, data, slot, mode);
  data.RegularCount = in.Whole(0, kMaxRegulars);
  for (int slot = 1; slot <= data.RegularCount; ++slot) ReadRegular(in, data.Regulars[slot]);
  data.TypeCount = in.Whole(0, kMaxTypes);
  for (int slot = 1; slot <= data.TypeCount; ++slot) {
    data.Types[slot].code = in.Text();
    data.Types[slot].description = in.Text();
  }
  data.BudgetCount = in.Whole(0, kMaxBudgetLines);
  // BudgetOrder is not read from the file; the order the fresh data set starts with decides which
  // slot each line fills.
  for (int k = 1; k <= data.BudgetCount; ++k) ReadBudgetLine(in, data.Budget[data.BudgetOrder[k]]);
  in.ExpectEnd();
}

// ---- writing ----

class LineWriter {
 public:
  // A line end inside a text would shift every later line; the keyboard never gives one.
  void Text(std::string_view text) {
    for (char c : text) out_ += (c == '\r' || c == '\n') ? ' ' : c;
    out_ += kLineEnd;
  }
  // Sign position, digits, one trailing blank.
  void Number(double value) {
    // 5 is written as " 5 " and -5 as "-5 ", each followed by the line end.
    std::string digits = ShortestNumberText(value);
    if (digits.front() != '-') out_ += ' ';
    out_ += digits;
    out_ += ' ';
    out_ += kLineEnd;
  }
  // Moves the text out, so the writer is finished after this call.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// Must write the same lines in the same order as ReadAccount reads them; a line more or less would
// shift everything after it.
void WriteAccount(LineWriter& out, const DataSet& data, int slot) {
  const Account& account = data.Accounts[slot];
  out.Text(Fitted(account.number, kNumberWidth));
  out.Text(Fitted(account.name, kNameWidth));
  out.Text(Fitted(account.code, kCodeWidth));
  out.Number(account.maxLimit);
  out.Number(account.minLimit);
  out.Number(account.openingBalance);
  out.Number(account.balance);
  out.Number(account.maxLimitOn);
  out.Number(account.minLimitOn);
  out.Number(data.entryCount[slot]);
  for (int line = 1; line <= kMemoLines; ++line) out.Text(data.memo[slot][line]);
}

void WriteRegular(LineWriter& out, const RegularTransaction& regular) {
  out.Text(regular.startDate);
  out.Text(regular.expiryDate);
  out.Text(regular.typeCode);
  out.Text(regular.frequency);
  out.Text(regular.reconciledMark);
  out.Text(regular.fromAccount);
  out.Text(regular.toAccount);
  out.Text(regular.description);
  out.Number(regular.amount);
}

void WriteBudgetLine(LineWriter& out, const BudgetLine& line) {
  out.Text(line.typeCode);
  out.Text(line.accountCode);
  for (int month = 1; month <= kBudgetMonths; ++month) out.Number(line.amounts[month]);
}

}  // namespace

std::string AccountsPath(const std::string& stem) { return stem + std::string(kAccountsExtension); }

std::string ScrambleText(std::string_view text) { return ShiftedReversed(text, kScrambleOffset); }
std::string UnscrambleText(std::string_view text) {
  return ShiftedReversed(text, -kScrambleOffset);
}

// The limit is one byte more than LoadAccountsFile accepts, so bytes that fill it are reported
// there as Damaged.
bool ReadAccountsFile(FileState& program, const std::string& path, std::string& bytes) {
  return RunGuarded(
      program, [&] { bytes = ReadWholeFile(*program.services.device, path, kMaxFileBytes + 1); });
}

std::string StoredPassword(std::string_view bytes) {
  std::string_view line = bytes.substr(0, bytes.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // On a blank line find_first_not_of gives npos, and the min turns that into removing the whole
  // line.
  line.remove_prefix(std::min(line.size(), line.find_first_not_of(' ')));
  return UnscrambleText(line);
}

namespace {

// A file from before the types were saved in code order may hold them as typed; FindType
// needs them sorted.
void PutTypesInCodeOrder(DataSet& data) {
  // order[slot] names the slot the type comes from. The copy is filled from the untouched table,
  // because moving types in place could overwrite one still to be read.
  std::array<int, kMaxTypes + 1> order = TypesInCodeOrder(data);
  std::array<TransactionType, kMaxTypes + 1> sorted = data.Types;
  for (int slot = 1; slot <= data.TypeCount; ++slot) sorted[slot] = data.Types[order[slot]];
  data.Types = sorted;
}

}  // namespace

// On Damaged, `data` is left exactly as it was. Only DamagedFile is caught, so any other exception
// passes through to the caller.
LoadStatus LoadAccountsFile(std::string_view bytes, DataSet& data, LoadMode mode) {
  if (bytes.size() > kMaxFileBytes) return LoadStatus::Damaged;
  auto scratch = std::make_unique<DataSet>();
  try {
    LineReader in(bytes);
    ReadTables(in, *scratch, mode);
  } catch (const DamagedFile&) {
    return LoadStatus::Damaged;
  }
  PutTypesInCodeOrder(*scratch);
  data = std::move(*scratch);
  return LoadStatus::Loaded;
}

DateKey SavedUpdateDate(const DataSet& data, std::string_view workingDate) {
  // After a posting was taken back the stored date is returned as it stands, without the limits
  // below.
  if (data.PostingTakenBack) return data.LastUpdateDate;
  const FinancialYear& year = data.Year;
  DateSortKey last =
      BuildDateSortKey(MonthDays(year.FinancialYearEndMonth, year.FinancialYearEndYear),
                       year.FinancialYearEndMonth, year.FinancialYearEndYear);
  // Stepping back one month from the year's start finds the day before the year: a start in April
  // 95 gives 31 March 95.
  int month = data.YearStartMonth, yy = data.YearStartYear;
  StepMonth(month, yy, -1);
  DateSortKey dayBefore = BuildDateSortKey(MonthDays(month, yy), month, yy);

  DateSortKey working = SortKeyOf(workingDate);
  DateSortKey update = data.LastUpdateDate.empty() ? working : SortKeyOf(data.LastUpdateDate);
  // The latest of the stored, working and last posted dates wins, and is then held between the day
  // before the year and the year's last day. A stored date later than the working date is
  // therefore not moved back to it.
  if (update <= working) update = working;
  if (!data.LastPostedDate.empty()) update = std::max(update, SortKeyOf(data.LastPostedDate));
  if (update < dayBefore) update = dayBefore;
  if (update > last) update = last;
  return DateKeyOfSortKey(update);
}

// Lays out the file in the order ReadTables expects. Regular transactions, types and budget lines
// are written in sorted or display order rather than slot order.
std::string AccountsFileText(const DataSet& data, std::string_view dateLine) {
  LineWriter out;
  out.Text(ScrambleText(data.FilePassword));
  out.Number(data.YearStartMonth);
  out.Number(data.YearStartYear);
  out.Number(data.AccountCount);
  // Written as the caller gives it; a later load accepts only a valid date key or a blank line
  // here.
  out.Text(dateLine);
  for (int slot = 1; slot <= data.AccountCount; ++slot) WriteAccount(out, data, slot);
  out.Number(data.RegularCount);
  for (int p = 1; p <= data.RegularCount; ++p)
    WriteRegular(out, data.Regulars[data.RegularOrder[p]]);
  out.Number(data.TypeCount);
  std::array<int, kMaxTypes + 1> typeOrder = TypesInCodeOrder(data);
  for (int p = 1; p <= data.TypeCount; ++p) {
    out.Text(data.Types[typeOrder[p]].code);
    out.Text(data.Types[typeOrder[p]].description);
  }
  out.Number(data.BudgetCount);
  for (int p = 1; p <= data.BudgetCount; ++p)
    WriteBudgetLine(out, data.Budget[data.BudgetOrder[p]]);
  return out.Take();
}

bool WriteAccountsFile(FileState& program, const std::string& path, std::string_view dateLine) {
  return SaveFileSafely(program, path, AccountsFileText(program.data, dateLine));
}

}  // namespace cw
