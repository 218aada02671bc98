/*
 * Checks for files and lists a data directory on the console. The file check, the current
 * directory lookup and the listing all start with ProbeDisk, which tries an open under the
 * Tolerant handler and leaves General active. The listing then reads the directory, filters its
 * entries and places the names in a grid.
 */
#include "store/file_selection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "store/program.h"

namespace cw {
namespace {

constexpr const char* kDiskProbeName = "@&^%$%^&.^%!";
constexpr const char* kDriveProbeName = "12345678.$$$";
constexpr std::string_view kPatternTail = "*.CW";
constexpr std::string_view kDataExtension = ".CW";

// The listing: five names a row from row 8, fifteen columns apart, at most 70.
constexpr int kListLeft = 1, kListTop = 8, kListRight = 80, kListBottom = 22;
constexpr int kNamesFirstColumn = 5, kNameStep = 15, kNamesPerRow = 5, kMostNames = 70;
constexpr std::size_t kShownNameLength = 12;

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// "." and ".." are not hidden, so the listing can offer the way up.
bool IsHidden(const std::string& name) { return name[0] == '.' && name != "." && name != ".."; }

bool IsListed(DeviceIo& device, const std::string& directory, const DirectoryEntry& entry) {
  if (entry.name.empty() || IsHidden(entry.name)) return false;
  // The name is appended directly, so the directory must end in a slash or be empty.
  if (entry.directory) return device.Access(directory + entry.name, W_OK) == 0;
  return entry.regularFile && EndsWith(entry.name, kDataExtension);
}

void ShowName(Console& console, int index, const std::string& name) {
  // Index 7 lands at column 5 + 2 * 15 = 35, row 8 + 1 = 9; the last index, 69, reaches row 21,
  // inside the window.
  int column = kNamesFirstColumn + (index % kNamesPerRow) * kNameStep;
  int row = kListTop + index / kNamesPerRow;
  console.Write(column, row, name.substr(0, kShownNameLength));
}

// Sets ActiveHandler back to General however the probe ends.
struct GeneralAfterwards {
  Program& program;
  ~GeneralAfterwards() { program.ActiveHandler = ErrorHandler::General; }
};

}  // namespace

void ProbeDisk(Program& program) {
  // General becomes active on every way out, exceptions included, even if another handler was
  // active before the call.
  GeneralAfterwards restore{program};
  program.ActiveHandler = ErrorHandler::Tolerant;
  DeviceIo& device = *program.services.device;
  std::string path = program.DataPath + kDiskProbeName;
  RunGuarded(program, [&] {
    int fd = device.Open(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) RaiseDeviceError(errno, path);
    device.Close(fd);
  });
}

bool FileExists(Program& program, const std::string& path) {
  ProbeDisk(program);
  DeviceIo& device = *program.services.device;
  int fd = device.Open(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  // A directory can be opened for reading too, so the open alone does not prove a file.
  bool regular = device.Status(fd, info) == 0 && S_ISREG(info.st_mode);
  device.Close(fd);
  return regular;
}

std::string ProbeCurrentDirectory(Program& program) {
  ProbeDisk(program);
  FileExists(program, kDriveProbeName);  // only makes the drive answer
  std::error_code error;
  std::string directory = std::filesystem::current_path(error).string();
  if (error || directory.empty()) return "/";
  return directory;
}

int SearchDirectory(Program& program, const std::string& pattern) {
  Console& console = program.console;
  console.ClearWindow(kListLeft, kListTop, kListRight, kListBottom);
  console.ShowStatus("Searching Directory... Please Wait");
  ProbeDisk(program);
  std::string directory = pattern;
  if (EndsWith(directory, kPatternTail)) directory.resize(directory.size() - kPatternTail.size());
  DeviceIo& device = *program.services.device;
  std::vector<DirectoryEntry> entries;
  // A missing directory gives kNothingFound; other read failures give 0, the same as a directory
  // with nothing to list.
  if (device.ReadDirectory(directory, entries) != 0) return errno == ENOENT ? kNothingFound : 0;
  console.Select(ColourRole::Normal);
  int shown = 0;
  for (const DirectoryEntry& entry : entries) {
    if (shown == kMostNames) break;
    // The index advances only for listed entries, so filtered ones leave no gaps.
    if (IsListed(device, directory, entry)) ShowName(console, shown++, entry.name);
  }
  return shown;
}

}  // namespace cw
