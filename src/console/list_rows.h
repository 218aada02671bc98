// Blanking one body row of the ledger and regular-transaction lists, leaving the dividers.
#pragma once
#include "console/console.h"

namespace cw {

void BlankLedgerRow(Console& console, int row);
void BlankRegularRow(Console& console, int row);

}  // namespace cw
