// Every confirmed change reaches the disk at once and whole: the process is killed before
// each write of a change in turn (ledger records, slot order, each step of the accounts-file
// save), and the data set then opens with the change wholly there or wholly absent.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "budget/add_amend_budget.h"
#include "dataset/open_close.h"
#include "files/accounts_file.h"
#include "files/backup.h"
#include "harness/failing_device.h"
#include "ledger/durable_change_fixture.h"
#include "ledger/ledger_screen_fixture.h"
#include "reconcile/batch_reconcile.h"
#include "regular/regular_list.h"
#include "setup/delete_account.h"
#include "setup/types_editor.h"
#include "shell/menus.h"
#include "shell/open_data_set.h"
#include "shell/startup.h"

namespace cw::test {
namespace {


TEST_F(DurableChangeTest, ANewEntry) {
  ExpectWholeAtEveryWrite([this] {
    OnScreen([this] {
      s.Press(K::End);
      TypeEntry({"150126", "FOOD", "*", "Milk", -0.95});
    });
  });
}

TEST_F(DurableChangeTest, AnAmendmentThatReconcilesAnEntry) {
  ExpectWholeAtEveryWrite([this] {
    OnScreen([this] {
      s.Press(K::Down).Press(K::F1).Press(K::Enter, 2).Type("*").Press(K::Enter, 3);
    });
  });
}

TEST_F(DurableChangeTest, ATransferWithBothHalves) {
  ExpectWholeAtEveryWrite([this] {
    OnScreen([this] {
      s.Press(K::End);
      TypeEntry({"160126", "TRAN", "*", "", -20});
      s.Press(K::Down).Press(K::Enter);  // the destination: Savings
    });
  });
}

// The entry was counted before the form: its new record must not reach the disk alone.
TEST_F(DurableChangeTest, AnEntryAmendedIntoATransfer) {
  ExpectWholeAtEveryWrite([this] {
    OnScreen([this] {
      s.Press(K::Down).Press(K::F1).Press(K::Enter).Type("TRAN").Press(K::Enter, 2);
      s.Type("30").Press(K::Enter).Press(K::Down).Press(K::Enter);
    });
  });
}

// A hang-up while the destination is being chosen: nothing of the transfer is saved.
TEST_F(DurableChangeTest, AHangUpAtTheDestinationOfAnAmendedEntryLeavesItAsItWas) {
  WriteAndClose();
  std::string before = OpenedState();
  s.Type("BOOKS").Press(K::Enter);
  ASSERT_TRUE(s.Run(OpenDataSet));
  Open(1);
  s.Press(K::F1).Press(K::Enter).Type("TRAN").Press(K::Enter, 2);  // date, type, mark
  s.Type("1").Press(K::Enter).HangUp();                              // a debit of 1
  ASSERT_TRUE(RunEndingOnASignal(ManualTransactionsScreen));
  EXPECT_EQ(OpenedState(), before);
}

TEST_F(DurableChangeTest, ADeletion) {
  ExpectWholeAtEveryWrite([this] {
    OnScreen([this] { s.Press(K::Down).Press(K::F10).Type("Y"); });
  });
}

TEST_F(DurableChangeTest, ASort) {
  ExpectWholeAtEveryWrite([this] { OnScreen([this] { s.Press(K::F9).Type("1"); }); });
}

TEST_F(DurableChangeTest, APostingAtOpen) {
  p.data.LastUpdateDate = "011226";
  p.data.Regulars[1] = {"011226", "311226", "FOOD", "D", "*", "Paper", "CU", "", -0.8};
  p.data.Regulars[2] = {"051226", "311226", "TRAN", "W", "*", "", "CU", "SV", -10};
  p.data.RegularCount = 2;
  ExpectWholeAtEveryWrite([this] {
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run(OpenDataSet));
  });
}

// Each Y writes its record at once; the balance is saved when the screen is left.
TEST_F(DurableChangeTest, ABatchReconcile) {
  ExpectWholeAtEveryWrite([this] {
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run(OpenDataSet));
    s.Press(K::Enter).Type("010126").Press(K::Enter).Type("311226").Press(K::Enter);
    s.Type("y").Press(K::Space);
    ASSERT_TRUE(s.Run([](Program& program) {
      BatchReconcile(program);
      SaveOpenDataSet(program);  // as the menu does on leaving
    }));
  });
}

