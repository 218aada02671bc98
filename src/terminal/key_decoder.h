// Turns the bytes a terminal sends into keys: escape sequences by their grammar (whatever
// TERM says), characters from UTF-8 or single bytes into CP437. Needs no tty.
#pragma once
#include "console/keys.h"

namespace cw {

class ByteReader {
 public:
  static constexpr int kNoByte = -1;
  virtual ~ByteReader() = default;
  // One byte (0-255), or kNoByte when none came within timeoutMs; a negative timeout waits.
  virtual int ReadByte(int timeoutMs) = 0;
};

class KeyDecoder {
 public:
  // utf8: the terminal sends UTF-8; otherwise each byte is one ISO 8859-1 character.
  // escDelayMs: how long after Esc the rest of a sequence may take.
  KeyDecoder(ByteReader& bytes, bool utf8, int escDelayMs);

  Key Next();             // waits for a key
  void DiscardWaiting();  // drops the keys whose bytes have already arrived

 private:
  static constexpr int kNothing = -1;

  int Byte(int timeoutMs);
  void PushBack(int byte) { pushedBack_ = byte; }
  // The key that starts with the byte, or code kNothing for bytes that make none.
  Key Decode(int first);
  Key AfterEscape();
  Key ControlSequence();
  Key SingleShift();
  void ControlString();
  Key Character(char32_t ch) const;
  int Utf8(int lead);

  ByteReader& bytes_;
  bool utf8_;
  int escDelayMs_;
  int pushedBack_ = ByteReader::kNoByte;
};

}  // namespace cw
