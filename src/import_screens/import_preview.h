// The preview of a statement: one row per line with what the import will do with it, on
// the list mechanism; Space takes or leaves a line, a typed code or the types list sets a
// type, Tab moves a Match line's pairing, Esc asks to go ahead (or leaves, with nothing to take).
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "console/list_frame.h"
#include "import_engine/import_plan.h"

namespace cw {

struct Program;

inline constexpr ListCell kPreviewDateCell{2, 8}, kPreviewTypeCell{11, 4},
    kPreviewDescriptionCell{16, 27}, kPreviewDebitCell{44, 10}, kPreviewCreditCell{55, 10},
    kPreviewStatusCell{66, 6}, kPreviewTakeCell{73, 7};
inline constexpr ListCell kPreviewCells[] = {
    kPreviewDateCell,   kPreviewTypeCell,   kPreviewDescriptionCell, kPreviewDebitCell,
    kPreviewCreditCell, kPreviewStatusCell, kPreviewTakeCell};
inline constexpr ListFrameLayout kPreviewLayout{
    1, 80, "Date     Type Description                 Debit      Credit     Status Take",
    kPreviewCells};

enum class PreviewAnswer { Import, Leave };

// Shows the plan's lines until the user answers the question on Esc.
// relayout (F2; empty when the statement has no layout to change) shows the layout form
// and hands back the lines read again, or nothing when the form was left unchanged.
// keepRule (Ins) keeps a rule made from a line with the set and hands back the set's rules,
// or null when it could not.
struct PreviewScreen {
  std::string fileName;  // shown on the account's row
  std::function<std::optional<ImportPlan>()> relayout;
  std::function<const std::vector<ImportRule>*(const ImportRule&)> keepRule;
};
PreviewAnswer RunPreview(Program& program, const PreviewScreen& screen, ImportPlan& plan);

// What the status line counts while the keys run (or says when nothing can be taken), and
// the question on Esc.
std::string PreviewCountText(const PlanCounts& counts);
std::string NothingToImportText(const PlanCounts& counts);
std::string PreviewQuestion(const PlanCounts& counts);

}  // namespace cw