// Deleting an account moves every later account's regions down one by one.
TEST_F(DurableChangeTest, AnAccountDeletion) {
  AddCash();
  ExpectWholeAtEveryWrite([this] { DeleteFirstAccount(); });
}

// A region move waiting at an error prompt when the terminal hangs up: the ending finishes
// the deletion from its note before it saves.
TEST_F(DurableChangeTest, AHangUpPartWayThroughAnAccountDeletionFinishesIt) {
  AddCash();
  auto deletion = [this] { DeleteFirstAccount(); };
  WriteAndClose();
  ASSERT_TRUE(RunKilledAt(0, deletion));
  std::string after = OpenedState();
  Restore();
  FailDevice(s, {{DeviceOp::WriteAt, ENOSPC, 2, 1, ".PTR"}});  // account 3's region
  s.Type("BOOKS").Press(K::Enter);
  ASSERT_TRUE(s.Run(OpenDataSet));
  s.Press(K::Enter).Type("Y").HangUp();
  bool ended = false;
  ASSERT_TRUE(s.Run([&ended](Program& program) {
    try {
      DeleteAccount(program);
    } catch (const ProgramEnding&) {
      ended = program.data.AccountCount == 3;  // the tables wait for the last region
      EndProgramNow(program);
    }
  }));
  EXPECT_TRUE(ended);
  p.services.device = std::make_unique<PosixDevice>();
  EXPECT_EQ(OpenedState(), after);
}

// A copy is put back without the lock file that tells of an interruption, so the copy
// made at the open after one must already be mended.
TEST_F(DurableChangeTest, TheCopyMadeAfterAnInterruptionOpensAsTheMendedDataSet) {
  AddCash();
  auto deletion = [this] { DeleteFirstAccount(); };
  WriteAndClose();
  for (int dying = 1; !RunKilledAt(dying, deletion); ++dying) {
    std::string mended = OpenedState();
    std::vector<std::string> copies = BackupsOf(p, "", "BOOKS");
    ASSERT_FALSE(copies.empty());
    for (const char* name : kFiles)
      fs::copy_file(s.dir() / kBackupFolder / copies.back() / name, s.dir() / name,
                    fs::copy_options::overwrite_existing);
    std::ofstream(s.dir() / "BOOKS.LCK", std::ios::trunc);
    EXPECT_EQ(OpenedState(), mended) << "killed before write " << dying;
    Restore();
  }
}

// The set-up screens keep their changes in memory until they are left; leaving saves.
TEST_F(DurableChangeTest, LeavingAChangingScreenSavesTheAccountsFile) {
  struct Case {
    const char* what;
    void (*menu)(Program&);
    std::function<void()> keys;
    std::string expected;
  } cases[] = {
      {"types", TransactionsMenu,
       [this] { s.Type("1").Press(K::End).Type("GIFT").Press(K::Enter).Type("Presents")
                    .Press(K::Enter).Press(K::Esc); },
       "\r\nGIFT\r\nPresents\r\n"},
      {"password", SetUpMenu, [this] { s.Type("6AB").Press(K::Enter); },
       ScrambleText("AB") + "\r\n"},
  };
  WriteAndClose();
  for (const auto& c : cases) {
    Restore();
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run(OpenDataSet));
    c.keys();
    std::string saved;
    s.Check([&] { saved = s.ReadFile("BOOKS.CW"); });
    EXPECT_FALSE(s.Run(c.menu)) << c.what;  // the script ends at the menu, the set still open
    EXPECT_NE(saved.find(c.expected), std::string::npos) << c.what << ":\n" << saved;
    CloseLedgerFiles(p);
    UnlockDataSet(p);
    ResetDataSet(p);
  }
}

