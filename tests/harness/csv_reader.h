// The tests' own reader of comma-separated text as RFC 4180 defines it: records end with
// CR LF (a bare LF too unless strict), fields are plain or in double quotes with quotes
// doubled inside; anything else is no table at all.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw::test {

using CsvRows = std::vector<std::vector<std::string>>;

inline std::optional<CsvRows> ReadCsv(std::string_view text, bool strict = true) {
  CsvRows table;
  std::vector<std::string> record;
  std::string field;
  std::size_t i = 0;
  auto endOfRecord = [&](std::size_t at) -> std::size_t {  // bytes of the line end at `at`
    if (text.substr(at, 2) == "\r\n") return 2;
    if (!strict && at < text.size() && text[at] == '\n') return 1;
    return 0;
  };
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) return std::nullopt;  // the quote never closes
        if (text[i] != '"') {
          field += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {
      while (i < text.size() && text[i] != ',' && endOfRecord(i) == 0) {
        if (text[i] == '"' || text[i] == '\r' || text[i] == '\n') return std::nullopt;
        field += text[i++];
      }
    }
    record.push_back(std::move(field));
    field.clear();
    if (i < text.size() && text[i] == ',') {
      ++i;
      if (i == text.size()) return std::nullopt;  // a comma ends no record
      continue;
    }
    std::size_t end = endOfRecord(i);
    if (end == 0) return std::nullopt;  // text after a closing quote, or no line end
    i += end;
    table.push_back(std::move(record));
    record.clear();
  }
  return table;
}

}  // namespace cw::test
