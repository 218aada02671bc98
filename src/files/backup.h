// Copies of a data set taken at every open, in a hidden folder beside its files, so that a
// user can go back to the state of an earlier open.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cw {

struct FileState;

inline constexpr std::string_view kBackupFolder = ".coinwick-backup";
inline constexpr std::string_view kBackupFailedText = "Backup Could Not Be Written";
inline constexpr int kBackupsKept = 10;

// Copies the three files of the data set at DataPath + name into
// DataPath + ".coinwick-backup/NAME-YYYYMMDD-HHMMSS/" and keeps the ten newest copies of
// that data set. A copy that cannot be written is removed and false returned, for the caller
// to report; nothing else changes.
bool BackUpDataSet(FileState& program, const std::string& dataPath, const std::string& name);

// The copies of a data set in the folder, oldest first.
std::vector<std::string> BackupsOf(FileState& program, const std::string& dataPath,
                                   const std::string& name);

}  // namespace cw
