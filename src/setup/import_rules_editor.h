// The import rules screen (Set Up): a two-column list of "description contains these
// words" and the type such a line takes, typed, changed and deleted in place and kept in
// NAME.IMP at once.
#pragma once
#include "program/program.h"

namespace cw {

void ImportRulesEditor(Program& program);

}  // namespace cw
