// The terminal's key decoder on hostile bytes: it must always come back with a key the
// program knows, and never read past what arrived.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "terminal/key_decoder.h"

namespace {

struct InputEnded {};

// The first byte picks the charset; 0xFE in the rest stands for the Esc delay passing.
class FuzzBytes : public cw::ByteReader {
 public:
  FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int ReadByte(int timeoutMs) override {
    while (at_ < size_) {
      std::uint8_t byte = data_[at_++];
      if (byte != 0xFE) return byte;
      if (timeoutMs >= 0) return kNoByte;
    }
    if (timeoutMs >= 0) return kNoByte;
    throw InputEnded{};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

bool Known(cw::Key key) {
  if (!key.extended) return key.code >= 1 && key.code <= 255;
  using namespace cw::KeyCode;
  for (int code : {Left, Right, Up, Down, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Home,
                   End, Del, Ins, PgUp, PgDn, OtherExtended})
    if (key.code == code) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  FuzzBytes bytes(data + 1, size - 1);
  constexpr cw::KeyCharset kCharsets[] = {cw::KeyCharset::Latin1, cw::KeyCharset::Utf8,
                                          cw::KeyCharset::Utf8OrLatin1};
  cw::KeyDecoder decoder(bytes, kCharsets[data[0] % 3], 25);
  try {
    for (int n = 0;; ++n) {
      if (!Known(decoder.Next())) std::abort();
      if (n % 7 == 3) decoder.DiscardWaiting();
    }
  } catch (const InputEnded&) {
  }
  return 0;
}
