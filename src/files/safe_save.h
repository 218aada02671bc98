// Whole-file saves that never leave a half-written file under the real name: the bytes go
// to a private temporary file beside it, which replaces the old file only once complete.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace cw {

struct FileState;

enum class SaveStep { Create, Write, Sync, Rename, SyncDirectory, LedgerWrite, IndexWrite };

// Test seam: called before each step of a save and before each write to the ledger files;
// a non-zero result fails that step with that errno.
using SaveFault = std::function<int(SaveStep)>;

// Replaces `path` with `bytes` under the active error handler. Retry writes the whole file
// again; false (Ignore) leaves the previous file as it was, unless only the final directory
// sync failed, when the new file is already in place.
bool SaveFileSafely(FileState& program, const std::string& path, std::string_view bytes);

// The temporary name a save of `path` writes first.
std::string TemporaryPathFor(const std::string& path);

}  // namespace cw
