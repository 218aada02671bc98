// The lock file's notes of a change underway: their text there and back, a damaged note
// read as none, and the recovery that each note is handed to.
#include "files/intent_note.h"

#include <gtest/gtest.h>

#include "files/data_set_lock.h"
#include "harness/session.h"

namespace cw {
namespace {

constexpr NoteKind kFour{'I', 4};
constexpr NoteKind kThree{'D', 3};
constexpr NoteKind kRecord{'T', 3, 4};

TEST(IntentNote, NotesReadBackAsWritten) {
  const struct {
    NoteKind kind;
    IntentNote note;
    const char* text;
  } cases[] = {
      {kFour, {{1152921504606846976, 10, 0, 500}, ""}, "I 1152921504606846976 10 0 500"},
      {kThree, {{1, 3, 2}, ""}, "D 1 3 2"},
      {kRecord, {{4999, 2, 0}, std::string("\x00\x9C\xFF ", 4)}, "T 4999 2 0 009CFF20"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntentNoteText(c.kind, c.note), c.text);
    std::optional<IntentNote> read = ReadIntentNote(c.kind, c.text);
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(read->numbers, c.note.numbers) << c.text;
    EXPECT_EQ(read->bytes, c.note.bytes) << c.text;
  }
}

TEST(IntentNote, ADamagedNoteIsNone) {
  const struct {
    NoteKind kind;
    const char* text;
  } cases[] = {
      {kFour, ""},
      {kFour, "I"},
      {kFour, "I 7 1 3"},      // cut short
      {kFour, "I 7 1 3 5 6"},  // a number too many
      {kFour, "I 7 1 3 5 "},
      {kFour, "I 7 1 3 5\n"},
      {kFour, "I  7 1 3 5"},
      {kFour, "I7 1 3 5"},
      {kFour, "I 7 1 -3 5"},
      {kFour, "I 7 1 +3 5"},
      {kFour, "I 7 1 3x 5"},
      {kFour, "I 7 1 03 5"},
      {kFour, "I 7 1 3 99999999999999999999"},  // past any number
      {kFour, "D 7 1 3 5"},                     // another kind's letter
      {kThree, "1"},                            // the in-use byte
      {kRecord, "T 1 2 0"},
      {kRecord, "T 1 2 0 "},
      {kRecord, "T 1 2 0 009CFF2"},
      {kRecord, "T 1 2 0 009CFF2000"},
      {kRecord, "T 1 2 0 009cff20"},  // small letters
      {kRecord, "T 1 2 0  009CFF20"},
      {kRecord, "T 1 2 009CFF20"},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadIntentNote(c.kind, c.text)) << c.text;
}

class IntentNoteRecovery : public ::testing::Test {
 protected:
  IntentNoteRecovery() {
    EXPECT_EQ(LockDataSet(program, (session.dir() / "HOME").string()), LockResult::Locked);
  }
  // Which recovery the note reached, with its numbers: "D 1 3 2", or "" for none.
  std::string Recover(bool answer = true) {
    std::string reached;
    auto recovery = [&](const NoteKind& kind) {
      return NoteRecovery{kind, [&reached, kind, answer](const IntentNote& note) {
                            reached = IntentNoteText(kind, note);
                            return answer;
                          }};
    };
    bool changed = RecoverInterruptedChange(program, {recovery(kFour), recovery(kThree)});
    EXPECT_EQ(changed, !reached.empty() && answer);
    return reached;
  }

  test::Session session;
  Program& program = session.program;
};

TEST_F(IntentNoteRecovery, TheNoteGoesToTheKindThatReadsItAndIsThenDone) {
  NoteIntent(program, kThree, {{1, 3, 2}, {}});
  EXPECT_EQ(session.ReadFile("HOME.LCK"), "D 1 3 2");
  EXPECT_EQ(Recover(), "D 1 3 2");
  EXPECT_FALSE(program.lock.changeUnderway);
  EXPECT_TRUE(program.lock.noteOutlived);  // until a save goes through
  EXPECT_EQ(Recover(), "");                // handed over once
  ForgetOutlivedNote(program);
  EXPECT_EQ(session.ReadFile("HOME.LCK"), "1");
}

TEST_F(IntentNoteRecovery, ARecoveryThatChangedNothingSaysSo) {
  NoteIntent(program, kFour, {{7, 1, 3, 5}, {}});
  EXPECT_EQ(Recover(false), "I 7 1 3 5");
  EXPECT_FALSE(program.lock.changeUnderway);
}

// A note no kind reads (damaged, or of a kind this open does not recover) is dropped.
TEST_F(IntentNoteRecovery, ANoteNoKindReadsIsDropped) {
  NoteIntent(program, kRecord, {{1, 2, 0}, "abcd"});
  EXPECT_EQ(Recover(), "");
  EXPECT_FALSE(program.lock.changeUnderway);
  EXPECT_TRUE(program.lock.noteOutlived);
}

}  // namespace
}  // namespace cw
