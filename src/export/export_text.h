// What an export hands on: its text in pieces, in order, and its notes.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// Takes the export's UTF-8 text piece by piece.
using ExportSink = std::function<void(std::string_view text)>;
// One line each, in code page 437: what the text could not say (an entry left out or posted
// apart).
using ExportNotes = std::vector<std::string>;

// The text built record by record and handed on in pieces of some tens of kilobytes, so
// that an export of any size holds little of it at once.
class ExportText {
 public:
  explicit ExportText(const ExportSink& sink) : sink_(sink) { text_.reserve(2 * kPieceBytes); }
  std::string& text() { return text_; }
  // After each record: a piece that has grown large enough goes.
  void EndRecord() {
    if (text_.size() >= kPieceBytes) Flush();
  }
  void Flush() {
    if (!text_.empty()) sink_(text_);
    text_.clear();
  }

 private:
  static constexpr std::size_t kPieceBytes = 32 * 1024;
  const ExportSink& sink_;
  std::string text_;
};

}  // namespace cw
