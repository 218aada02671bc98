// A file of fixed-length records kept open for the life of a data set, with a copy of
// its bytes in memory: reads come from the copy, every write goes to the file at once
// and reaches the copy only when the file has taken it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cw {

class DeviceIo;

// ReadOnly: for a reader that changes nothing, which may not be able to write the files.
enum class FileAccess { ReadWrite, ReadOnly };

class RecordFile {
 public:
  RecordFile(int recordBytes, int recordCount)
      : recordBytes_(recordBytes), recordCount_(recordCount) {}
  // Closes a file still open directly: the program's services may be gone by now.
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // The calls below go through the device given, which a test may swap between calls,
  // and raise DeviceError on failure, leaving the file closed or the file and the copy as
  // they were, so that a retry can start again from the beginning.

  // Opens an existing file and reads it whole; false (file closed) when its size is not
  // that of its records.
  bool Open(DeviceIo& device, const std::string& path, FileAccess access = FileAccess::ReadWrite);
  // Replaces the file with one holding the given bytes of all records, and keeps it open.
  void Create(DeviceIo& device, const std::string& path, const std::vector<std::uint8_t>& contents);
  // Writes count records starting with record `first` (numbered from 1).
  void Write(DeviceIo& device, int first, const std::uint8_t* bytes, int count);
  void Close(DeviceIo& device);
  // Makes the records written since the last sync durable; raises DeviceError.
  void Sync();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  int RecordBytes() const { return recordBytes_; }
  int RecordCount() const { return recordCount_; }
  std::size_t FileBytes() const { return static_cast<std::size_t>(recordBytes_) * recordCount_; }
  const std::uint8_t* Record(int record) const {
    CheckRange(record, 1);
    return bytes_.data() + static_cast<std::size_t>(record - 1) * recordBytes_;
  }

 private:
  void OpenDescriptor(DeviceIo& device, const std::string& path, int flags);
  void CheckRange(int first, int count) const {
    if (fd_ < 0 || first < 1 || count < 0 || first - 1 + count > recordCount_) OutOfRange();
  }
  [[noreturn]] void OutOfRange() const;

  int recordBytes_;
  int recordCount_;
  int fd_ = -1;
  std::string path_;  // for the error a failed call raises
  std::vector<std::uint8_t> bytes_;
  bool unsynced_ = false;
};

}  // namespace cw
