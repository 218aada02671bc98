/*
 * Asks for an account, then for confirmation, and only on Y passes the account's slot to
 * DeleteAccountEverywhere, which does the deleting.
 */
#include "setup/delete_account.h"

#include "console/field_editor.h"
#include "dataset/account_deletion.h"
#include "dataset/pick_lists.h"
#include "dataset/screen_header.h"
#include "program/program.h"

namespace cw {

void DeleteAccount(Program& program) {
  Console& console = program.console;
  DataSet& data = program.data;
  DrawScreenHeader(program, "Delete Account");
  if (data.AccountCount == 0) {
    console.PressSpaceToContinue("No Accounts Set Up");
    return;
  }
  int k = ChooseAccount(program, "Account To Delete", 0);
  // A slot outside 1 to AccountCount ends the job before the question is asked.
  if (k < 1 || k > data.AccountCount) return;
  std::string name = TrimText(data.Accounts[k].name);
  console.Beep();
  console.ShowStatus("Please Confirm To Delete " + name + " (Y/N)?");
  if (console.ReadChoiceKey('Y', 'N') == "N") return;
  console.ShowWorkStatus("Deleting " + name + "... Please Wait");
  DeleteAccountEverywhere(program, k);
}

}  // namespace cw
