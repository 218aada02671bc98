/*
 * Sets up a named pipe with little room, to test a writer that finds its printer slow or stuck.
 * Depending on the Reader, the constructor fills the pipe for good or starts a thread that waits
 * for it to fill, reads once and closes. Read and the destructor join that thread before they
 * touch what it shares. ProcessEnds stands apart and watches a process through /proc.
 */
#include "harness/printer_pipe.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>

namespace cw::test {
namespace {

constexpr int kPipeBytes = 4096;
// Room left when a writer of short pieces has filled the pipe.
constexpr int kFullWithin = 256;

// Writes until the pipe takes no more, then closes the writing end: the bytes stay.
void Fill(const std::filesystem::path& path) {
  // A non-blocking open for writing fails without a reader, so the constructor opens the reading
  // end first. The same flag makes write fail on a full pipe, which ends the loop.
  int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
  if (writer < 0) throw std::runtime_error("cannot open the pipe for writing");
  std::string block(kPipeBytes, 'f');
  while (::write(writer, block.data(), block.size()) > 0) {
  }
  ::close(writer);
}

}  // namespace

PrinterPipe::PrinterPipe(const std::filesystem::path& path, Reader reader, std::size_t early) {
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  // Non-blocking, or the open would wait for a writer.
  reader_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (reader_ < 0) throw std::runtime_error("cannot open the pipe for reading");
  ::fcntl(reader_, F_SETPIPE_SZ, kPipeBytes);
  if (reader == Reader::NeverReads)
    Fill(path);
  else
    thread_ = std::thread([this, early] { ReadThenClose(early); });
}

void PrinterPipe::ReadThenClose(std::size_t early) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int waiting = 0;
  // Full enough means 4096 - 256 = 3840 bytes waiting.
  while ((::ioctl(reader_, FIONREAD, &waiting) != 0 || waiting < kPipeBytes - kFullWithin) &&
         std::chrono::steady_clock::now() < giveUp)
    ::usleep(5000);
  read_.resize(early);
  ssize_t got = ::read(reader_, read_.data(), early);
  // Cut to what came; an error or an empty pipe gives an empty string.
  read_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  ::usleep(100000);  // the writer fills the room and waits again
  ::close(reader_);
  // Keeps the destructor from closing the descriptor twice.
  reader_ = -1;
}

PrinterPipe::~PrinterPipe() {
  if (thread_.joinable()) thread_.join();
  if (reader_ >= 0) ::close(reader_);
}

bool ProcessEnds(int pid) {
  // 500 looks 10 ms apart, about five seconds. A missing entry or a zombie counts as ended.
  for (int look = 0; look < 500; ++look) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string number, name, state;
    if (!(stat >> number >> name >> state) || state == "Z") return true;
    ::usleep(10000);
  }
  return false;
}

std::string PrinterPipe::Read() {
  if (thread_.joinable()) thread_.join();
  return read_;
}

}  // namespace cw::test
