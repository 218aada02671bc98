// The accounts file (NAME.CW): one value per CR LF line, read whole at open and written
// whole at close; plus the password scrambler its first line uses.
#pragma once
#include <string>
#include <string_view>

#include "calendar/dates.h"
#include "model/data_set.h"

namespace cw {

struct FileState;

inline constexpr std::string_view kFileDamagedText = "File Is Damaged";
inline constexpr std::string_view kAccountsExtension = ".CW";

// The accounts file of the data set whose files start with stem.
std::string AccountsPath(const std::string& stem);

std::string ScrambleText(std::string_view text);
std::string UnscrambleText(std::string_view text);

// Template: the year is the template's (the new one follows it), entry counts become 0 and each
// balance becomes the opening balance.
enum class LoadMode { Open, Template };
enum class LoadStatus { Loaded, Damaged };

// Reads the whole file under the active handler; false when the read was ignored.
bool ReadAccountsFile(FileState& program, const std::string& path, std::string& bytes);
// Line 1 unscrambled, so that the password can be asked before anything is loaded.
std::string StoredPassword(std::string_view bytes);
// Fills `data` from the file's bytes, all or nothing: a damaged file changes nothing.
LoadStatus LoadAccountsFile(std::string_view bytes, DataSet& data, LoadMode mode);

// The date line a close writes: the later of LastUpdateDate, the last day posted and the
// working date, kept between the day before the financial year and its last day; after a
// posting taken back, LastUpdateDate as it stands.
DateKey SavedUpdateDate(const DataSet& data, std::string_view workingDate);
std::string AccountsFileText(const DataSet& data, std::string_view dateLine);
// Replaces the file crash-safely; false when the user chose Ignore (the old file stays).
bool WriteAccountsFile(FileState& program, const std::string& path, std::string_view dateLine);

}  // namespace cw
