/*
 * Loads colours and printer strings from a text file of unnamed values, so the order of the read
 * calls is the file's layout. Each value goes through a reader that runs it under the error
 * handler and keeps its place when one fails. Results gather in local copies that start from the
 * current settings, and these replace the program's settings after the last read.
 */
#include "files/setup_file.h"

#include <cmath>

#include "device/file_probe.h"
#include "files/file_state.h"
#include "files/value_reader.h"

namespace cw {
namespace {

constexpr int kHighestForeground = 31;  // 16 and up blink
constexpr int kHighestBackground = 7;
constexpr int kHighestCharacter = 255;
constexpr std::size_t kMostBytesRead = 64 * 1024;  // far more than fourteen values need

// Reads one value after another under the active handler. An ignored failure skips that
// value; once the file has ended nothing more is read.
class SetupReader {
 public:
  SetupReader(FileState& program, std::string text) : program_(program), reader_(std::move(text)) {}

  void Number(int& target, int highest) {
    Read([&] {
      // Peeks first, so a refused value is still the next one when Read skips it; had it been
      // consumed here, that skip would drop its neighbour. With a highest of 7, both 8 and 2.5 are
      // refused.
      double value = reader_.PeekNumber();
      if (value != std::floor(value) || value < 0 || value > highest)
        throw DeviceError(ErrorCode::IllegalValue);
      reader_.SkipValue();
      target = static_cast<int>(value);
    });
  }
  // A value the file may leave out: fourteen values make a whole file.
  void OptionalNumber(int& target, int highest) {
    // Without this test a file ending after its fourteenth value would raise End Of File.
    if (!ended_ && !reader_.AtEnd()) Number(target, highest);
  }
  void Text(std::string& target) {
    Read([&] { target = reader_.NextText(); });
  }

 private:
  void Read(const std::function<void()>& read) {
    if (ended_) return;
    if (RunGuarded(program_, read)) return;
    if (reader_.AtEnd())
      ended_ = true;
    else
      reader_.SkipValue();
  }

  FileState& program_;
  ValueReader reader_;
  bool ended_ = false;
};

// A command string is its prefix and one final character code.
struct Command {
  // The file stores the two parts as separate values. "abH" splits into "ab" and 72; if the file
  // then gives 66, Whole returns "abB". An empty string gives an empty prefix and code 0.
  std::string prefix;
  int code = 0;
  explicit Command(const std::string& whole)
      : prefix(whole.substr(0, whole.empty() ? 0 : whole.size() - 1)),
        code(whole.empty() ? 0 : static_cast<unsigned char>(whole.back())) {}
  std::string Whole() const { return prefix + static_cast<char>(code); }
};

}  // namespace

void ReadSetupFile(FileState& program) {
  std::string path = kSetupFileName;
  const std::string& dataFolder = program.services.dataFolder;
  if (!FileExists(program, path)) path = dataFolder.empty() ? "" : dataFolder + kSetupFileName;
  if (path.empty() || !FileExists(program, path)) return;
  std::string text;
  if (!RunGuarded(program, [&] {
        text = ReadWholeFile(*program.services.device, path, kMostBytesRead);
      }))
    return;
  SetupReader read(program, std::move(text));
  ColourSettings colours = program.console.colours;
  PrinterStrings printer = program.printer;
  Command pageLength(printer.PageLengthCommand), perforation(printer.PerforationSkip);
  std::string reserved;
  read.Number(colours.HeaderBackground, kHighestBackground);
  read.Number(colours.HeaderForeground, kHighestForeground);
  read.Number(colours.StatusBackground, kHighestBackground);
  read.Number(colours.StatusForeground, kHighestForeground);
  read.Number(colours.NormalBackground, kHighestBackground);
  read.Number(colours.NormalForeground, kHighestForeground);
  read.Number(pageLength.code, kHighestCharacter);
  read.Number(perforation.code, kHighestCharacter);
  read.Text(printer.PoundSign);
  read.Text(printer.FormFeed);
  read.Text(pageLength.prefix);
  read.Text(perforation.prefix);
  // The thirteenth value is read and dropped, to bring the reader to PrinterInit.
  read.Text(reserved);
  read.Text(printer.PrinterInit);
  read.OptionalNumber(colours.WarningBackground, kHighestBackground);
  read.OptionalNumber(colours.WarningForeground, kHighestForeground);
  // Joined only now, because each code comes before its prefix in the file and either may have
  // kept its old value.
  printer.PageLengthCommand = pageLength.Whole();
  printer.PerforationSkip = perforation.Whole();
  program.console.colours = colours;
  program.printer = printer;
}

}  // namespace cw
