// PRN as a named pipe with a reader the test controls: one that holds it open and never
// reads (filled to the brim first), and one that waits until the program has filled it,
// reads a few bytes and goes away while the program is still writing.
#pragma once
#include <filesystem>
#include <string>
#include <thread>

namespace cw::test {

class PrinterPipe {
 public:
  enum class Reader { NeverReads, ClosesEarly };
  // The pipe at `path` (one page big) with its reader open; `early` bytes for ClosesEarly.
  PrinterPipe(const std::filesystem::path& path, Reader reader, std::size_t early = 100);
  ~PrinterPipe();
  PrinterPipe(const PrinterPipe&) = delete;
  PrinterPipe& operator=(const PrinterPipe&) = delete;

  // ClosesEarly: the bytes it read, once it has gone away.
  std::string Read();

 private:
  void ReadThenClose(std::size_t early);

  int reader_ = -1;
  std::thread thread_;
  std::string read_;
};

// Whether the process ends within a few seconds: gone, or a zombie left to whoever adopted
// it (its files and locks closed either way).
bool ProcessEnds(int pid);

}  // namespace cw::test
