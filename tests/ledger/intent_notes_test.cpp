// Each change's note in the lock file, as the program writes it at every point a kill can
// stop the change, and as an open reads it back from that text: a note an earlier copy of
// the program left is recovered the same way.
#include <gtest/gtest.h>

#include <fstream>

#include "files/books_reader.h"
#include "files/kept_imports.h"
#include "import_engine/apply_import.h"
#include "import_engine/import_fixture.h"
#include "import_engine/undo_import.h"
#include "ledger/durable_change_fixture.h"
#include "text/hex_text.h"

namespace cw::test {
namespace {

class IntentNotes : public DurableChangeTest {
 protected:
  // The notes the lock file holds when the change is killed before each write, in turn.
  std::vector<std::string> NotesAtEveryWrite(const std::function<void()>& change) {
    WriteAndClose();
    return NotesAtEveryWriteOfKept(change);
  }
  // The same from the files KeepFiles kept.
  std::vector<std::string> NotesAtEveryWriteOfKept(const std::function<void()>& change) {
    std::vector<std::string> notes;
    for (int dying = 1; dying < 200; ++dying) {
      Restore();
      bool finished = RunKilledAt(dying, change);
      std::string lock = s.ReadFile("BOOKS.LCK");
      if (lock != "" && lock != "1" && (notes.empty() || notes.back() != lock))
        notes.push_back(lock);
      if (finished) break;
    }
    return notes;
  }

  // The set as written, with `note` in its lock file, opened.
  std::string OpenedWithNote(std::string_view note) {
    Restore();
    std::ofstream(s.dir() / "BOOKS.LCK", std::ios::binary | std::ios::trunc) << note;
    return OpenedState();
  }

  // Account 1 holds 20/01, 05/01 and 10/01: the lines of 21/01 and 22/01 go after them, of
  // 07/01 and 15/01 among them.
  void ImportIntoFirstAccount(const char* firstDay = "210126", const char* secondDay = "220126") {
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run([](Program& program) { ASSERT_TRUE(OpenDataSetFiles(program)); }));
    ImportFileRead kept = LoadKeptImports(p);
    ASSERT_TRUE(kept.ok);
    Statement statement = StatementOf({{"060126", -400, "RENT PAYMENT", "R1"},
                                       {firstDay, -4.5, "APPLES", "R2"},
                                       {secondDay, -7, "Cheese", "R3"}});
    ImportPlan plan = BuildImportPlan(ReadBooks(p), 1, statement, kept.state.accounts[1]);
    ASSERT_EQ(Statuses(plan), "Match New New");
    ASSERT_TRUE(ApplyImportPlan(p, plan, kept.state).done);
  }
};

TEST_F(IntentNotes, AnImportNotesItsSerialAccountAndCounts) {
  EXPECT_EQ(NotesAtEveryWrite([this] { ImportIntoFirstAccount(); }),
            std::vector<std::string>{"I 1 1 3 5"});
}

// Slots 1-3 the entries there before, 4 and 5 the import's, the rest free as made.
std::string OrderBytes(const std::vector<int>& first) {
  std::string bytes;
  for (int p = 1; p <= kEntriesPerAccount; ++p) {
    int slot = p <= static_cast<int>(first.size()) ? first[p - 1] : p;
    bytes += static_cast<char>(slot & 0xFF);
    bytes += static_cast<char>(slot >> 8);
  }
  return bytes;
}

TEST_F(IntentNotes, AnImportPuttingItsEntriesInDateOrderNotesTheOrderBefore) {
  EXPECT_EQ(
      NotesAtEveryWrite([this] { ImportIntoFirstAccount("070126", "150126"); }),
      (std::vector<std::string>{
          "I 1 1 3 5", "I 1 1 3 5 " + HexText(OrderBytes({1, 2, 3, 4, 5}), HexLetters::Capital)}));
}

TEST_F(IntentNotes, AnUndoNotesWhatItDoesToEachSlot) {
  WriteAndClose();
  ImportIntoFirstAccount();
  SaveAndCloseDataSet(p);
  KeepFiles();
  std::vector<std::string> notes = NotesAtEveryWriteOfKept([this] {
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run([](Program& program) { ASSERT_TRUE(OpenDataSetFiles(program)); }));
    ImportFileRead kept = LoadKeptImports(p);
    ASSERT_TRUE(UndoLastImport(p, 1, kept.state).done);
  });
  std::string slots(kEntriesPerAccount, '\0');
  slots[1] = 2;             // the rent the import reconciled: its mark cleared
  slots[3] = slots[4] = 1;  // the entries it added: removed
  EXPECT_EQ(notes, std::vector<std::string>{"U 2 1 5 3 " + HexText(slots, HexLetters::Capital)});
}