// The set-up tables as the next open finds them: types in slot order, regular transactions
// and budget lines in display order, one line each.
std::string SetUpTables(const DataSet& d) {
  std::ostringstream out;
  out << "types:";
  for (int t = 1; t <= d.TypeCount; ++t) out << " " << d.Types[t].code << "|" << d.Types[t].description;
  out << "\nregulars:";
  for (int r = 1; r <= d.RegularCount; ++r) {
    const RegularTransaction& regular = d.Regulars[d.RegularOrder[r]];
    out << " " << regular.startDate << "|" << regular.typeCode << "|" << regular.description << "|"
        << regular.amount;
  }
  out << "\nbudget:";
  for (int b = 1; b <= d.BudgetCount; ++b) {
    const BudgetLine& line = d.Budget[d.BudgetOrder[b]];
    out << " " << line.typeCode << "|" << line.accountCode << "|" << line.amounts[12];
  }
  return out.str() + "\n";
}

// A kill -9 at the key read after a confirmed line of a set-up screen: the next open finds
// the line, although the screen was never left.
TEST_F(DurableChangeTest, AConfirmedLineOfASetUpScreenOutlivesAKill) {
  p.data.Regulars[1] = {"150126", "311226", "FOOD", "M", "*", "Paper", "CU", "", -0.8};
  p.data.Regulars[2] = {"010126", "311226", "RENT", "M", "", "Rent", "CU", "", -400};
  p.data.RegularCount = 2;
  p.data.Budget[1] = {"RENT", "**", {}};
  p.data.Budget[2] = {"FOOD", "CU", {}};
  p.data.Budget[1].amounts.fill(-400);
  p.data.Budget[2].amounts.fill(-90);
  p.data.BudgetCount = 2;
  struct Case {
    const char* what;
    void (*screen)(Program&);
    std::function<void()> keys;
    std::string expected;  // the table's line after the next open
  } cases[] = {
      // written in code order although the screen still shows it last
      {"a type's code", TypesEditor, [this] { s.Press(K::End).Type("CAR").Press(K::Enter); },
       "types: CAR| FOOD|FOOD RENT|RENT TRAN|TRAN"},
      {"a type's description", TypesEditor,
       [this] { s.Press(K::End).Type("CAR").Press(K::Enter).Type("Motoring").Press(K::Enter); },
       "types: CAR|Motoring FOOD|FOOD RENT|RENT TRAN|TRAN"},
      {"a type amended", TypesEditor,
       [this] { s.Press(K::Right).Press(K::F1).Type("Groceries").Press(K::Enter); },
       "types: FOOD|Groceries RENT|RENT TRAN|TRAN"},
      {"a type deleted", TypesEditor, [this] { s.Press(K::Down).Press(K::F10).Type("Y"); },
       "types: FOOD|FOOD TRAN|TRAN"},
      {"a regular transaction", RegularTransactionsScreen,
       [this] {
         s.Press(K::End);
         for (const char* field : {"200126", "311226", "FOOD", "W", "", "SV", "Milk", "2"})
           s.Type(field).Press(K::Enter);
       },
       "regulars: 150126|FOOD|Paper|-0.8 010126|RENT|Rent|-400 200126|FOOD|Milk|-2"},
      {"a regular transaction deleted", RegularTransactionsScreen,
       [this] { s.Press(K::F10).Type("Y"); }, "regulars: 010126|RENT|Rent|-400"},
      {"a regular sort", RegularTransactionsScreen, [this] { s.Press(K::F9).Type("1"); },
       "regulars: 010126|RENT|Rent|-400 150126|FOOD|Paper|-0.8"},
      {"a budget line", AddAmendBudget,
       [this] {
         s.Press(K::End).Type("TRAN").Press(K::Enter).Type("**").Press(K::Enter);
         for (int month = 1; month <= 12; ++month) s.Type("5").Press(K::Enter);
       },
       "budget: RENT|**|-400 FOOD|CU|-90 TRAN|**|5"},
      {"a budget line deleted", AddAmendBudget, [this] { s.Press(K::F10).Type("Y"); },
       "budget: FOOD|CU|-90"},
  };
  WriteAndClose();
  for (const auto& c : cases) {
    Restore();
    pid_t child = fork();
    if (child == 0) {
      s.Type("BOOKS").Press(K::Enter);
      if (!s.Run(OpenDataSet)) _exit(1);
      c.keys();
      s.Check([] { kill(getpid(), SIGKILL); });
      s.Run(c.screen);
      _exit(kFinished);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.what;
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run([](Program& program) { EXPECT_TRUE(OpenDataSetFiles(program)); }));
    std::string tables = SetUpTables(p.data);
    EXPECT_NE(tables.find(c.expected + "\n"), std::string::npos) << c.what << ":\n" << tables;
    CloseLedgerFiles(p);
    UnlockDataSet(p);
    ResetDataSet(p);
  }
}

