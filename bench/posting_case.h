// The heaviest posting case: ten accounts and 50 reconciled daily definitions over the year
// from April 1989, none posted yet: 18 250 occurrences, of which the ten accounts take 500
// each, so that each account is warned about once ("Warning Account B1 Is Full" ...).
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "program/program.h"

namespace cw::bench {

inline constexpr const char* kPostingCasePassword = "PASS";

// Writes stem.CW, stem.TRN and stem.PTR and leaves the program with nothing open.
inline void WritePostingCase(Program& program, const std::string& stem) {
  DataSet& data = program.data;
  data.FilePassword = kPostingCasePassword;
  data.YearStartMonth = 4;
  data.YearStartYear = 89;
  data.Year = DeriveFinancialYear(4, 89);
  data.LastUpdateDate = "310389";
  data.AccountCount = kMaxAccounts;
  for (int slot = 1; slot <= kMaxAccounts; ++slot)
    data.Accounts[slot] = {"12345678901234567890",
                           "Household account   ",
                           std::string(1, static_cast<char>('A' + slot)) + "1",
                           0,
                           0,
                           100,
                           100,
                           0,
                           0};
  data.RegularCount = kMaxRegulars;
  for (int slot = 1; slot <= kMaxRegulars; ++slot)
    data.Regulars[slot] = {"010489",
                           "310390",
                           "FOOD",
                           "D",
                           "*",
                           "Daily",
                           data.Accounts[(slot - 1) % kMaxAccounts + 1].code,
                           "",
                           -1.5};
  WriteAccountsFile(program, stem + ".CW", "310389");
  CreateLedgerFiles(program, stem);
  CloseLedgerFiles(program);
  ResetDataSet(program);
}

// Puts the files of the case written at `from` back at `to`, overwriting in place and
// settled on the disk, as a data set is between two sessions: a timed run then pays only
// for its own writes.
inline bool RestorePostingCase(const std::string& from, const std::string& to) {
  for (const char* extension : {".CW", ".TRN", ".PTR"}) {
    std::ifstream in(from + extension, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int fd = open((to + extension).c_str(), O_WRONLY | O_CREAT, 0600);
    bool done = fd >= 0 &&
                pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
                ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
    if (fd >= 0) close(fd);
    if (!done) return false;
  }
  return true;
}

}  // namespace cw::bench