// Once the kept file carries the import, an open puts its entries in date order from the
// order the note holds, here after the index was written in date order already.
TEST_F(IntentNotes, AnImportsDateOrderIsSettledFromTheNotesOrder) {
  WriteAndClose();
  ASSERT_TRUE(RunKilledAt(0, [this] { ImportIntoFirstAccount("070126", "150126"); }));
  std::string done = OpenedState();
  ASSERT_NE(done.find(" 050126|RENT|*|Rent|-400\n 070126|FOOD|*|APPLES|-4.5\n"), std::string::npos)
      << done;
  KeepFiles();
  EXPECT_EQ(
      OpenedWithNote("I 1 1 3 5 " + HexText(OrderBytes({1, 2, 3, 4, 5}), HexLetters::Capital)),
      done);
}

TEST_F(IntentNotes, AnAccountDeletionNotesEachRegionItMoves) {
  AddCash();
  EXPECT_EQ(NotesAtEveryWrite([this] { DeleteFirstAccount(); }),
            (std::vector<std::string>{"D 1 3 2", "D 1 3 3", "D 1 3 4"}));
}

TEST_F(IntentNotes, AnEntryAmendedIntoATransferNotesItsOldRecord) {
  std::vector<std::string> notes = NotesAtEveryWrite([this] {
    OnScreen([this] {
      s.Press(K::Down).Press(K::F1).Press(K::Enter).Type("TRAN").Press(K::Enter, 2);
      s.Type("30").Press(K::Enter).Press(K::Down).Press(K::Enter);
    });
  });
  ASSERT_EQ(notes.size(), 1u);
  int record = 0, destination = 0, countBefore = 0, used = 0;
  ASSERT_EQ(
      std::sscanf(notes[0].c_str(), "T %d %d %d %n", &record, &destination, &countBefore, &used),
      3);
  EXPECT_EQ(destination, 2);
  EXPECT_EQ(countBefore, 1);
  std::string old = original_["BOOKS.TRN"].substr((record - 1) * 46, 46);
  EXPECT_EQ(notes[0].substr(used), HexText(old, HexLetters::Capital));
}

// An import cut short between its appends and the marks: done when the kept file carries
// its serial, else taken back.
TEST_F(IntentNotes, AnImportsNoteIsSettledByTheKeptFile) {
  Prefill(1, {{"210126", "FOOD", " ", "APPLES", -4.5}, {"220126", "FOOD", " ", "Cheese", -7}});
  p.data.entryCount[1] = 3;  // the accounts file from before the appends
  ImportState kept;
  kept.serial = 1;
  kept.accountCount = 2;
  kept.lastChange = {1, 1, 5, {2}};
  ASSERT_TRUE(SaveKeptImports(p, kept));
  WriteAndClose();
  std::string done = OpenedWithNote("I 1 1 3 5");
  EXPECT_NE(done.find("account 1 count 5\n"), std::string::npos) << done;
  EXPECT_NE(done.find("050126|RENT|*|Rent"), std::string::npos) << done;  // reconciled
  std::string takenBack = OpenedWithNote("I 2 1 3 5");                    // another serial
  EXPECT_NE(takenBack.find("account 1 count 3\n"), std::string::npos) << takenBack;
  EXPECT_NE(takenBack.find("050126|RENT||Rent"), std::string::npos) << takenBack;
}

TEST_F(IntentNotes, AnAccountDeletionsNoteIsFinished) {
  AddCash();
  WriteAndClose();
  std::string before = OpenedState();
  Restore();
  ASSERT_TRUE(RunKilledAt(0, [this] { DeleteFirstAccount(); }));
  std::string after = OpenedState();
  EXPECT_EQ(OpenedWithNote("D 1 3 2"), after);
  EXPECT_EQ(OpenedWithNote("D 1 2 2"), before);  // of a set of two: its save went through
}

// The old record goes back unless the receiving account already counts its half.
TEST_F(IntentNotes, AnAmendedTransfersNotePutsTheOldRecordBack) {
  WriteAndClose();
  std::string before = OpenedState();
  std::string old = original_["BOOKS.TRN"].substr(0, 46);
  std::string amended = old;
  amended.replace(11, 7, "Amended");
  original_["BOOKS.TRN"].replace(0, 46, amended);
  std::string hex = HexText(old, HexLetters::Capital);
  EXPECT_EQ(OpenedWithNote("T 1 2 1 " + hex), before);
  std::string kept = OpenedWithNote("T 1 2 0 " + hex);
  EXPECT_NE(kept, before);
  EXPECT_NE(kept.find("|Amended"), std::string::npos) << kept;
}

}  // namespace
}  // namespace cw::test
