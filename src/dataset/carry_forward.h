// What a new year takes from its template besides the tables: each account's unreconciled
// entries, and what the statement import kept (NAME.IMP).
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/kept_imports.h"
#include "model/data_set.h"
#include "model/ledger_entry.h"

namespace cw {

struct Program;

inline constexpr std::string_view kCarryQuestion = "Carry Forward Unreconciled Transactions (Y/N)?";
inline constexpr std::string_view kNotClosedProperlyText =
    "File Was Not Closed Properly, Open It First";

struct TemplateCarry {
  // Per account, in its display order.
  std::array<std::vector<LedgerEntry>, kMaxAccounts + 1> entries;
  std::optional<ImportState> kept;
};

// Under the template's reader lock: its tables loaded again as a template and its
// unreconciled entries read. False, after telling the user, when it is in use, was left part
// way or is damaged; the tables may then be the template's without its entries.
bool ReadUnreconciledEntries(Program& program, const std::string& stem, TemplateCarry& carry);
// The template's NAME.IMP, when it has one that reads.
void ReadKeptImports(Program& program, const std::string& stem, TemplateCarry& carry);

// Into the new set's ledger files, just created and open: each account's carried entries
// first. False when the user chose Ignore at a failed write.
bool WriteCarriedEntries(Program& program, const TemplateCarry& carry);
// NAME.IMP of the new set: the template's, or none. False when the user chose Ignore.
bool WriteKeptImports(Program& program, const std::string& stem, const TemplateCarry& carry);

}  // namespace cw
