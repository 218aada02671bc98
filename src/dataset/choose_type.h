// The types list's look, shared by the types editor and the type pick list, and the pick
// list itself: the defined types over the current screen, a new one defined on the spot.
#pragma once
#include <string>
#include <string_view>

#include "console/list_frame.h"
#include "program/program.h"

namespace cw {

inline constexpr ListCell kTypeCodeCell{23, 4}, kTypeDescriptionCell{28, 30};
inline constexpr ListCell kTypeCells[] = {kTypeCodeCell, kTypeDescriptionCell};
inline constexpr ListFrameLayout kTypesLayout{22, 37, "Type Description", kTypeCells};

void DrawTypeRow(Console& console, const TransactionType& type, int row, Attr attr);

inline constexpr std::string_view kTypePickHint =
    "Press Enter To Select A Type, Ins For A New Type Or Esc To Cancel";

// The types a line of its own can take (TRAN, the transfer, left out), on the list frame
// (rows 7 to 23 cleared for it), starting on `current`. Enter chooses one; Ins, or a code typed on
// the empty row after the last, defines a new one there (code, then description; Esc abandons it),
// which is put in code order, saved at once and chosen. The code chosen, or "" after Esc. The
// caller draws its screen again.
std::string ChooseType(Program& program, std::string_view current);

}  // namespace cw
