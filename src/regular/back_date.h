// Back-dating: the last update moves back to a chosen date and the regular transactions
// are posted again from there to today.
#pragma once

namespace cw {

struct Program;

// Accepts a date from the day before the financial year up to today, never past the
// year's last day; every occurrence after it is posted again, whether posted before or not.
void BackDateRegulars(Program& program);

}  // namespace cw
