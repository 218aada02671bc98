/*
 * Opens or creates a data set, posts its due regular transactions and saves it; a failed open, or
 * a creation not from a template, returns before posting.
 */
#include "shell/open_data_set.h"

#include "dataset/create_data_set.h"
#include "dataset/open_close.h"
#include "regular/post_regulars.h"

namespace cw {

void OpenDataSet(Program& program) {
  if (!OpenDataSetFiles(program)) return;
  PostDueRegulars(program);
  SaveOpenDataSet(program);
}

void CreateNewDataSet(Program& program) {
  if (CreateDataSet(program) != Creation::FromTemplate) return;
  PostDueRegulars(program);
  SaveOpenDataSet(program);
}

}  // namespace cw
