// What every fuzz target shares: a program with no terminal, files held in memory, and a
// user who answers every question so that no prompt can wait for ever.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "device/device_io.h"
#include "program/program.h"

namespace cw::fuzz {

class NoDisplay : public Display {
 public:
  void Show(const Screen&) override {}
  void Beep() override {}
};

// "I" for Retry Or Ignore, then Space for Press Space To Continue, and so on.
class AnsweringKeys : public KeySource {
 public:
  // The count goes up before the test, so the first key is 'I', the second a space, and so on by
  // turns. A loop waiting for either key gets it within two reads.
  Key WaitKey() override { return Key{(++count_ % 2) ? 'I' : ' ', false}; }
  void DiscardTypeAhead() override {}

 private:
  unsigned count_ = 0;
};

// Files by path, in memory; descriptors start far above any real one.
class MemoryDevice : public DeviceIo {
 public:
  // Public, so a target can put a file's bytes here before the program opens it. Contents outlive
  // the descriptors: Close leaves them in place.
  std::map<std::string, std::string> files;

  // O_CREAT is the only flag looked at: without it a missing path fails with ENOENT, and an
  // existing file keeps its bytes either way. Each open gets a new descriptor with its own offset,
  // starting at 0, even for a path already open.
  int Open(const std::string& path, int flags, mode_t) override {
    if (files.count(path) == 0) {
      if (!(flags & O_CREAT)) return Fail(ENOENT);
      files[path];
    }
    int fd = next_++;
    open_[fd] = {path, 0};
    return fd;
  }
  int Close(int fd) override { return open_.erase(fd) ? 0 : Fail(EBADF); }
  // Reads through ReadAt at the descriptor's own offset, then moves it on by the bytes delivered,
  // so a short read leaves it at the end of the file.
  ssize_t Read(int fd, void* buffer, std::size_t size) override {
    OpenFile* file = Find(fd);
    if (file == nullptr) return Fail(EBADF);
    ssize_t got = ReadAt(fd, buffer, size, static_cast<off_t>(file->offset));
    if (got > 0) file->offset += static_cast<std::size_t>(got);
    return got;
  }
  ssize_t Write(int fd, const void* buffer, std::size_t size) override {
    OpenFile* file = Find(fd);
    if (file == nullptr) return Fail(EBADF);
    ssize_t put = WriteAt(fd, buffer, size, static_cast<off_t>(file->offset));
    if (put > 0) file->offset += static_cast<std::size_t>(put);
    return put;
  }
  ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) override {
    OpenFile* file = Find(fd);
    if (file == nullptr) return Fail(EBADF);
    const std::string& bytes = files[file->path];
    std::size_t at = static_cast<std::size_t>(offset);
    // At or past the end counts as end of file. The test must come first, as the subtraction below
    // would wrap round for a larger offset. In a 10-byte file, asking for 4 bytes at 8 gives 2.
    if (at >= bytes.size()) return 0;
    std::size_t n = std::min(size, bytes.size() - at);
    std::memcpy(buffer, bytes.data() + at, n);
    return static_cast<ssize_t>(n);
  }
  ssize_t WriteAt(int fd, const void* buffer, std::size_t size, off_t offset) override {
    OpenFile* file = Find(fd);
    if (file == nullptr) return Fail(EBADF);
    std::string& bytes = files[file->path];
    std::size_t at = static_cast<std::size_t>(offset);
    // The file grows only when the write passes its end, and a gap is filled with zeros: 4 bytes
    // at offset 8 of a 5-byte file make it 12 long, with bytes 5 to 7 zero.
    if (bytes.size() < at + size) bytes.resize(at + size);
    std::memcpy(bytes.data() + at, buffer, size);
    return static_cast<ssize_t>(size);
  }
  int Status(int fd, struct stat& info) override {
    OpenFile* file = Find(fd);
    if (file == nullptr) return Fail(EBADF);
    info = {};
    info.st_mode = S_IFREG | 0600;
    info.st_size = static_cast<off_t>(files[file->path].size());
    return 0;
  }
  int ReadDirectory(const std::string&, std::vector<DirectoryEntry>& entries) override {
    entries.clear();
    // Every file is listed under its full key, whichever directory was asked for.
    for (const auto& [path, bytes] : files) entries.push_back({path, false, true});
    return 0;
  }
  int Access(const std::string& path, int) override {
    return files.count(path) ? 0 : Fail(ENOENT);
  }

 private:
  static constexpr int kFirstDescriptor = 1 << 20;
  struct OpenFile {
    std::string path;
    std::size_t offset;
  };
  // The pointer leads into the map, so it holds until that descriptor is closed; opening others
  // does not move it.
  OpenFile* Find(int fd) {
    auto found = open_.find(fd);
    return found == open_.end() ? nullptr : &found->second;
  }
  static int Fail(int error) {
    errno = error;
    return -1;
  }
  std::map<int, OpenFile> open_;
  int next_ = kFirstDescriptor;
};

// One program per input, its files in a MemoryDevice.
struct FuzzProgram {
  // Members are built in the order they are declared, so display, keys and services must stay
  // above the console and program that are given them. The plain pointer is taken before the move
  // hands the device to services, and lets targets reach the files.
  FuzzProgram() : console(display, keys), program(console, services) {
    auto memory = std::make_unique<MemoryDevice>();
    device = memory.get();
    services.device = std::move(memory);
    program.ActiveHandler = ErrorHandler::General;
  }
  NoDisplay display;
  AnsweringKeys keys;
  Services services;
  Console console;
  Program program;
  MemoryDevice* device;
};

}  // namespace cw::fuzz
