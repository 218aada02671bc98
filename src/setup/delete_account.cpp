#include "setup/delete_account.h"

#include "console/field_editor.h"
#include "store/accounts_file.h"
#include "store/ledger_store.h"
#include "store/open_close.h"
#include "store/pick_lists.h"

namespace cw {
namespace {

// Everything kept beside account `from` goes to slot `from` - 1.
void MoveAccountDown(DataSet& data, int from) {
  data.Accounts[from - 1] = data.Accounts[from];
  data.entryCount[from - 1] = data.entryCount[from];
  data.memo[from - 1] = data.memo[from];
  data.fullWarningGiven[from - 1] = data.fullWarningGiven[from];
}

}  // namespace

void DeleteAccount(Program& program) {
  Console& console = program.console;
  DataSet& data = program.data;
  DrawScreenHeader(program, "Delete Account");
  if (data.AccountCount == 0) {
    console.PressSpaceToContinue("No Accounts Set Up");
    return;
  }
  int k = ChooseAccount(program, "Account To Delete", 0);
  if (k < 1 || k > data.AccountCount) return;
  std::string name = TrimText(data.Accounts[k].name);
  console.Beep();
  console.ShowStatus("Please Confirm To Delete " + name + " (Y/N)?");
  if (console.ReadChoiceKey('Y', 'N') == "N") return;
  console.ShowWorkStatus("Deleting " + name + "... Please Wait");
  for (int b = k + 1; b <= data.AccountCount; ++b) {
    MoveAccountDown(data, b);
    MoveRegionDown(program, b);
  }
  ResetAccountSlots(program, data.AccountCount);
  data.fullWarningGiven[data.AccountCount] = false;
  --data.AccountCount;
  // The ledger regions have moved: the accounts file must not describe the old order.
  SaveOpenDataSet(program);
}

}  // namespace cw
