// The bash completion against the command line it completes: every command, option and
// choice that `coinwick ... --help` lists, the options that take a value, and the codes of
// the data set named on the line, asked of bash as a user's Tab asks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_steps.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;
using Words = std::set<std::string>;

std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// "R|U|B", "INT:{2,4}", "TEXT:{.,,}": the choices a value type names (none for "N:INT").
Words Choices(const std::string& type) {
  std::size_t brace = type.find(":{");
  bool listed = brace != std::string::npos && type.back() == '}';
  if (!listed && type.find('|') == std::string::npos) return {};
  std::string inside = listed ? type.substr(brace + 2, type.size() - brace - 3) : type;
  Words choices;
  bool emptyItem = false;  // a "," among the choices leaves empty items
  for (const std::string& item : Split(inside, listed ? ',' : '|')) {
    if (item.empty())
      emptyItem = true;
    else
      choices.insert(item);
  }
  if (emptyItem) choices.insert(",");
  return choices;
}

struct Option {
  bool takesValue = false;
  Words choices;
};

struct Help {
  std::map<std::string, Option> options;  // long names
  Words firstPositional;                  // its choices
  Words commands;
};

Help HelpOf(const std::string& command) {
  Help help;
  std::string section;
  const std::regex option(R"(^\s+(?:-\w,)?(--[a-z0-9-]+)( \S+)?)");
  const std::regex entry(R"(^  (\S+)(?: (\S+))?)");
  bool positionalSeen = false;
  for (const std::string& line :
       Split(Output("'" + std::string(COINWICK_BINARY) + "' " + command + " --help"), '\n')) {
    std::smatch match;
    if (!line.empty() && line[0] != ' ') section = line;
    if (std::regex_search(line, match, option)) {
      Option& found = help.options[match[1]];
      found.takesValue = match[2].matched;
      if (found.takesValue) found.choices = Choices(match[2].str().substr(1));
    } else if (section == "Positionals:" && !positionalSeen &&
               std::regex_search(line, match, entry)) {
      positionalSeen = true;
      help.firstPositional = Choices(match[2]);
    } else if (section == "Subcommands:" && std::regex_search(line, match, entry)) {
      help.commands.insert(match[1]);
    }
  }
  return help;
}

