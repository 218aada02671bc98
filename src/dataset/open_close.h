// Opening a data set (name, lock, password, load, ledger files) and saving and closing it
// again.
#pragma once
#include <string>
#include <string_view>

#include "files/accounts_file.h"

namespace cw {

struct Program;

inline constexpr std::string_view kFileMissingText = "File Does Not Exist";
inline constexpr std::string_view kLedgerMissing = "Transaction File Does Not Exist";
inline constexpr std::string_view kIndexMissing = "Transaction Index Does Not Exist";
inline constexpr std::string_view kLoadingText = "Loading Information... Please Wait";

// The Open File steps up to the posting of due regular transactions, which the menu
// action adds; true when a data set is now open.
bool OpenDataSetFiles(Program& program);
// After an interrupted session, before posting: settles a change noted in the lock file and
// makes the ledger files, counts and balances agree; the date line stays as the file has it.
void MendDataSet(Program& program, const std::string& stem);
void SaveAndCloseDataSet(Program& program);
// Both ledger files must be there: creating them empty would let every later read fail.
// False after telling the user which is missing.
bool LedgerFilesExist(Program& program, const std::string& stem);
// The accounts file written crash-safely as Close File writes it (the same date line),
// with the data set kept open: every confirmed change calls it once its ledger records
// and slot order are written. False when the user chose Ignore (the old file stays).
bool SaveOpenDataSet(Program& program);

// The whole accounts file read and checked into `data`; false, after telling the user,
// when it cannot be read or is damaged. Nothing is asked before this.
bool ReadWholeAccountsFile(Program& program, const std::string& stem, DataSet& data,
                           LoadMode mode);
// "Enter Password:" and up to three attempts; after the third wrong one the program ends
// (throws ProgramEnding). An empty password asks nothing.
void AskForPassword(Program& program, const std::string& password);
// True, with the work area cleared, when stem + ".CW" is there; otherwise the user is
// told "File Does Not Exist".
bool FindAccountsFile(Program& program, const std::string& stem);

}  // namespace cw
