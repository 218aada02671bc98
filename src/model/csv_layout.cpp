/*
 * Checks a statement's column layout and turns it into one line of key=value pairs and back.
 * Parsing gathers the pairs in a map, so their order is free, then reads each known key and ends
 * with the same check that a caller can run against a real table. Writer and parser must agree on
 * the key names and on how many there are.
 */
#include "model/csv_layout.h"

#include <array>
#include <charconv>
#include <map>

namespace cw {

std::string CheckCsvLayout(const CsvLayout& layout, int columns) {
  // A needed column starts from 1; an optional one may also be 0, which means none.
  auto column = [columns](int c, bool needed) {
    return c >= (needed ? 1 : 0) && c <= columns;
  };
  if (!column(layout.dateColumn, true)) return "Date Column Is Not In The File";
  if (!column(layout.descriptionColumn, true) || !column(layout.descriptionColumn2, false))
    return "Description Column Is Not In The File";
  // A nonzero amount column decides the case: debit and credit are then not looked at. With 0,
  // both must be present and differ.
  bool single = layout.amountColumn != 0;
  if (single ? !column(layout.amountColumn, true)
             : !column(layout.debitColumn, true) || !column(layout.creditColumn, true) ||
                   layout.debitColumn == layout.creditColumn)
    return "Amount Columns Are Not In The File";
  if (!column(layout.typeColumn, false)) return "Type Column Is Not In The File";
  if (!column(layout.balanceColumn, false)) return "Balance Column Is Not In The File";
  if (layout.yearDigits != 2 && layout.yearDigits != 4) return "Year Digits Must Be 2 Or 4";
  if (std::string_view("/.-").find(layout.dateSeparator) == std::string_view::npos)
    return "Date Separator Must Be / . Or -";
  if (layout.decimalMark != '.' && layout.decimalMark != ',') return "Decimal Mark Must Be . Or ,";
  if (layout.skipLines < 0 || layout.skipLines > 99) return "Heading Lines Must Be 0 To 99";
  return {};
}

std::string CsvLayoutText(const CsvLayout& l) {
  // Indexed by the enumerator's value, so the names must stay in the order of DateOrder.
  constexpr std::array<std::string_view, 3> kOrders = {"DMY", "MDY", "YMD"};
  auto n = [](int v) { return std::to_string(v); };
  return "date=" + n(l.dateColumn) + ",order=" + std::string(kOrders[static_cast<int>(l.dateOrder)]) +
         ",year=" + n(l.yearDigits) + ",sep=" + l.dateSeparator +
         ",desc=" + n(l.descriptionColumn) + ",desc2=" + n(l.descriptionColumn2) +
         ",amount=" + n(l.amountColumn) + ",debit=" + n(l.debitColumn) +
         ",credit=" + n(l.creditColumn) + ",reversed=" + n(l.signsReversed) +
         ",decimal=" + l.decimalMark + ",skip=" + n(l.skipLines) + ",type=" + n(l.typeColumn) +
         ",balance=" + n(l.balanceColumn);
}

std::optional<CsvLayout> ParseCsvLayout(std::string_view text) {
  std::map<std::string, std::string, std::less<>> values;
  while (!text.empty()) {
    std::size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    // A separator or decimal mark may itself be a comma: "sep=," then ",".
    std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string key(part.substr(0, equals));
    std::string value(part.substr(equals + 1));
    // In "decimal=,,skip=1" the first comma, at 8, leaves an empty value. The value becomes ","
    // and the cut moves to the comma at 9, so the next part starts at "skip".
    if (value.empty() && comma != std::string_view::npos &&
        (key == "sep" || key == "decimal")) {
      value = ",";
      comma = text.find(',', comma + 1);
    }
    // A key given twice refuses the whole text.
    if (!values.emplace(key, value).second) return std::nullopt;
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  auto number = [&](std::string_view key, int& out) {
    auto it = values.find(key);
    if (it == values.end()) return false;
    const std::string& v = it->second;
    auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The number must use up the whole value, so "4x" and an empty value both fail.
    return error == std::errc{} && end == v.data() + v.size() && out >= 0 && out <= 999;
  };
  auto single = [&](std::string_view key, char& out) {
    auto it = values.find(key);
    if (it == values.end() || it->second.size() != 1) return false;
    out = it->second[0];
    return true;
  };
  CsvLayout layout;
  int reversed = 0;
  std::string order = values.contains("order") ? values["order"] : "";
  if (order == "DMY") layout.dateOrder = DateOrder::DMY;
  else if (order == "MDY") layout.dateOrder = DateOrder::MDY;
  else if (order == "YMD") layout.dateOrder = DateOrder::YMD;
  else return std::nullopt;
  // Fourteen keys are looked up, the order included, and duplicates were refused above, so a size
  // of 14 also rules out any unknown key.
  if (values.size() != 14 || !number("date", layout.dateColumn) ||
      !number("year", layout.yearDigits) || !single("sep", layout.dateSeparator) ||
      !number("desc", layout.descriptionColumn) || !number("desc2", layout.descriptionColumn2) ||
      !number("amount", layout.amountColumn) || !number("debit", layout.debitColumn) ||
      !number("credit", layout.creditColumn) || !number("reversed", reversed) || reversed > 1 ||
      !single("decimal", layout.decimalMark) || !number("skip", layout.skipLines) ||
      !number("type", layout.typeColumn) || !number("balance", layout.balanceColumn))
    return std::nullopt;
  layout.signsReversed = reversed == 1;
  // The file's own width is not known here, so columns are held only to the widest row: 64 passes,
  // 65 does not.
  if (!CheckCsvLayout(layout, kMaxCsvColumns).empty()) return std::nullopt;
  return layout;
}

}  // namespace cw
