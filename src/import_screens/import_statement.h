// Transactions menu "Import Statement": the account, the statement file, its CSV layout
// when it needs one, the preview, and what the import did to the account's balance.
#pragma once
#include <string>
#include <string_view>

#include "dataset/file_selection.h"

namespace cw {

struct Program;
struct ImportOutcome;

inline constexpr std::string_view kImportAccountPrompt = "Account To Import Into";
inline constexpr std::string_view kStatementEmpty = "The Statement Holds No Transactions";
inline constexpr std::string_view kStatementMissing = "Statement File Not Found";

// The statement prompt: .ofx, .qfx, .qif and .csv files in any case, the name as typed.
extern const FilePrompt kStatementPrompt;

void ImportStatement(Program& program);

// The counts and the balances after an import, until Space.
void ShowImportOutcome(Program& program, const ImportOutcome& outcome);

}  // namespace cw
