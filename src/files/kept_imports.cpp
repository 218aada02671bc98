/*
 * Keeps what past imports left behind in a text file beside the data set: rules, the last change,
 * and for each account its layout, ids, key counts and last import. ImportFileText writes the
 * whole state and ParseImportFile reads it back line by line, stopping at the first bad line. The
 * load functions add the checks on file size and account count, and saving goes through
 * SaveFileSafely. Deleting an account must also shift the slots here, because accounts are known
 * by number alone; DropKeptImportAccount loads, shifts and saves for that.
 */
#include "files/kept_imports.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "device/device_guard.h"
#include "device/device_io.h"
#include "device/file_probe.h"
#include "files/file_state.h"
#include "files/safe_save.h"
#include "text/case_rule.h"
#include "text/hex_text.h"

namespace cw {
namespace {

constexpr std::string_view kHeadingStem = "COINWICK IMPORTS ";
// Version 2 keeps each account's last import (version 1 files read as having none); from
// version 3 the keys' descriptions are upper-cased by the one case rule, not a-z only, and
// the import rules are kept.
constexpr int kKeysFoldedVersion = 3, kVersion = 3;
// Bounds the count of one key, both when a line is read and when folding adds counts together.
constexpr int kMaxCount = 1000000;
constexpr std::size_t kLargestKeptFile = 64 * 1024 * 1024;

// Texts are written as one token: '%', blanks, controls and bytes above 126 as %XX.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    // Blanks separate tokens and a newline ends a line, so neither may stand in a text. "A B%" is
    // written as "A%20B%25".
    if (byte <= 32 || byte >= 127 || c == '%') {
      out += '%';
      AppendHexByte(out, byte, HexLetters::Capital);
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescaped(std::string_view token) {
  std::string out;
  for (std::size_t i = 0; i < token.size(); ++i) {
    auto byte = static_cast<unsigned char>(token[i]);
    if (byte <= 32 || byte >= 127) return std::nullopt;
    if (token[i] != '%') {
      out += token[i];
      continue;
    }
    // A '%' needs two more characters: "%41" passes with i + 2 = 2 below the size 3, while "%4" is
    // refused.
    if (i + 2 >= token.size()) return std::nullopt;
    int value = HexByteValue(token[i + 1], token[i + 2], HexLetters::Capital);
    if (value < 0) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  // The test is <= so that an empty line still gives one empty token, which lets the parser look
  // at t[0] unchecked. Two blanks in a row, or one at the end, also give an empty token instead of
  // being skipped.
  while (at <= line.size()) {
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    tokens.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return tokens;
}

std::optional<long long> Number(std::string_view token, long long low, long long high) {
  long long value = 0;
  // Refuses an empty token and leading zeros, so "0" is read and "07" is not. Callers pass "" for
  // a token that is not there and rely on this refusal.
  if (token.empty() || (token[0] == '0' && token.size() > 1)) return std::nullopt;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc{} || end != token.data() + token.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// A key's text: "YYYYMMDD CENTS DESCRIPTION", the description escaped.
bool IsKeyText(std::string_view key) {
  // Ten characters are the eight date digits, the blank and at least one more. The cents and the
  // description are not checked here.
  if (key.size() < 10 || key[8] != ' ') return false;
  for (int i = 0; i < 8; ++i)
    if (key[i] < '0' || key[i] > '9') return false;
  return true;
}

void WriteCounts(std::string& out, std::string_view tag, const std::map<std::string, int>& counts) {
  for (const auto& [key, count] : counts) {
    out += tag;
    out += ' ';
    out += std::to_string(count);
    out += ' ';
    out += Escaped(key);
    out += '\n';
  }
}

std::string RecordHex(const std::array<std::uint8_t, kEntryBytes>& record) {
  return HexText({reinterpret_cast<const char*>(record.data()), record.size()},
                 HexLetters::Capital);
}

std::optional<std::array<std::uint8_t, kEntryBytes>> RecordOfHex(std::string_view hex) {
  std::optional<std::string> bytes = BytesOfHex(hex, HexLetters::Capital);
  std::array<std::uint8_t, kEntryBytes> record{};
  // The length must match exactly, or the copy below would run past the record or leave part of it
  // zero.
  if (!bytes || bytes->size() != record.size()) return std::nullopt;
  std::copy(bytes->begin(), bytes->end(), record.begin());
  return record;
}

void WriteLastImport(std::string& out, const LastImport& last) {
  for (const std::string& id : last.ids) out += "LASTID " + Escaped(id) + '\n';
  WriteCounts(out, "LASTKEY", last.keys);
  WriteCounts(out, "LASTENTRY", last.entries);
  // Added and matched entries carry their slot and the full record in hex; a matched one also has
  // '*' or '-' for whether it was reconciled before.
  for (const ImportedEntry& e : last.added)
    out += "ADDED " + std::to_string(e.slot) + ' ' + RecordHex(e.record) + '\n';
  for (const ImportedEntry& e : last.matched)
    out += "MATCHED " + std::to_string(e.slot) + (e.wasReconciled ? " * " : " - ") +
           RecordHex(e.record) + '\n';
}

void WriteRules(std::string& out, const std::vector<ImportRule>& rules) {
  for (const ImportRule& rule : rules)
    out += "RULE " + Escaped(rule.type) + ' ' + Escaped(rule.words) + '\n';
}

// Reads the lines in order, with `account` as the section they belong to: 0 until the first
// ACCOUNT line, then that slot. The line functions return false for a line they refuse, and
// ParseImportFile then calls Fail. State read before the bad line stays in the result, so `ok`
// must be tested before the state is used.
struct Parser {
  ImportFileRead result;
  int account = 0;
  int version = 0;

  bool Heading(std::string_view line) {
    if (!line.starts_with(kHeadingStem)) return false;
    // Versions 1 to kVersion are read; a higher number is refused as a damaged heading.
    auto number = Number(line.substr(kHeadingStem.size()), 1, kVersion);
    version = number ? static_cast<int>(*number) : 0;
    return number.has_value();
  }

  bool Fail(int line) {
    result.ok = false;
    result.errorLine = line;
    result.message = std::string(kImportFileDamaged) + " (Line " + std::to_string(line) + ")";
    return false;
  }

  bool Counted(std::map<std::string, int>& counts, const std::vector<std::string_view>& t) {
    if (t.size() != 3) return false;
    auto count = Number(t[1], 1, kMaxCount);
    auto key = Unescaped(t[2]);
    // A key listed twice in one map is refused, not summed. The test is on the unescaped text, so
    // two spellings of one key count as the same.
    if (!count || !key || !IsKeyText(*key) || counts.contains(*key)) return false;
    counts[*key] = static_cast<int>(*count);
    return true;
  }

  bool Rule(const std::vector<std::string_view>& t) {
    if (t.size() != 3 || result.state.rules.size() >= kMaxImportRules) return false;
    auto type = Unescaped(t[1]);
    auto words = Unescaped(t[2]);
    if (!type || !words || type->empty() || type->size() > static_cast<std::size_t>(kTypeWidth) ||
        words->empty() || words->size() > static_cast<std::size_t>(kRuleWordsWidth))
      return false;
    // The file has the type before the words, but the rule is built with the words first.
    result.state.rules.push_back({*words, *type});
    return true;
  }

  bool Line(std::string_view line) {
    std::vector<std::string_view> t = Tokens(line);
    ImportState& state = result.state;
    if (t[0] == "CHANGE") {
      // A change may stand once and must come before any account. Serial 0 means that there is
      // none, so a stored change starts at 1.
      if (t.size() < 4 || account != 0 || state.lastChange.serial != 0) return false;
      auto serial = Number(t[1], 1, 1LL << 60);
      auto slot = Number(t[2], 1, kMaxAccounts);
      auto count = Number(t[3], 0, kEntriesPerAccount);
      if (!serial || !slot || !count) return false;
      state.lastChange = {*serial, static_cast<int>(*slot), static_cast<int>(*count), {}};
      for (std::size_t i = 4; i < t.size(); ++i) {
        auto record = Number(t[i], 1, kMaxAccounts * kEntriesPerAccount);
        if (!record) return false;
        state.lastChange.reconciled.push_back(static_cast<int>(*record));
      }
      return true;
    }
    if (t[0] == "SERIAL") {
      auto serial = Number(t.size() == 2 ? t[1] : "", 0, 1LL << 60);
      if (!serial || account != 0) return false;
      state.serial = *serial;
      return true;
    }
    if (t[0] == "ACCOUNTS") {
      auto count = Number(t.size() == 2 ? t[1] : "", 0, kMaxAccounts);
      if (!count || account != 0) return false;
      state.accountCount = static_cast<int>(*count);
      return true;
    }
    if (t[0] == "RULE") return account == 0 && Rule(t);
    if (t[0] == "ACCOUNT") {
      // The low bound is one past the current slot, so slots must rise: after ACCOUNT 3 the next
      // may be 4 or more. This rules out a repeated account and keeps the index within the table.
      auto slot = Number(t.size() == 2 ? t[1] : "", account + 1, kMaxAccounts);
      if (!slot) return false;
      account = static_cast<int>(*slot);
      return true;
    }
    // What follows belongs to an account, so such a line before the first ACCOUNT is refused.
    if (account == 0) return false;
    AccountImports& imports = state.accounts[account];
    if (t[0] == "LAYOUT") {
      if (t.size() != 2 || imports.layout) return false;
      auto text = Unescaped(t[1]);
      if (!text) return false;
      imports.layout = ParseCsvLayout(*text);
      return imports.layout.has_value();
    }
    if (t[0] == "ID") {
      auto id = t.size() == 2 ? Unescaped(t[1]) : std::nullopt;
      // insert gives false in `second` for an id already there, so a repeated id makes the line
      // bad.
      return id && !id->empty() && imports.ids.insert(*id).second;
    }
    if (t[0] == "KEY") return Counted(imports.keys, t);
    if (t[0] == "ENTRY") return Counted(imports.entries, t);
    return LastImportLine(imports.last, t);
  }

  bool LastImportLine(LastImport& last, const std::vector<std::string_view>& t) {
    if (t[0] == "LASTID") {
      auto id = t.size() == 2 ? Unescaped(t[1]) : std::nullopt;
      return id && !id->empty() && last.ids.insert(*id).second;
    }
    if (t[0] == "LASTKEY") return Counted(last.keys, t);
    if (t[0] == "LASTENTRY") return Counted(last.entries, t);
    bool added = t[0] == "ADDED";
    if (!added && t[0] != "MATCHED") return false;
    // ADDED has a tag, slot and record, three tokens; MATCHED has the mark before the record,
    // four. The record is the last token in both.
    if (t.size() != (added ? 3u : 4u)) return false;
    auto slot = Number(t[1], 1, kEntriesPerAccount);
    auto record = RecordOfHex(t.back());
    if (!slot || !record || (!added && t[2] != "*" && t[2] != "-")) return false;
    // A slot may appear once across both lists, because an entry was either added or matched by
    // the import.
    for (const auto* list : {&last.added, &last.matched})
      for (const ImportedEntry& e : *list)
        if (e.slot == *slot) return false;
    (added ? last.added : last.matched)
        .push_back({static_cast<int>(*slot), !added && t[2] == "*", *record});
    return true;
  }
};

// Keys of a file older than the one case rule: each description folded as a line's or an
// entry's is now, counts of keys that fold together added, so every line they recognised
// is still recognised.
std::map<std::string, int> FoldedKeys(const std::map<std::string, int>& keys,
                                      std::string (*fold)(std::string_view)) {
  std::map<std::string, int> folded;
  for (const auto& [key, count] : keys) {
    // Searching from 9 skips the date and its blank. In "20240105 -1250 Cafe" the blank found is
    // at 14, after the cents, so only "Cafe" is folded.
    std::size_t at = key.find(' ', 9);
    std::string text =
        at == std::string::npos ? key : key.substr(0, at + 1) + fold(key.substr(at + 1));
    int& sum = folded[text];
    // Two old keys that fold to one text with counts 2 and 3 become one with 5. The cap keeps the
    // sum within what Counted accepts when the file is read again.
    sum = std::min(kMaxCount, sum + count);
  }
  return folded;
}

std::string FoldedEntryText(std::string_view text) { return UpperCodePage(text); }
std::string FoldedLineText(std::string_view text) { return UpperUtf8(text); }

void FoldOlderKeys(ImportState& state) {
  for (AccountImports& imports : state.accounts) {
    // Line keys are folded as UTF-8 and entry keys as code page text. Swapping the two would fold
    // letters beyond ASCII wrongly, and the keys would no longer match.
    imports.keys = FoldedKeys(imports.keys, FoldedLineText);
    imports.entries = FoldedKeys(imports.entries, FoldedEntryText);
    imports.last.keys = FoldedKeys(imports.last.keys, FoldedLineText);
    imports.last.entries = FoldedKeys(imports.last.entries, FoldedEntryText);
  }
}

}  // namespace

// The order of the parts matters to the parser: SERIAL, ACCOUNTS, CHANGE and RULE are refused once
// an ACCOUNT line has been read. Accounts are written by rising slot for the same reason.
std::string ImportFileText(const ImportState& state) {
  std::string out(kHeadingStem);
  out += std::to_string(kVersion);
  out += '\n';
  out += "SERIAL " + std::to_string(state.serial) + '\n';
  out += "ACCOUNTS " + std::to_string(state.accountCount) + '\n';
  if (const ImportChange& change = state.lastChange; change.serial != 0) {
    out += "CHANGE " + std::to_string(change.serial) + ' ' + std::to_string(change.account) +
           ' ' + std::to_string(change.countAfter);
    for (int record : change.reconciled) out += ' ' + std::to_string(record);
    out += '\n';
  }
  WriteRules(out, state.rules);
  for (int account = 1; account <= kMaxAccounts; ++account) {
    const AccountImports& imports = state.accounts[account];
    // An account with nothing kept gets no section; reading leaves its slot as a new state has it.
    if (imports.Empty()) continue;
    out += "ACCOUNT " + std::to_string(account) + '\n';
    if (imports.layout) out += "LAYOUT " + Escaped(CsvLayoutText(*imports.layout)) + '\n';
    for (const std::string& id : imports.ids) out += "ID " + Escaped(id) + '\n';
    WriteCounts(out, "KEY", imports.keys);
    WriteCounts(out, "ENTRY", imports.entries);
    WriteLastImport(out, imports.last);
  }
  return out;
}

ImportFileRead ParseImportFile(std::string_view text) {
  Parser parser;
  parser.result.ok = true;
  // Empty text is a good file with nothing kept, even without a heading.
  if (text.empty()) return parser.result;
  int number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) {
      parser.Fail(number + 1);  // a file cut short
      return parser.result;
    }
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    bool good = number == 1 ? parser.Heading(line) : parser.Line(line);
    if (!good) {
      parser.Fail(number);
      return parser.result;
    }
  }
  // Folding waits until all lines are read, so duplicates are judged on the keys as stored, and
  // keys that become equal are added together instead of being refused.
  if (parser.version < kKeysFoldedVersion) FoldOlderKeys(parser.result.state);
  return parser.result;
}

// Takes the last import's ids and counts out of the account's totals. A key counted 5 with 2 from
// the last import stays at 3; one with 2 of 2 is removed, since the file accepts no count below 1.
// Clearing `last` at the end keeps a second call from subtracting again.
void ForgetLastImport(AccountImports& imports) {
  auto takeAway = [](std::map<std::string, int>& counts, const std::map<std::string, int>& taken) {
    for (const auto& [key, count] : taken) {
      auto found = counts.find(key);
      if (found == counts.end()) continue;
      found->second -= count;
      if (found->second <= 0) counts.erase(found);
    }
  };
  for (const std::string& id : imports.last.ids) imports.ids.erase(id);
  takeAway(imports.keys, imports.last.keys);
  takeAway(imports.entries, imports.last.entries);
  imports.last = LastImport{};
}

void DropImportAccount(ImportState& state, int account, int accountCount) {
  if (account < 1 || account > accountCount || accountCount > kMaxAccounts) return;
  // Dropping account 2 of 4 moves slot 3 to 2 and slot 4 to 3. Going upwards matters, because each
  // slot must be moved on before it is overwritten.
  for (int slot = account; slot < accountCount; ++slot)
    state.accounts[slot] = std::move(state.accounts[slot + 1]);
  // The last slot's content has moved down or was the one dropped, so it is reset, as are the
  // slots past the count.
  state.accounts[accountCount] = AccountImports{};
  for (int slot = accountCount + 1; slot <= kMaxAccounts; ++slot)
    state.accounts[slot] = AccountImports{};
}

std::string KeptImportsPath(FileState& program) {
  return ImportPath(program.OpenDataPath + program.CurrentFileName);
}

ImportFileRead LoadKeptImports(FileState& program) {
  return LoadKeptImportsAt(program, KeptImportsPath(program), program.data.AccountCount);
}

ImportFileRead LoadKeptImportsAt(FileState& program, const std::string& path, int accountCount) {
  ImportFileRead read;
  read.ok = true;
  read.state.accountCount = accountCount;
  // A missing file is no failure: the result is good, with nothing kept and the caller's account
  // count.
  if (!FileExists(program, path)) return read;
  std::string bytes;
  if (!RunGuarded(program, [&] {
        // Reads one byte past the limit, so that a file too large shows by its size below instead
        // of being parsed as a shortened one.
        bytes = ReadWholeFile(*program.services.device, path, kLargestKeptFile + 1);
      })) {
    read.ok = false;
    read.message = std::string(kImportFileDamaged);
    return read;
  }
  if (bytes.size() > kLargestKeptFile) {
    read.ok = false;
    read.message = std::string(kImportFileDamaged);
    return read;
  }
  read = ParseImportFile(bytes);
  // Kept for more accounts than the set has: a copy from before an account was deleted.
  if (read && read.state.accountCount > accountCount) {
    // A file kept for 5 accounts is refused when the set has 4, as its slots may no longer name
    // the same accounts. One kept for fewer is accepted.
    read.ok = false;
    read.message = std::string(kImportFileDamaged);
  }
  return read;
}

bool SaveKeptImports(FileState& program, const ImportState& state) {
  return SaveFileSafely(program, KeptImportsPath(program), ImportFileText(state));
}

bool SavedKeptImports(FileState& program, const ImportState& state) {
  if (SaveKeptImports(program, state)) return true;
  // When the save reports failure, the file itself decides: if it reads well and has this state's
  // serial, the state counts as saved. This needs a new serial for each state that must be told
  // apart.
  ImportFileRead onDisk = LoadKeptImports(program);
  return onDisk && onDisk.state.serial == state.serial;
}

void CountKeptImportAccounts(FileState& program) {
  if (!FileExists(program, KeptImportsPath(program))) return;
  ImportFileRead kept = LoadKeptImports(program);
  // A file that cannot be read is left as it is, and one with the right count is not written
  // again.
  if (!kept || kept.state.accountCount == program.data.AccountCount) return;
  kept.state.accountCount = program.data.AccountCount;
  SaveKeptImports(program, kept.state);
}

void DropKeptImportAccount(FileState& program, int deleted, int countBefore) {
  if (!FileExists(program, KeptImportsPath(program))) return;
  ImportFileRead kept = LoadKeptImports(program);
  // The count guards against shifting twice: after a drop the file holds countBefore - 1, so the
  // same call made again, as after an interruption, changes nothing.
  if (!kept || kept.state.accountCount != countBefore) return;
  DropImportAccount(kept.state, deleted, countBefore);
  kept.state.accountCount = countBefore - 1;
  // The last change names its account by slot. For the deleted slot or a higher one that number is
  // now wrong, so the change is forgotten; for a lower slot it still holds.
  if (kept.state.lastChange.account >= deleted) kept.state.lastChange = {};
  SaveKeptImports(program, kept.state);
}

}  // namespace cw
