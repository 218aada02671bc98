// The transaction types editor: a two-column list where types are typed, changed and
// deleted in place, sorted by code when the editor is left.
#pragma once
#include "program/program.h"

namespace cw {

void TypesEditor(Program& program);

}  // namespace cw
