// The accounts-file loader on hostile bytes, in both modes: whatever loads must write back
// to bytes that load again and write back the same.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "calendar/dates.h"
#include "files/accounts_file.h"

namespace {

void CheckRoundTrip(std::string_view bytes, cw::LoadMode mode) {
  auto data = std::make_unique<cw::DataSet>();
  if (cw::LoadAccountsFile(bytes, *data, mode) != cw::LoadStatus::Loaded) return;
  if (mode == cw::LoadMode::Template) {  // a creation gives the template its own year
    data->YearStartMonth = 4;
    data->YearStartYear = 90;
    data->Year = cw::DeriveFinancialYear(4, 90);
  }
  std::string written = cw::AccountsFileText(*data, data->LastUpdateDate);
  auto again = std::make_unique<cw::DataSet>();
  if (cw::LoadAccountsFile(written, *again, cw::LoadMode::Open) != cw::LoadStatus::Loaded)
    std::abort();
  if (cw::AccountsFileText(*again, again->LastUpdateDate) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(bytes, cw::LoadMode::Open);
  CheckRoundTrip(bytes, cw::LoadMode::Template);
  return 0;
}
