// Values read from the program's text files: each ends at a comma or a line end, leading
// blanks are skipped. A number ends at its first blank and the rest of its value is ignored;
// a text runs to the comma or the line end.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace cw {

class ValueReader {
 public:
  explicit ValueReader(std::string text);

  bool AtEnd() const;
  // Throw DeviceError: End Of File past the last value, Type Mismatch for a number that is
  // not one. A failed read leaves the position where it was.
  double NextNumber();
  double PeekNumber() const;  // the same without moving on
  std::string NextText();
  // Steps over the next value (after a read that failed).
  void SkipValue();

 private:
  std::size_t ValueEnd() const;  // the comma or line end closing the value at pos_
  void MoveAfter(std::size_t end);
  void RequireValue() const;

  std::string text_;
  std::size_t pos_ = 0;
};

// A number as the files write it: optional sign, digits, optional point and decimals, an
// optional exponent after E or D. False when the text is not exactly that.
bool ParseFileNumber(std::string_view text, double& value);

}  // namespace cw
