#include "dataset/file_selection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "console/cp437.h"
#include "console/field_editor.h"
#include "console/text_fit.h"
#include "program/program.h"

namespace cw {
namespace {

constexpr const char* kDriveProbeName = "12345678.$$$";
constexpr std::string_view kPatternTail = "*.CW";
constexpr std::string_view kDataExtension = ".CW";

// The listing: five names a row from row 8, fifteen columns apart, at most 70.
constexpr int kListLeft = 1, kListTop = 8, kListRight = 80, kListBottom = 22;
constexpr int kNamesFirstColumn = 5, kNameStep = 15, kNamesPerRow = 5, kMostNames = 70;
constexpr std::size_t kShownNameLength = 12;

// The prompt: the path on row 6, the name field on row 23.
constexpr int kPathRow = 6, kPathLabelColumn = 1, kPathColumn = 6, kPathLastColumn = 79;
constexpr std::size_t kPathWidth = 64;
constexpr int kNameRow = 23, kNameLabelColumn = 31, kNameColumn = 46, kNameWidth = 8;
constexpr std::string_view kPromptHint = "[F2] To Change Directory Path Or [Esc] To Abandon";
constexpr const char* kRoot = "/";

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool IsHidden(const std::string& name) { return name[0] == '.' && name != "." && name != ".."; }

bool IsListed(DeviceIo& device, const std::string& directory, const DirectoryEntry& entry) {
  if (entry.name.empty() || IsHidden(entry.name)) return false;
  if (entry.directory) return device.Access(directory + entry.name, W_OK) == 0;
  return entry.regularFile && EndsWith(entry.name, kDataExtension);
}

void ShowName(Console& console, int index, const std::string& name) {
  int column = kNamesFirstColumn + (index % kNamesPerRow) * kNameStep;
  int row = kListTop + index / kNamesPerRow;
  console.Write(column, row, ShownAsCp437(name).substr(0, kShownNameLength));
}

void EndWithSeparator(std::string& path) {
  if (path.empty() || path.back() != '/') path += '/';
}

void ShowPath(Program& program) {
  Console& console = program.console;
  console.Select(ColourRole::Normal);
  constexpr std::size_t kRoom = kPathLastColumn - kPathColumn + 1;
  std::string shown = KeepEnd(ShownAsCp437(program.DataPath + std::string(kPatternTail)), kRoom);
  console.Write(kPathColumn, kPathRow, FitText(shown, kRoom));
}

// Lists DataPath, or the root when the system says the directory is not there.
void ListDataPath(Program& program) {
  if (SearchDirectory(program, program.DataPath + std::string(kPatternTail)) != kNothingFound)
    return;
  program.DataPath = kRoot;
  SearchDirectory(program, program.DataPath + std::string(kPatternTail));
}

// The field holds only the first characters of a longer path: left as they were, they
// stand for the whole path rather than cutting it.
std::string EditedPath(const std::string& path, const std::string& edited) {
  if (path.size() > kPathWidth && edited == TrimText(path.substr(0, kPathWidth))) return path;
  return edited;
}

// F2: the path is edited in place and listed again.
void ChangeDataPath(Program& program) {
  Console& console = program.console;
  console.Write(kPathColumn, kPathRow, std::string(kPathLastColumn - kPathColumn + 1, ' '));
  program.DataPath = EditedPath(program.DataPath, EditField(console, kPathColumn, kPathRow,
                                                            kPathWidth, "S", KeyCode::F1,
                                                            program.DataPath, 0));
  EndWithSeparator(program.DataPath);
  ListDataPath(program);
  console.ShowStatus(kPromptHint);
  ShowPath(program);
}

// A typed name keeps only letters and digits, so it can never leave DataPath.
std::string DataSetName(std::string_view typed) {
  std::string name;
  for (char c : typed) {
    char upper = UpperCp437(c);
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) name += upper;
  }
  return name;
}

bool StartsAnEdit(int key) { return key == KeyCode::F1 || (key >= 32 && key <= 126); }

}  // namespace

std::string EnterFilename(Program& program) {
  Console& console = program.console;
  if (program.DataPath.empty()) program.DataPath = ProbeCurrentDirectory(program);
  EndWithSeparator(program.DataPath);
  console.Select(ColourRole::Normal);
  console.Write(kPathLabelColumn, kPathRow, "Path=");
  ListDataPath(program);
  ShowPath(program);
  console.Write(kNameLabelColumn, kNameRow, "Enter Filename:");
  console.ShowStatus(kPromptHint);
  const std::string emptyField(kNameWidth, ' ');
  for (;;) {
    console.PrintHighlighted(kNameColumn, kNameRow, emptyField);
    int key = console.ReadKey();
    console.Write(kNameColumn, kNameRow, emptyField);
    if (StartsAnEdit(key)) {
      std::string typed = EditField(console, kNameColumn, kNameRow, kNameWidth, "ES", key, "", 0);
      if (IsEditCancelled(typed)) continue;
      std::string name = DataSetName(typed);
      if (!name.empty()) return name;
    } else if (key == KeyCode::F2) {
      ChangeDataPath(program);
    } else if (key == KeyCode::Esc) {
      return "";
    }
  }
}

std::string OpenSetDirectory(const std::string& directory) {
  struct stat named {}, current {};
  if (::stat(directory.empty() ? "." : directory.c_str(), &named) == 0 &&
      ::stat(".", &current) == 0 && named.st_dev == current.st_dev &&
      named.st_ino == current.st_ino)
    return "";
  return directory;
}

std::string ProbeCurrentDirectory(Program& program) {
  ProbeDisk(program);
  FileExists(program, kDriveProbeName);  // only makes the drive answer
  std::error_code error;
  std::string directory = std::filesystem::current_path(error).string();
  if (error || directory.empty()) return kRoot;
  return directory;
}

int SearchDirectory(Program& program, const std::string& pattern) {
  Console& console = program.console;
  console.ClearWindow(kListLeft, kListTop, kListRight, kListBottom);
  console.ShowWorkStatus("Searching Directory... Please Wait");
  ProbeDisk(program);
  std::string directory = pattern;
  if (EndsWith(directory, kPatternTail)) directory.resize(directory.size() - kPatternTail.size());
  DeviceIo& device = *program.services.device;
  std::vector<DirectoryEntry> entries;
  if (device.ReadDirectory(directory, entries) != 0) return errno == ENOENT ? kNothingFound : 0;
  console.Select(ColourRole::Normal);
  int shown = 0;
  for (const DirectoryEntry& entry : entries) {
    if (shown == kMostNames) break;
    if (IsListed(device, directory, entry)) ShowName(console, shown++, entry.name);
  }
  return shown;
}

}  // namespace cw
