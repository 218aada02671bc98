// Builds the real terminal and clock and runs the program.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>

#include "device/data_folder.h"
#include "device/print_command.h"
#include "device/printer_sink.h"
#include "shell/batch_run.h"
#include "shell/command_line.h"
#include "shell/startup.h"
#include "terminal/terminal.h"

namespace {

constexpr int kExitInternalError = 70;

cw::CalendarDate SystemToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

// A descriptor 0, 1 or 2 left closed by the caller is taken by /dev/null, so no file the
// program opens can become standard input, output or error. It is opened the wrong way
// round (output read-only, input write-only), so using it fails as the closed one did.
bool TakeClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) != fd) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!TakeClosedStandardDescriptors()) return 1;
  // A printer, a printer command or a standard output that went away is a failed write.
  std::signal(SIGPIPE, SIG_IGN);
  cw::CommandLine line = cw::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (line.action == cw::CommandLine::Action::Exit) return line.exitStatus;
  cw::DataFolder data = cw::DataFolderNamed(std::getenv(cw::kDataFolderVariable));
  if (!data.problem.empty()) {
    std::fprintf(stderr, "%s\n", data.problem.c_str());
    return 1;
  }
  if (line.action != cw::CommandLine::Action::Interactive)
    return cw::RunBatchCommand(line, data.path, SystemToday, std::cout, std::cerr);
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "coinwick: needs an interactive terminal (80x25 or larger)\n");
    return 1;
  }
  if (std::string unusable = cw::Terminal::Unusable(); !unusable.empty()) {
    std::fprintf(stderr, "%s\n", unusable.c_str());
    return 1;
  }
  cw::Terminal terminal;
  cw::Console console(terminal, terminal);
  cw::Services services;
  services.today = SystemToday;
  services.dataFolder = data.path;
  services.runCommandShell = [&terminal] {
    terminal.RunCommandShell("Type Exit To Return To Coinwick");
  };
  cw::StopCheck stop = [&terminal] { return terminal.StopRequested(); };
  services.stop = stop;
  services.printer = [stop](std::string_view bytes) { cw::AppendToPrinterFile(bytes, stop); };
  if (const char* command = std::getenv(cw::kPrinterCommandVariable); command && *command) {
    cw::PrinterCommand printer{
        command, cw::PrinterTimeoutSeconds(std::getenv(cw::kPrinterTimeoutVariable))};
    services.printJob = [printer, stop](std::string_view job) {
      cw::RunPrinterCommand(printer, job, stop);
    };
    const char* codes = std::getenv(cw::kPrinterCodesVariable);
    services.printJobCodes = codes != nullptr && std::string_view(codes) == "1";
  }
  cw::Program program(console, services);
  cw::ProgramEnd end;
  try {
    end = cw::RunProgram(program);
  } catch (const std::exception& error) {
    // Every confirmed change is already on disk; the next open mends what was part way.
    terminal.Close();
    std::fprintf(stderr, "coinwick: stopped by an internal error (%s); files as last saved\n",
                 error.what());
    return kExitInternalError;
  }
  terminal.Close();
  if (end.forced) std::fprintf(stderr, "%s\n", cw::EndingLine(end).c_str());
  return cw::ExitStatus(end);
}
