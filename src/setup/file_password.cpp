/*
 * Changes the open data set's password in memory, once the existing one has been matched within
 * three tries. A data set without a password goes straight to the new one.
 */
#include "setup/file_password.h"

#include "console/field_editor.h"
#include "dataset/screen_header.h"

namespace cw {
namespace {

constexpr int kLabelColumn = 26, kPasswordColumn = 50, kPasswordRow = 13;
constexpr int kAttempts = 3;

bool ExistingPasswordGiven(Program& program) {
  const std::string& password = program.data.FilePassword;
  if (password.empty()) return true;
  program.console.Write(kLabelColumn, kPasswordRow, "Enter Existing Password:");
  for (int attempt = 1; attempt <= kAttempts; ++attempt)
    if (ReadPassword(program.console, kPasswordColumn, kPasswordRow) == password) return true;
  return false;
}

}  // namespace

void SetFilePassword(Program& program) {
  DrawScreenHeader(program, "Set Up/Amend Password");
  program.console.ShowStatus("");
  if (!ExistingPasswordGiven(program)) return;
  // The five blanks cover the longer label before it.
  program.console.Write(kLabelColumn, kPasswordRow, "     Enter New Password:");
  // An empty password counts as none: ExistingPasswordGiven then lets the next change through
  // without asking.
  program.data.FilePassword = ReadPassword(program.console, kPasswordColumn, kPasswordRow);
}

}  // namespace cw
