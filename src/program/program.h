// The one program state: the console, the injected services, the open data set and
// the values every operation shares.
#pragma once
#include <string>

#include "console/console.h"
#include "model/data_set.h"
#include "files/data_set_lock.h"
#include "device/device_guard.h"
#include "files/ledger_store.h"
#include "files/safe_save.h"
#include "device/services.h"

namespace cw {

struct PrinterStrings {
  std::string PoundSign = "\x9C";
  std::string FormFeed = "\x0C";
  std::string PerforationSkip = "\x1BN\x05";
  std::string PageLengthCommand =
      "\x1B"
      "C"
      "\x42";
  std::string PrinterInit;
};

// The report selection criteria: empty at start, kept from one report to the next until the
// program ends (opening and closing a data set leave them alone).
struct ReportCriteria {
  DateKey StartDate;
  DateKey EndDate;
  std::string TypeCode;
  std::string ReconciledFilter;  // "R", "U" or "B"
  std::string ReconcileAll;      // "Y" or "N"
  std::string SearchText;
};

struct Program {
  Program(Console& console, Services& services) : console(console), services(services) {}

  Console& console;
  Services& services;
  DataSet data;
  PrinterStrings printer;
  ReportCriteria criteria;
  LedgerStore ledger;

  const std::string ProgramTitle = "Coinwick";
  int FileOpen = 0;
  DateKey WorkingDate;
  std::string CurrentFileName;
  std::string DataPath;
  // The directory the open data set was opened or created in: a path error empties
  // DataPath for the next file prompt but must not move the open set's files.
  std::string OpenDataPath;
  int CurrentYear = 0;
  ErrorHandler ActiveHandler = ErrorHandler::None;
  DataSetLock lock;     // held while a data set is open
  SaveFault saveFault;  // empty except in tests that break a save on purpose
};

// The header band of every screen: ProgramTitle, a blank and the screen's name.
void DrawScreenHeader(Program& program, std::string_view screenName);
// What the ledger, regular-transaction and budget screens need before they open: false,
// after "No Accounts Set Up" or "No Transaction Types Have Been Set Up", when it is missing.
bool AccountsAndTypesSetUp(Program& program);
// The open data set's files without their extension.
std::string OpenDataSetStem(const Program& program);

}  // namespace cw
