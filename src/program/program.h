// The one program state: the console, the injected services, the open data set and
// the values every operation shares.
#pragma once
#include <string>

#include "files/file_state.h"

namespace cw {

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

struct Program : FileState {
  Program(Console& console, Services& services) : FileState(console, services) {}

  ReportCriteria criteria;
  const std::string ProgramTitle = "Coinwick";
  int FileOpen = 0;
  DateKey WorkingDate;
  int CurrentYear = 0;
  // The directory the statement prompt lists: apart from DataPath, so importing from the
  // downloads folder leaves Open File where it was.
  std::string StatementPath;
};

// Every table and value of the data set back to its start-up state, with FileOpen 0 and no
// CurrentFileName; the working date and DataPath stay.
void ResetDataSet(Program& program);
// The open data set's files without their extension.
std::string OpenDataSetStem(const Program& program);

}  // namespace cw