// Posting waits at an "Is Full" warning; a hang-up there must not record the date line of
// a posting that never reached the definitions after the full account.
TEST_F(DurableChangeTest, AHangUpDuringPostingLeavesTheWholePostingToTheNextOpen) {
  p.data.LastUpdateDate = "011226";
  Prefill(1, Numbered(497));
  p.data.Regulars[1] = {"011226", "311226", "FOOD", "D", "*", "Paper", "CU", "", -0.8};
  p.data.Regulars[2] = {"051226", "311226", "FOOD", "W", "*", "Tea", "SV", "", -2};
  p.data.RegularCount = 2;
  WriteAndClose();
  std::string before = OpenedState();
  s.Type("BOOKS").Press(K::Enter).HangUp();
  ASSERT_TRUE(RunEndingOnASignal(OpenDataSet));
  EXPECT_EQ(p.FileOpen, 0);
  EXPECT_TRUE(OpenedState() == before);
  s.Type("BOOKS").Press(K::Enter).Press(K::Space);
  ASSERT_TRUE(s.Run(OpenDataSet));
  EXPECT_EQ(p.data.entryCount[1], 500);
  EXPECT_EQ(p.data.entryCount[2], 1 + 3);  // Bread and the teas of 5, 12 and 19 December
}

// A deletion whose index write waits at an error prompt: the screen holds the newer order,
// and a hang-up there must mend from it, not from the order still in the file.
TEST_F(DurableChangeTest, AHangUpAtAFailedIndexWriteOfADeletionLosesNoOtherEntry) {
  auto deletion = [this] { OnScreen([this] { s.Press(K::Down).Press(K::F10).Type("Y"); }); };
  WriteAndClose();
  std::string before = OpenedState();
  ASSERT_TRUE(RunKilledAt(0, deletion));
  std::string after = OpenedState();
  for (int failures : {1, -1}) {  // the ending's own write goes through, or fails as well
    Restore();
    FailingDevice& device = FailDevice(s, {{DeviceOp::WriteAt, ENOSPC, 1, failures, ".PTR"}});
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run(OpenDataSet));
    Open(1);
    s.Press(K::Down).Press(K::F10).Type("Y").HangUp();
    if (failures < 0) s.HangUp();  // the prompt of the ending's own write ends it as well
    ASSERT_TRUE(RunEndingOnASignal(ManualTransactionsScreen));
    EXPECT_GE(device.failures, 1) << failures;
    p.services.device = std::make_unique<PosixDevice>();
    CloseLedgerFiles(p);  // as the end of the process would, when the ending could not save
    UnlockDataSet(p);
    ResetDataSet(p);
    std::string state = OpenedState();
    EXPECT_TRUE(state == before || state == after) << failures << ":\n" << state;
  }
}

// The amended entry's reconciled amount is out of the balance while its form is open: a
// hang-up there must not save that balance.
TEST_F(DurableChangeTest, AHangUpDuringAnAmendmentSavesTheBalanceTheRecordsGive) {
  WriteAndClose();
  std::string before = OpenedState();
  s.Type("BOOKS").Press(K::Enter);
  ASSERT_TRUE(s.Run(OpenDataSet));
  Open(1);
  s.Press(K::F1).HangUp();
  ASSERT_TRUE(RunEndingOnASignal(ManualTransactionsScreen));
  EXPECT_EQ(p.FileOpen, 0);
  EXPECT_EQ(OpenedState(), before);
}

}  // namespace
}  // namespace cw::test
