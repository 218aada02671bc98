/*
 * Asks for a file name beneath a listing of a directory, with the path shown above it. AskFileName
 * completes the path, lists it through ListPath and SearchDirectory, then loops on keys until a
 * name, Esc or the prompt's other key ends it. What is listed, how it is laid out and how typed
 * text becomes a name come from the FilePrompt, so different prompts can share the loop. The path
 * is the caller's string and is changed in place; it must end in a separator before a listing, as
 * entry names are appended to it directly.
 */
#include "dataset/file_selection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/text_fit.h"
#include "program/program.h"
#include "text/case_rule.h"
#include "text/charsets.h"

namespace cw {
namespace {

constexpr const char* kDriveProbeName = "12345678.$$$";
constexpr std::string_view kPatternTail = "*.CW";
constexpr std::string_view kDataExtension = ".CW";

// The listing: names from row 8, at most fourteen rows of them.
constexpr int kListLeft = 1, kListTop = 8, kListRight = 80, kListBottom = 22;
constexpr int kNamesFirstColumn = 5, kListRows = 14;
// The data sets: five names a row, fifteen columns apart; the name field on row 23.
constexpr int kNamesPerRow = 5, kNameStep = 15;
constexpr std::size_t kShownNameLength = 12;
constexpr int kNameLabelColumn = 31, kNameColumn = 46, kNameWidth = 8;

// The prompt: the path on row 6, the name field on row 23.
constexpr int kPathRow = 6, kPathLabelColumn = 1, kPathColumn = 6, kPathLastColumn = 79;
constexpr std::size_t kPathWidth = 64;
constexpr int kNameRow = 23;
constexpr std::string_view kPromptHint = "[F2] To Change Directory Path Or [Esc] To Abandon";
constexpr const char* kRoot = "/";

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// "." and ".." stay visible, unlike other dot names; IsListed has already turned away the empty
// name.
bool IsHidden(const std::string& name) { return name[0] == '.' && name != "." && name != ".."; }

bool IsDataFile(std::string_view name) { return EndsWith(name, kDataExtension); }

// A typed name keeps only letters and digits, so it can never leave DataPath.
std::string DataSetName(std::string_view typed) {
  std::string name;
  for (char c : typed) {
    // Folded first, so that lower-case letters pass the test: "my-file" gives "MYFILE". A name of
    // signs alone gives "", which makes AskFileName ask again.
    char upper = UpperCodePage(c);
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) name += upper;
  }
  return name;
}

bool IsListed(DeviceIo& device, const std::string& directory, const DirectoryEntry& entry,
              const FilePrompt& prompt) {
  if (entry.name.empty() || IsHidden(entry.name)) return false;
  // A directory is listed whatever the prompt's filter says, but only if it can be written to.
  if (entry.directory) return device.Access(directory + entry.name, W_OK) == 0;
  return entry.regularFile && prompt.listed(entry.name);
}

void ShowName(Console& console, int index, const std::string& name, const FilePrompt& prompt) {
  // Names run across, then down, from index 0: with 5 a row and a step of 15, index 7 lands in
  // column 5 + 2 * 15 = 35, row 8 + 1 = 9.
  int column = kNamesFirstColumn + (index % prompt.namesPerRow) * prompt.nameStep;
  int row = kListTop + index / prompt.namesPerRow;
  console.Write(column, row, ShownAsCp437(name).substr(0, prompt.shownLength));
}

void EndWithSeparator(std::string& path) {
  if (path.empty() || path.back() != '/') path += '/';
}

void ShowPath(Console& console, const std::string& path, const FilePrompt& prompt) {
  console.Select(ColourRole::Normal);
  constexpr std::size_t kRoom = kPathLastColumn - kPathColumn + 1;
  // The room is 79 - 6 + 1 = 74 columns; padding to all of them wipes what a longer path left
  // behind.
  std::string shown = KeepEnd(ShownAsCp437(path + std::string(prompt.patternTail)), kRoom);
  console.Write(kPathColumn, kPathRow, FitText(shown, kRoom));
}

// Lists the path, or the root when the system says the directory is not there.
void ListPath(Program& program, std::string& path, const FilePrompt& prompt) {
  // Only a missing directory falls back to the root; one that fails to read for another reason
  // returns 0 and keeps its path, with an empty list.
  if (SearchDirectory(program, path, prompt) != kNothingFound) return;
  path = kRoot;
  SearchDirectory(program, path, prompt);
}

// The field holds only the first characters of a longer path: left as they were, they
// stand for the whole path rather than cutting it.
std::string EditedPath(const std::string& path, const std::string& edited) {
  if (path.size() > kPathWidth && edited == TrimText(path.substr(0, kPathWidth))) return path;
  return edited;
}

std::string_view PromptHint(const FilePrompt& prompt) {
  return prompt.otherKey != 0 ? prompt.otherHint : kPromptHint;
}

// F2: the path is edited in place and listed again.
void ChangePath(Program& program, std::string& path, const FilePrompt& prompt) {
  Console& console = program.console;
  // The field is 64 wide but a shown path can take 74 columns, so the whole stretch is blanked
  // before editing.
  console.Write(kPathColumn, kPathRow, std::string(kPathLastColumn - kPathColumn + 1, ' '));
  path = EditedPath(path, EditField(console, kPathColumn, kPathRow, kPathWidth, "S", KeyCode::F1,
                                    path, 0));
  // The separator must be there before listing; the hint and the path come last because the search
  // overwrites the status line and ListPath may have reset the path to the root.
  EndWithSeparator(path);
  ListPath(program, path, prompt);
  console.ShowStatus(PromptHint(prompt));
  ShowPath(console, path, prompt);
}

bool StartsAnEdit(int key) { return key == KeyCode::F1 || (key >= 32 && key <= 126); }

}  // namespace

