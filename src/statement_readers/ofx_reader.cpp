// OFX and QFX through libofx, in a child process: a crash, a hang or a message of the
// library stays there, and only the lines it found come back.
#include <fcntl.h>
#include <libofx/libofx.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <clocale>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "model/amount.h"
#include "statement_readers/child_run.h"
#include "statement_readers/ofx_hand_back.h"
#include "statement_readers/ofx_parts.h"
#include "statement_readers/statement_reader.h"
#include "text/case_rule.h"
#include "text/charsets.h"
#include "text/hex_text.h"

namespace cw {
namespace {

constexpr int kTimeLimitSeconds = 20;
constexpr std::size_t kLargestAnswer = 64 * 1024 * 1024;
constexpr std::size_t kEndSearch = 4096;  // trailing blanks, signatures
constexpr std::size_t kHeaderSearch = 1024;  // the header or the XML declaration

struct Gathered {
  std::string lines;     // in the hand-back form
  int count = 0;         // lines kept
  int transactions = 0;  // every transaction the library gave
  int statements = 0;
  std::optional<long long> balance;  // the first statement's ledger balance
};

long long Cents(double amount) { return Amount(amount).Pence(); }

int OnTransaction(const OfxTransactionData data, void* context) {
  auto* gathered = static_cast<Gathered*>(context);
  ++gathered->transactions;
  if (!data.amount_valid || !std::isfinite(data.amount) || std::fabs(data.amount) > 1e9) return 0;
  time_t when = data.date_posted_valid ? data.date_posted : data.date_initiated;
  if (!data.date_posted_valid && !data.date_initiated_valid) return 0;
  std::tm local{};
  if (!gmtime_r(&when, &local)) return 0;
  OfxLine line;
  line.year = local.tm_year + 1900;
  line.month = local.tm_mon + 1;
  line.day = local.tm_mday;
  line.cents = Cents(data.amount);
  if (data.fi_id_valid) line.id.assign(data.fi_id, strnlen(data.fi_id, sizeof data.fi_id));
  if (data.name_valid) line.name.assign(data.name, strnlen(data.name, sizeof data.name));
  if (data.memo_valid) line.memo.assign(data.memo, strnlen(data.memo, sizeof data.memo));
  gathered->lines += HandBackLine(line);
  ++gathered->count;
  return 0;
}

int OnStatement(const OfxStatementData data, void* context) {
  auto* gathered = static_cast<Gathered*>(context);
  ++gathered->statements;
  if (data.ledger_balance_valid && !gathered->balance && std::isfinite(data.ledger_balance) &&
      std::fabs(data.ledger_balance) < 1e9)
    gathered->balance = Cents(data.ledger_balance);
  return 0;
}

std::string Answer(const Gathered& gathered) {
  std::string text = HandBackHeading() + gathered.lines;
  if (gathered.balance) text += HandBackBalance(*gathered.balance);
  return text + HandBackEnd(gathered.count);
}

// A copy for the library, in the child's private TMPDIR.
std::string WriteScratchFile(const char* name, std::string_view bytes) {
  std::string path = std::string(std::getenv("TMPDIR")) + "/" + name;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return {};
  bool written = WriteAllTo(fd, bytes);
  return close(fd) == 0 && written ? path : std::string();
}

struct LibraryRead {
  Gathered gathered;
  std::string said;  // the parser's complaints
  // It met an element the DTD does not declare.
  bool undefinedElement() const { return said.find("\" undefined") != std::string::npos; }
  bool nothing() const { return gathered.count == 0 && !gathered.balance; }
};

// The library's reading of the file at `path` with the DTD in `dtdDir` ("" for its own). Its
// parser's complaints go to standard error, here caught, in English (LC_MESSAGES is C).
LibraryRead ReadWithLibrary(const std::string& path, const std::string& dtdDir) {
  std::ostringstream said;
  std::streambuf* was = std::cerr.rdbuf(said.rdbuf());
  LibraryRead read;
  LibofxContextPtr context = libofx_get_new_context();
  if (!dtdDir.empty()) libofx_set_dtd_dir(context, dtdDir.c_str());
  ofx_set_transaction_cb(context, OnTransaction, &read.gathered);
  ofx_set_statement_cb(context, OnStatement, &read.gathered);
  libofx_proc_file(context, path.c_str(), AUTODETECT);
  libofx_free_context(context);
  std::cerr.rdbuf(was);
  read.said = said.str();
  return read;
}

// The trimmed DTD declares the library's own elements, as they are, minus those no bank or
// card statement holds: a file that holds one of those, or in which it finds nothing, is
// read again with the whole DTD.
std::optional<Gathered> ReadWhole(std::string_view prepared, OfxDtd dtd,
                                  const std::string& trimmed) {
  std::string path = WriteScratchFile("statement.ofx", prepared);
  if (path.empty()) return std::nullopt;
  LibraryRead read = ReadWithLibrary(path, trimmed);
  if (dtd == OfxDtd::Trimmed && !trimmed.empty() && (read.undefinedElement() || read.nothing()))
    read = ReadWithLibrary(path, {});
  return read.gathered;
}

// The parts one after another, their lines joined in order; none unless each is read
// cleanly: no complaint of the parser, one statement with the balance of the others, and
// each of its transactions given. Everything but the transactions is the same in each.
std::optional<Gathered> ReadInParts(const std::vector<OfxPart>& parts, const std::string& dtdDir) {
  Gathered joined;
  for (std::size_t n = 0; n < parts.size(); ++n) {
    std::string path = WriteScratchFile("part.ofx", parts[n].bytes);
    if (path.empty()) return std::nullopt;
    LibraryRead read = ReadWithLibrary(path, dtdDir);
    unlink(path.c_str());
    const Gathered& part = read.gathered;
    if (!read.said.empty() || part.statements != 1 || part.transactions != parts[n].transactions ||
        (n > 0 && part.balance != joined.balance))
      return std::nullopt;
    joined.balance = part.balance;
    joined.lines += part.lines;
    joined.count += part.count;
  }
  return joined;
}

// The library in the child: the lines it finds written back in the hand-back form. The
// preparation runs here too, under the child's time limit.
void ParseInChild(std::string_view bytes, OfxDtd dtd, OfxParts how, int answer) {
  std::string prepared = PrepareOfxForLibrary(bytes);
  setenv("TZ", "UTC0", 1);  // the library reads a plain day in the zone it runs in
  tzset();
  setlocale(LC_MESSAGES, "C");
  unsetenv("LANGUAGE");
  ofx_ERROR_msg = true;  // the parser's errors, among them an undefined element
  std::string trimmed = dtd == OfxDtd::Stock ? std::string() : TrimmedOfxDtdDir();
  if (dtd == OfxDtd::TrimmedAlone && trimmed.empty()) _exit(1);
  std::vector<OfxPart> parts = OfxStatementParts(prepared, how.lines);
  std::optional<Gathered> read;
  if (!parts.empty()) read = ReadInParts(parts, trimmed);
  if (read && read->count == 0 && !read->balance) read.reset();  // whole, then the stock DTD
  if (!read && how.alone) _exit(1);
  if (!read) read = ReadWhole(prepared, dtd, trimmed);
  if (!read) _exit(1);
  WriteAllTo(answer, Answer(*read));
}

// The date tag starting at `at`, by its length; 0 when the tag there is another.
std::size_t DateTagAt(std::string_view bytes, std::size_t at) {
  std::string_view rest = bytes.substr(at);
  for (std::string_view tag : {std::string_view("<DTPOSTED>"), std::string_view("<DTUSER>")})
    if (rest.starts_with(tag)) return tag.size();
  return 0;
}

// A line's day is the one the bank wrote: its time and zone are dropped before the library
// sees them, as they would move the day in the user's zone. One pass from tag to tag.
std::string BankDaysOnly(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;  // copied up to here
  for (std::size_t tag = bytes.find('<'); tag != std::string_view::npos;
       tag = bytes.find('<', std::max(tag + 1, at))) {
    std::size_t length = DateTagAt(bytes, tag);
    if (length == 0) continue;
    std::size_t day = tag + length, end = day;
    while (end < bytes.size() && end - day < 8 && bytes[end] >= '0' && bytes[end] <= '9') ++end;
    out.append(bytes.substr(at, end - at));
    at = end;
    if (end - day == 8)
      while (at < bytes.size() && bytes[at] != '<' && bytes[at] != '\r' && bytes[at] != '\n') ++at;
  }
  out.append(bytes.substr(at));
  return out;
}

// The charset the file declares: UTF-8 for XML unless it names a single-byte one, and for
// SGML when its header says so; Windows-1252 otherwise.
bool DeclaresUtf8(std::string_view bytes) {
  std::string head = UpperAscii(bytes.substr(0, kHeaderSearch));
  if (head.find("<?XML") != std::string::npos)
    return head.find("1252") == std::string::npos && head.find("8859") == std::string::npos;
  return head.find("ENCODING:UTF-8") != std::string::npos;
}

// The library drops numeric character references ("Caf&#233;" read as "Caf"): each is put
// in as its character in the file's own charset, or as the entity the library knows.
std::string ResolveCharacterReferences(std::string_view bytes) {
  if (bytes.find("&#") == std::string_view::npos) return std::string(bytes);
  bool utf8 = DeclaresUtf8(bytes);
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  for (std::size_t ref; (ref = bytes.find("&#", at)) != std::string_view::npos;) {
    out.append(bytes.substr(at, ref - at));
    at = ref + 2;
    bool hex = at < bytes.size() && (bytes[at] == 'x' || bytes[at] == 'X');
    std::size_t digits = at + (hex ? 1 : 0), end = digits;
    char32_t ch = 0;
    for (; end < bytes.size() && end - digits < 8; ++end) {
      int digit = HexDigitValue(bytes[end]);
      if (digit < 0 || (!hex && digit > 9)) break;
      ch = ch * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    if (end == digits || end >= bytes.size() || bytes[end] != ';' || ch > 0x10FFFF) {
      out += "&#";  // not a reference: left as it was
      continue;
    }
    at = end + 1;
    if (ch == '&') out += "&amp;";
    else if (ch == '<') out += "&lt;";
    else if (ch == '>') out += "&gt;";
    else if (ch < 0x20) out += ' ';
    else if (utf8) AppendUtf8(out, ch);
    else if (int byte = UnicodeToWindows1252(ch); byte >= 0) out += static_cast<char>(byte);
    else out += '?';
  }
  out.append(bytes.substr(at));
  return out;
}

// A download cut short reads, in the library, as its lines up to the cut, the last one
// with part of its amount or name.
bool EndsItsStatement(std::string_view bytes) {
  std::string upper =
      UpperAscii(bytes.substr(bytes.size() > kEndSearch ? bytes.size() - kEndSearch : 0));
  return upper.find("</OFX>") != std::string::npos;
}

}  // namespace

std::string TrimmedOfxDtdDirBeside(const std::string& program) {
  std::string dir = program.substr(0, program.rfind('/') + 1);
  for (std::string candidate : {dir + "ofx-dtd/", dir + "../share/coinwick/ofx-dtd/"})
    if (access((candidate + "ofx160.dtd").c_str(), R_OK) == 0) return candidate;
  return {};
}

std::string TrimmedOfxDtdDir() {
  char self[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self);
  if (length <= 0 || length >= static_cast<ssize_t>(sizeof self)) return {};
  return TrimmedOfxDtdDirBeside(std::string(self, static_cast<std::size_t>(length)));
}

bool IsOfxContent(const StatementHead& head) {
  return head.upper.find("<OFX>") != std::string::npos ||
         head.upper.find("OFXHEADER") != std::string::npos;
}

std::string PrepareOfxForLibrary(std::string_view bytes) {
  return BankDaysOnly(ResolveCharacterReferences(bytes));
}

StatementRead ReadOfxStatement(std::string_view bytes, const StopCheck& stop, OfxDtd dtd,
                               OfxParts parts) {
  StatementRead refused;
  refused.message = std::string(kStatementUnreadable);
  if (!EndsItsStatement(bytes)) return refused;
  ChildRun run = RunInChild([bytes, dtd, parts](int fd) { ParseInChild(bytes, dtd, parts, fd); },
                            kTimeLimitSeconds, kLargestAnswer, stop);
  if (run.stopped) {
    refused.stopped = true;
    refused.message = std::string(kStatementReadingAbandoned);
  }
  if (!run.answer) return refused;
  StatementRead read = ParseHandBack(*run.answer);
  // Nothing found at all: the library did not see a statement in it.
  if (read.ok && read.statement.lines.empty() && !read.statement.closingBalance) return refused;
  return read;
}

}  // namespace cw
