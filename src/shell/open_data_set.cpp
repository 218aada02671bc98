#include "shell/open_data_set.h"

#include "regular/post_regulars.h"
#include "store/open_close.h"

namespace cw {

void OpenDataSet(Program& program) {
  if (OpenDataSetFiles(program)) PostDueRegulars(program);
}

}  // namespace cw
