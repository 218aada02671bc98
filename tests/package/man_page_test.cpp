// The manual page against the tables it describes: a command, report, chart, format or
// statement kind added to a table and not to coinwick.1 fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "charts/chart_table.h"
#include "shell/command_line.h"
#include "statements/statement_formats.h"
#include "text/case_rule.h"

namespace cw::test {
namespace {

std::string ManPage() {
  std::ifstream file(std::string(COINWICK_SOURCE_DIR) + "/coinwick.1");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Set in bold as a word of its own: ".B word", or one of ".BR word | other" and the like.
bool NamesInBold(const std::string& page, std::string_view word) {
  std::regex bold("^\\.BR? (.* )?" + std::string(word) + "( |,|$)", std::regex::multiline);
  return std::regex_search(page, bold);
}

TEST(ManPage, NamesEveryCommandReportChartAndFormat) {
  std::string page = ManPage();
  ASSERT_FALSE(page.empty());
  for (const BatchCommand& command : BatchCommands())
    EXPECT_NE(page.find(".B coinwick " + std::string(command.name) + "\n"), std::string::npos)
        << command.name;
  for (std::string_view name : kBatchReportNames) EXPECT_TRUE(NamesInBold(page, name)) << name;
  for (const ChartEntry& chart : ChartTable())
    EXPECT_TRUE(NamesInBold(page, chart.name)) << chart.name;
  for (std::string_view format : kChartFormats) EXPECT_TRUE(NamesInBold(page, format)) << format;
  for (std::string_view format : kExportFormats) EXPECT_TRUE(NamesInBold(page, format)) << format;
}

// The kinds of statement, by their file extensions, where the import is described and in
// the command's summary of the help.
TEST(ManPage, TheImportNamesEveryStatementKind) {
  std::string page = ManPage();
  std::string summary(BatchCommandOf(CommandLine::Action::Import)->summary);
  for (const StatementFormatEntry& format : StatementFormats())
    for (std::string_view extension : format.extensions) {
      std::string kind = UpperAscii(extension.substr(1));
      EXPECT_NE(page.find(kind), std::string::npos) << kind;
      EXPECT_NE(summary.find(kind), std::string::npos) << kind;
    }
}

}  // namespace
}  // namespace cw::test
