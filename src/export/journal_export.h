// The data set as a plain-text accounting journal that ledger and hledger read: each
// account's opening balance, every entry against an expense or income account of its type,
// and each transfer once, between the two asset accounts.
#pragma once
#include <string>
#include <vector>

namespace cw {

struct Program;

struct ExportResult {
  std::string text;                // UTF-8
  std::vector<std::string> notes;  // one line each, UTF-8: what the text could not say
};

// account 0 for every account; otherwise that account's opening balance and the entries
// that touch it (a transfer with the other account's asset posting all the same).
ExportResult ExportJournal(Program& program, int account);

}  // namespace cw
