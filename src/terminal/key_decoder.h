// Turns the bytes a terminal sends into keys: escape sequences by their grammar (whatever
// TERM says), characters from UTF-8 or single bytes into CP437. Needs no tty.
#pragma once
#include <vector>

#include "console/keys.h"

namespace cw {

class ByteReader {
 public:
  static constexpr int kNoByte = -1;
  virtual ~ByteReader() = default;
  // One byte (0-255), or kNoByte when none came within timeoutMs; a negative timeout waits.
  virtual int ReadByte(int timeoutMs) = 0;
};

// How the terminal's bytes above 127 are read: as UTF-8 (an invalid sequence dropped), each
// as one ISO 8859-1 character, or as UTF-8 where they are valid UTF-8 and ISO 8859-1
// otherwise (the C locale, whose terminal may send either).
enum class KeyCharset { Utf8, Latin1, Utf8OrLatin1 };

class KeyDecoder {
 public:
  // escDelayMs: how long after Esc (or a UTF-8 lead byte) the rest of a sequence may take.
  KeyDecoder(ByteReader& bytes, KeyCharset charset, int escDelayMs);

  Key Next();             // waits for a key
  void DiscardWaiting();  // drops the keys whose bytes have already arrived

 private:
  static constexpr int kNothing = -1;

  int Byte(int timeoutMs);
  void PushBack(int byte);
  // The key that starts with the byte, or code kNothing for bytes that make none.
  Key Decode(int first);
  Key AfterEscape();
  Key ControlSequence();
  Key SingleShift();
  void ControlString();
  Key Character(char32_t ch) const;
  int HighCharacter(int lead);
  int Utf8(int lead);

  ByteReader& bytes_;
  KeyCharset charset_;
  int escDelayMs_;
  std::vector<int> pushedBack_;  // bytes to read again, the next one last
};

}  // namespace cw
