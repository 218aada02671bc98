// One writer at a time: an exclusive advisory lock on a data set, held from its open or
// creation to its close. The kernel drops it when the holder dies, so a killed copy of
// the program never blocks the next open.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace cw {

struct FileState;

inline constexpr std::string_view kFileInUseText = "File Is In Use";
inline constexpr std::string_view kLockExtension = ".LCK";

// The lock file's descriptor; not inherited across exec by the command shell or children.
class DataSetLock {
 public:
  DataSetLock() = default;
  DataSetLock(const DataSetLock&) = delete;
  DataSetLock& operator=(const DataSetLock&) = delete;
  DataSetLock(DataSetLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataSetLock& operator=(DataSetLock&& other) noexcept;
  ~DataSetLock() { Release(); }

  bool Held() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  void Adopt(int fd);
  void Release();

  // The lock file holds the note of a change of many writes (see NoteChangeUnderway).
  bool changeUnderway = false;
  // The note outlived its change: the next save that goes through takes it away.
  bool noteOutlived = false;

 private:
  int fd_ = -1;
};

// NoLockFile: a reader found no lock file and made none.
enum class LockResult { Locked, InUse, NotOpened, NoLockFile };

// Locks the data set whose files start with `stem` (DataPath + name) into program.lock.
// NotOpened: the lock file could not be opened and the user chose Ignore.
LockResult LockDataSet(FileState& program, const std::string& stem);
void UnlockDataSet(FileState& program);

// For a reader that changes nothing: a shared lock, so readers do not exclude one another
// but a writer and a reader do, on the lock file opened read-only. Without a lock file it
// is made only when `make` is set and the folder can be written (where it cannot, nothing
// can write the data set either). Asks nothing: a failure is NotOpened.
LockResult LockDataSetForReading(FileState& program, const std::string& stem, bool make);

// The lock file also tells whether the data set was closed properly: it holds a byte from
// the open to a close whose save went through. True when the byte was already there, that
// is when the last session ended part way (a kill, a crash, a power cut).
bool MarkDataSetInUse(FileState& program);
// A data set just created: whatever an earlier one of that name left in the lock file is
// not about this one.
void MarkNewDataSetInUse(FileState& program);
// The same question asked without marking: for a reader that changes nothing.
bool DataSetWasInterrupted(FileState& program);
// Truncates the lock file, unless a change noted in it is still underway.
void MarkDataSetClosed(FileState& program);

// The lock file's note of a change underway (its text: files/intent_note), in place of the
// in-use byte, on the disk when this returns. Notes are at most kLongestLockNote bytes: an
// import putting its entries in date order notes an index region of 1000 bytes in hex.
inline constexpr std::size_t kLongestLockNote = 2048;
void NoteChangeUnderway(FileState& program, std::string_view note);
// The note of a change underway, read back; empty when there is none.
std::string ChangeNote(FileState& program);
// The change is whole in memory; the note stays until an accounts file that holds it is saved.
void ChangeDone(FileState& program);
// After a save that went through: the in-use byte again in place of an outlived note.
void ForgetOutlivedNote(FileState& program);

}  // namespace cw