// HOME with the account HO and the types FOOD and RENT, in a folder of its own; the tests
// complete from another folder, the data set found through COINWICK_DATA.
class CompletionTest : public ::testing::Test {
 protected:
  CompletionTest() {
    std::string pattern = (fs::temp_directory_path() / "coinwick-completion-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    base_ = pattern;
    fs::create_directories(base_ / "data");
    fs::create_directories(base_ / "here");
    WriteHouseholdDataSet(base_ / "data", 100, {});
  }
  ~CompletionTest() override { fs::remove_all(base_); }

  // What Tab offers for each line, its last word (empty after a blank) the one completed.
  std::vector<Words> Complete(const std::vector<std::string>& lines) {
    std::string script =
        "source '" + std::string(COINWICK_SOURCE_DIR) +
        "/completion/coinwick.bash'\n"
        // Words as bash makes them: "--opt=value" is "--opt", "=", "value".
        "c() { local -a raw; local w; COMP_WORDS=(); read -ra raw <<<\"$1\";\n"
        "  [[ $1 == *' ' ]] && raw+=('');\n"
        "  for w in \"${raw[@]}\"; do\n"
        "    while [[ $w == *=* ]]; do COMP_WORDS+=(\"${w%%=*}\" '='); w=${w#*=}; done\n"
        "    [[ -n $w || ${COMP_WORDS[-1]} != '=' ]] && COMP_WORDS+=(\"$w\"); done\n"
        "  COMP_WORDS[0]=\"$2\"; COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=();\n"
        "  _coinwick; echo \"${COMPREPLY[*]}\"; }\n";
    for (const std::string& line : lines)
      script += "c '" + line + "' '" + std::string(COINWICK_BINARY) + "'\n";
    std::ofstream(base_ / "complete.sh") << script;
    std::string output = Output("cd '" + (base_ / "here").string() + "' && HOME='" +
                                base_.string() + "' COINWICK_DATA='" + (base_ / "data").string() +
                                "' bash '" + (base_ / "complete.sh").string() + "' 2>&1");
    std::vector<Words> replies;
    for (const std::string& reply : Split(output, '\n')) {
      Words words;
      for (const std::string& word : Split(reply, ' '))
        if (!word.empty()) words.insert(word);
      replies.push_back(words);
    }
    replies.resize(lines.size());
    return replies;
  }

  fs::path base_;
};

TEST_F(CompletionTest, TheCommandsAndTheirOptionsAreThoseOfTheCommandLine) {
  Help top = HelpOf("");
  ASSERT_EQ(top.commands, (Words{"report", "chart", "import", "export"}));
  std::vector<std::string> lines = {"coinwick ", "coinwick --"};
  for (const std::string& command : top.commands) lines.push_back("coinwick " + command + " --");
  std::vector<Words> replies = Complete(lines);
  EXPECT_EQ(replies[0], top.commands);
  Words topOptions;
  for (const auto& [name, option] : top.options) topOptions.insert(name);
  EXPECT_EQ(replies[1], topOptions);
  int at = 2;
  for (const std::string& command : top.commands) {
    Words options;
    for (const auto& [name, option] : HelpOf(command).options) options.insert(name);
    EXPECT_EQ(replies[at++], options) << command;
  }
}

// An option's value is skipped to reach the first positional, a flag is not; its choices
// are offered as the help names them.
TEST_F(CompletionTest, OptionsTakeTheirValuesAndOfferTheirChoices) {
  for (std::string command : {"report", "chart", "import", "export"}) {
    Help help = HelpOf(command);
    Words first = command == "import" ? Words{"HOME"} : help.firstPositional;
    EXPECT_FALSE(first.empty()) << command;
    std::vector<std::string> lines;
    std::vector<Words> expected;
    for (const auto& [name, option] : help.options) {
      if (name == "--help") continue;
      lines.push_back("coinwick " + command + " " + name + (option.takesValue ? " 1 " : " "));
      expected.push_back(first);
      if (!option.choices.empty()) {
        lines.push_back("coinwick " + command + " " + name + " ");
        expected.push_back(option.choices);
      }
    }
    std::vector<Words> replies = Complete(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(replies[i], expected[i]) << lines[i];
  }
}

TEST_F(CompletionTest, CodesComeFromTheDataSetOnTheLine) {
  std::vector<Words> replies = Complete({
      "coinwick report income ",
      "coinwick report income HOME --account ",
      "coinwick chart money home --type ",
      "coinwick export csv HOME --account=",
      "coinwick import HOME ",
      "coinwick import HOME HO --default-type F",
      "coinwick report income NONE --type ",
      "coinwick report income h",
      "coinwick import home ho --default-type f",
  });
  EXPECT_EQ(replies[0], Words{"HOME"});
  EXPECT_EQ(replies[1], Words{"HO"});
  EXPECT_EQ(replies[2], (Words{"FOOD", "RENT"}));
  EXPECT_EQ(replies[3], Words{"HO"});
  EXPECT_EQ(replies[4], Words{"HO"});
  EXPECT_EQ(replies[5], Words{"FOOD"});
  EXPECT_EQ(replies[6], Words{});
  // Names and codes in small letters, as the program takes them.
  EXPECT_EQ(replies[7], Words{"HOME"});
  EXPECT_EQ(replies[8], Words{"FOOD"});
}

// The password file and the data set as the shell hands them over: quotes and backslashes
// taken off, "~/" the home folder where the shell expands it (not after "=").
TEST_F(CompletionTest, APasswordFileOnTheLineOpensTheDataSet) {
  WriteDataSetFiles(base_ / "data", "LOCKED", "150689", [](DataSet& data) {
    data.YearStartMonth = 4;
    data.YearStartYear = 89;
    data.Year = DeriveFinancialYear(4, 89);
    data.FilePassword = "OPEN";
    data.TypeCount = 1;
    data.Types[1] = {"FOOD", "Food"};
  });
  std::ofstream(base_ / "pw") << "OPEN\n";
  std::ofstream(base_ / "here" / "pw") << "OPEN\n";
  const std::vector<std::pair<std::string, Words>> cases = {
      {"LOCKED --type ", {}},
      {"LOCKED --password-file pw --type ", {"FOOD"}},
      {"LOCKED --password-file ~/pw --type ", {"FOOD"}},
      {"LOCKED --password-file=~/pw --type ", {}},
      {"\"LOCKED\" --password-file \"pw\" --type ", {"FOOD"}},
      {"LOC\\KED --password-file=p\\w --type ", {"FOOD"}},
      {"LOCKED --password-file \"~/pw\" --type ", {}},
  };
  std::vector<std::string> lines;
  for (const auto& [line, codes] : cases) lines.push_back("coinwick report income " + line);
  std::vector<Words> replies = Complete(lines);
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(replies[i], cases[i].second) << cases[i].first;
}

TEST_F(CompletionTest, StatementsAndPasswordFilesAreFileNames) {
  std::ofstream(base_ / "here" / "bank.qif") << "!Type:Bank\n";
  std::vector<Words> replies =
      Complete({"coinwick import HOME HO ba", "coinwick report types HOME --password-file b",
                "coinwick import --undo HOME HO ba", "coinwick import --undo HOME "});
  EXPECT_EQ(replies[0], Words{"bank.qif"});
  EXPECT_EQ(replies[1], Words{"bank.qif"});
  EXPECT_EQ(replies[2], Words{});  // an undo takes no statement
  EXPECT_EQ(replies[3], Words{"HO"});
}

// Codes and names that the shell would run are neither run nor offered.
TEST_F(CompletionTest, NothingFromTheFilesIsRun) {
  WriteDataSetFiles(base_ / "data", "ODD", "150689", [](DataSet& data) {
    data.YearStartMonth = 4;
    data.YearStartYear = 89;
    data.Year = DeriveFinancialYear(4, 89);
    data.TypeCount = 2;
    data.Types[1] = {"`>X`", "Run"};
    data.Types[2] = {"FOOD", "Food"};
  });
  std::ofstream(base_ / "data" / "$(>Y).CW") << "";
  std::vector<Words> replies =
      Complete({"coinwick report income ODD --type ", "coinwick report income "});
  EXPECT_EQ(replies[0], Words{"FOOD"});
  EXPECT_EQ(replies[1], (Words{"HOME", "ODD"}));
  EXPECT_FALSE(fs::exists(base_ / "here" / "X"));
  EXPECT_FALSE(fs::exists(base_ / "here" / "Y"));
}

}  // namespace
}  // namespace cw::test
