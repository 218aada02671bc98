/*
 * Covers the table of transaction types, whose search depends on the codes standing in ascending
 * order of their upper-case form. Sorting establishes that order, insertion keeps it, and the
 * search relies on it, so several tests sort or insert first and then look codes up. A failed
 * search gives a number from 9000 up instead of a slot. Typed codes pass through the same
 * upper-casing before they are used.
 */
#include "model/type_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cw::test {
namespace {

// Fills slots from 1 in the order given and does not sort, so a test that searches straight away
// must list its codes in ascending order.
DataSet WithCodes(const std::vector<std::string>& codes) {
  DataSet data;
  for (const auto& code : codes) {
    ++data.TypeCount;
    data.Types[data.TypeCount] = {code, code + " text"};
  }
  return data;
}

// In these cases a miss names the first code above the one sought: DOG gives 9002 for FOOD in slot
// 2. ZOO, above them all, gives the last slot, 9003. An empty table has no slot to name and gives
// 9000.
TEST(FindType, FindsCodesAndGivesNineThousandPlusTheLastProbeOtherwise) {
  DataSet three = WithCodes({"CAR", "FOOD", "RENT"});
  struct Case {
    const char* code;
    int result;
  } cases[] = {{"CAR", 1},    {"FOOD", 2},   {"RENT", 3}, {"BUS", 9001}, {"DOG", 9002},
               {"GAS", 9003}, {"ZOO", 9003}, {"", 9001},  {"car", 1},    {"FOO", 9002}};
  for (auto c : cases) EXPECT_EQ(FindType(three, c.code), c.result) << c.code;

  EXPECT_EQ(FindType(DataSet{}, "FOOD"), 9000);
  EXPECT_EQ(FindType(DataSet{}, ""), 9000);
  DataSet one = WithCodes({"TRAN"});
  EXPECT_EQ(FindType(one, "TRAN"), 1);
  EXPECT_EQ(FindType(one, "A"), 9001);
  EXPECT_EQ(FindType(one, "Z"), 9001);
}

TEST(FindType, FindsEveryCodeOfAFullSortedTable) {
  std::vector<std::string> codes;
  // Numbering from 100 makes text order follow number order while the numbers keep three digits.
  for (int i = 0; i < kMaxTypes; ++i) codes.push_back("T" + std::to_string(100 + i));
  DataSet data = WithCodes(codes);
  for (int slot = 1; slot <= kMaxTypes; ++slot)
    EXPECT_EQ(FindType(data, data.Types[slot].code), slot);
  // T0 sorts before the whole table and U after it, so both ends of the search are tried.
  EXPECT_GE(FindType(data, "T0"), kTypeNotFound);
  EXPECT_GE(FindType(data, "T1555"), kTypeNotFound);
  EXPECT_GE(FindType(data, "U"), kTypeNotFound);
}

TEST(SortTypes, AscendsByCodeWithEachDescriptionKept) {
  DataSet data = WithCodes({"RENT", "FOOD", "CAR"});
  SortTypes(data);
  EXPECT_EQ(data.Types[1].code, "CAR");
  EXPECT_EQ(data.Types[2].code, "FOOD");
  EXPECT_EQ(data.Types[3].code, "RENT");
  EXPECT_EQ(data.Types[3].description, "RENT text");
  EXPECT_EQ(data.Types[4].code, "");

  // Codes compare byte by byte: digits before letters, A before the longer A1, and \x9C as 156,
  // above Z at 90.
  DataSet mixed = WithCodes({"Z", "TRAN", "A1", "A",
                             "\x9C"
                             "X",
                             "9"});
  SortTypes(mixed);
  std::vector<std::string> sorted;
  for (int slot = 1; slot <= mixed.TypeCount; ++slot) sorted.push_back(mixed.Types[slot].code);
  EXPECT_EQ(sorted, (std::vector<std::string>{"9", "A", "A1", "TRAN", "Z",
                                              "\x9C"
                                              "X"}));
}

// A code an older version stored with a lower-case accented letter ("CAF" and e acute) is
// found by its upper-cased form and sorts where that form does.
TEST(SortTypes, AccentedCodesGoByTheirUpperCase) {
  // Stored as \x82, the last letter would sort before \x8E; as its capital \x90 it sorts after.
  // The stored byte itself is not changed.
  DataSet data = WithCodes({"CAFZ", "CAF\x82", "CAFE", "CAF\x8E"});  // CAFé, CAFÄ
  SortTypes(data);
  std::vector<std::string> sorted;
  for (int slot = 1; slot <= data.TypeCount; ++slot) sorted.push_back(data.Types[slot].code);
  EXPECT_EQ(sorted, (std::vector<std::string>{"CAFE", "CAFZ", "CAF\x8E", "CAF\x82"}));
  EXPECT_EQ(FindType(data, "CAF\x90"), 4);  // CAFÉ
  EXPECT_EQ(FindType(data, "CAF\x82"), 4);
  EXPECT_EQ(FindType(data, "CAF\x84"), 3);  // cafä
  EXPECT_GE(FindType(data, "CAF\x83"), kTypeNotFound);  // â has no upper case: not Ä
}

// With two equal codes the heap's one swap of top and last exchanges them, descriptions included.
TEST(SortTypes, EqualCodesStayAsTheHeapLeavesThem) {
  DataSet data = WithCodes({"FOOD", "FOOD"});
  data.Types[1].description = "first";
  data.Types[2].description = "second";
  SortTypes(data);
  EXPECT_EQ(data.Types[1].description, "second");
  EXPECT_EQ(data.Types[2].description, "first");
}

// The one rule both types lists take a typed code by.
TEST(TypeCodeFromField, UpperCasesByTheOneCaseRuleAndRefusesTheCancelMarker) {
  // The split literals matter: a hex escape takes in every hex digit after it, so an a written
  // directly behind \x87 would become part of the number.
  struct Case {
    std::string field, code;
  } cases[] = {
      {"food", "FOOD"},
      {"caf\x82", "CAF\x90"},
      {"\x87", ""},  // é up, ç alone refused
      {"\x87\x87", ""},
      {"\x87"
       "a",
       "\x80"
       "A"},
      {"\x80\x80\x80\x80", ""},  // Esc
      {"", ""},
      {"   ", ""},
      {"ab  ", "AB"},
  };
  // Upper-casing comes before the refusal, so \x87 turns into \x80 and is refused when nothing
  // else is in the field; with a letter beside it the code stands. Trailing blanks are dropped.
  for (const Case& c : cases) EXPECT_EQ(TypeCodeFromField(c.field), c.code) << c.field;
}

TEST(InsertType, PutsTheTypeInCodeOrderSoFindTypeFindsIt) {
  DataSet data = WithCodes({"CAR", "FOOD", "RENT"});
  for (std::string code : {"BUS", "DOG", "ZOO", "CAF\x90"})
    ASSERT_TRUE(InsertType(data, {code, "new"}));
  std::vector<std::string> codes;
  for (int slot = 1; slot <= data.TypeCount; ++slot) codes.push_back(data.Types[slot].code);
  EXPECT_EQ(codes,
            (std::vector<std::string>{"BUS", "CAF\x90", "CAR", "DOG", "FOOD", "RENT", "ZOO"}));
  for (int slot = 1; slot <= data.TypeCount; ++slot)
    EXPECT_EQ(FindType(data, data.Types[slot].code), slot);
  // FOOD moved from slot 2 to slot 5 as codes went in ahead of it, and its description moved
  // along.
  EXPECT_EQ(data.Types[5].description, "FOOD text");

  while (data.TypeCount < kMaxTypes) ASSERT_TRUE(InsertType(data, {"X", ""}));
  // Y belongs before ZOO, so a full table must refuse it before shifting anything, or ZOO would be
  // pushed out of the last slot.
  EXPECT_FALSE(InsertType(data, {"Y", ""}));
  EXPECT_EQ(data.Types[kMaxTypes].code, "ZOO");
}

}  // namespace
}  // namespace cw::test
