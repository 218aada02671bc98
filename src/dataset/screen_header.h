// What every screen of an open data set starts with: its header band, and the check that
// the tables it works on are there.
#pragma once
#include <string_view>

namespace cw {

struct Program;

// The header band of every screen: ProgramTitle, a blank and the screen's name.
void DrawScreenHeader(Program& program, std::string_view screenName);
// What the ledger, regular-transaction and budget screens need before they open: false,
// after "No Accounts Set Up" or "No Transaction Types Have Been Set Up", when it is missing.
bool AccountsAndTypesSetUp(Program& program);

}  // namespace cw
