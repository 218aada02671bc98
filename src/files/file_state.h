// What the file kinds need of the program state: the open data set's tables, its ledger
// files and lock, and where its files are. Program derives from it.
#pragma once
#include <string>

#include "device/device_state.h"
#include "files/data_set_lock.h"
#include "files/ledger_store.h"
#include "files/safe_save.h"
#include "model/data_set.h"

namespace cw {

struct FileState : DeviceState {
  FileState(Console& console, Services& services) : DeviceState(console, services) {}

  DataSet data;
  LedgerStore ledger;
  DataSetLock lock;     // held while a data set is open
  SaveFault saveFault;  // empty except in tests that break a save on purpose
  std::string CurrentFileName;
  // The directory the open data set was opened or created in: a path error empties
  // DataPath for the next file prompt but must not move the open set's files.
  std::string OpenDataPath;
};

}  // namespace cw