const FilePrompt kDataSetPrompt{kPatternTail,     IsDataFile,        kNamesPerRow,     kNameStep,
                                kShownNameLength, "Enter Filename:", kNameLabelColumn, kNameColumn,
                                kNameWidth,       DataSetName};

std::string EnterFilename(Program& program) {
  // DataPath is passed by reference, so a directory changed with F2 stays in force even when the
  // prompt is then abandoned.
  return EnterFileName(program, program.DataPath, kDataSetPrompt);
}

const HelpLine kFilePromptHelp[] = {
    {"a character, F1", "Type The Name; Enter Takes It"},
    {"F2", "Change The Directory Path"},
    {"Esc", "Abandon; While Typing, Start Again"},
    kHelpKeyLine,
};

std::string EnterFileName(Program& program, std::string& path, const FilePrompt& prompt) {
  // The other key's answer also has an empty name, so here it looks the same as Esc.
  return AskFileName(program, path, prompt).name;
}

FileAnswer AskFileName(Program& program, std::string& path, const FilePrompt& prompt) {
  Console& console = program.console;
  HelpScope help(console, prompt.otherKey != 0 ? prompt.otherHelp : HelpTable(kFilePromptHelp));
  if (path.empty()) path = ProbeCurrentDirectory(program);
  EndWithSeparator(path);
  console.Select(ColourRole::Normal);
  console.Write(kPathLabelColumn, kPathRow, "Path=");
  ListPath(program, path, prompt);
  ShowPath(console, path, prompt);
  console.Write(prompt.nameLabelColumn, kNameRow, prompt.nameLabel);
  console.ShowStatus(PromptHint(prompt));
  const std::string emptyField(prompt.nameWidth, ' ');
  for (;;) {
    console.PrintHighlighted(prompt.nameColumn, kNameRow, emptyField);
    int key = console.ReadKey();
    console.Write(prompt.nameColumn, kNameRow, emptyField);
    if (StartsAnEdit(key)) {
      std::string typed =
          EditField(console, prompt.nameColumn, kNameRow, prompt.nameWidth, "ES", key, "", 0);
      if (IsEditCancelled(typed)) continue;
      std::string name = prompt.nameOf(typed);
      if (!name.empty()) return {name};
    } else if (key == KeyCode::F2) {
      ChangePath(program, path, prompt);
    } else if (key == KeyCode::Esc) {
      return {};
    } else if (key == prompt.otherKey && key != 0) {
      return {"", true};
    }
  }
}

std::string OpenSetDirectory(const std::string& directory) {
  struct stat named {}, current {};
  // Device and inode together identify a directory, so any spelling of the current one gives "";
  // if either stat fails, the name is returned as it is.
  if (::stat(directory.empty() ? "." : directory.c_str(), &named) == 0 &&
      ::stat(".", &current) == 0 && named.st_dev == current.st_dev &&
      named.st_ino == current.st_ino)
    return "";
  return directory;
}

std::string ProbeCurrentDirectory(Program& program) {
  ProbeDisk(program);
  FileExists(program, kDriveProbeName);  // only makes the drive answer
  if (!program.services.dataFolder.empty()) return program.services.dataFolder;
  std::error_code error;
  // With an error_code a failure, such as a removed directory, is reported instead of thrown; the
  // root then stands in.
  std::string directory = std::filesystem::current_path(error).string();
  if (error || directory.empty()) return kRoot;
  return directory;
}

int SearchDirectory(Program& program, const std::string& pattern) {
  std::string directory = pattern;
  if (EndsWith(directory, kPatternTail)) directory.resize(directory.size() - kPatternTail.size());
  return SearchDirectory(program, directory, kDataSetPrompt);
}

int SearchDirectory(Program& program, const std::string& directory, const FilePrompt& prompt) {
  Console& console = program.console;
  console.ClearWindow(kListLeft, kListTop, kListRight, kListBottom);
  console.ShowWorkStatus("Searching Directory... Please Wait");
  ProbeDisk(program);
  DeviceIo& device = *program.services.device;
  std::vector<DirectoryEntry> entries;
  // errno is tested before any other call can change it; ENOENT alone gives the result that sends
  // ListPath to the root.
  if (device.ReadDirectory(directory, entries) != 0) return errno == ENOENT ? kNothingFound : 0;
  console.Select(ColourRole::Normal);
  int shown = 0;
  // Five names a row give 14 * 5 = 70 at most; entries after that are not looked at.
  const int most = kListRows * prompt.namesPerRow;
  for (const DirectoryEntry& entry : entries) {
    if (shown == most) break;
    // The index advances only for listed entries, so skipped ones leave no gaps.
    if (IsListed(device, directory, entry, prompt)) ShowName(console, shown++, entry.name, prompt);
  }
  return shown;
}

}  // namespace cw
