#include "terminal/key_decoder.h"

#include <string>
#include <vector>

#include "text/charsets.h"

namespace cw {
namespace {

constexpr int kEsc = 0x1B;
constexpr int kDel = 0x7F;
constexpr int kCsi8Bit = 0x9B, kSs38Bit = 0x8F;
// Parameter bytes kept of a sequence; the rest are read and dropped.
constexpr std::size_t kMaxParameters = 32;

Key Extended(int code) { return Key{code, true}; }
Key Ignored() { return Extended(KeyCode::OtherExtended); }

// F1 to F12, each with a code of its own.
Key FunctionKey(int n) {
  static constexpr int kCodes[] = {KeyCode::F1, KeyCode::F2,  KeyCode::F3,  KeyCode::F4,
                                   KeyCode::F5, KeyCode::F6,  KeyCode::F7,  KeyCode::F8,
                                   KeyCode::F9, KeyCode::F10, KeyCode::F11, KeyCode::F12};
  if (n < 1 || n > 12) return Ignored();
  return Extended(kCodes[n - 1]);
}

// The keys whose sequences end in a letter (CSI or SS3): arrows, Home, End, F1-F4.
Key LetterKey(int final) {
  switch (final) {
    case 'A': return Extended(KeyCode::Up);
    case 'B': return Extended(KeyCode::Down);
    case 'C': return Extended(KeyCode::Right);
    case 'D': return Extended(KeyCode::Left);
    case 'H': return Extended(KeyCode::Home);
    case 'F': return Extended(KeyCode::End);
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final - 'P' + 1);
    default: return Ignored();
  }
}

// CSI n ~ in the xterm, VT220, linux console, rxvt, screen and tmux numbering.
Key TildeKey(int n) {
  switch (n) {
    case 1: case 7: return Extended(KeyCode::Home);
    case 2: return Extended(KeyCode::Ins);
    case 3: return Extended(KeyCode::Del);
    case 4: case 8: return Extended(KeyCode::End);
    case 5: return Extended(KeyCode::PgUp);
    case 6: return Extended(KeyCode::PgDn);
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(n - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(n - 11);
    case 23: case 24: return FunctionKey(n - 12);
    default: return Ignored();
  }
}

// The numbers of "1;5" ("" for an empty one); a private marker ("<", "?") makes none.
bool Numbers(const std::string& parameters, std::vector<std::string>& numbers) {
  numbers.assign(1, "");
  for (char c : parameters) {
    if (c == ';')
      numbers.emplace_back();
    else if (c >= '0' && c <= '9')
      numbers.back() += c;
    else
      return false;
  }
  return true;
}

// A complete CSI sequence. Any modifier (Shift, Ctrl, Alt) makes it a key the program ignores.
Key CsiKey(const std::string& parameters, bool intermediates, int final) {
  std::vector<std::string> n;
  if (intermediates || !Numbers(parameters, n)) return Ignored();
  bool modified = n.size() > 2 || (n.size() == 2 && !n[1].empty() && n[1] != "1");
  if (modified) return Ignored();
  if (final == '~') return n[0].empty() || n[0].size() > 3 ? Ignored() : TildeKey(std::stoi(n[0]));
  if (!n[0].empty() && n[0] != "1") return Ignored();
  return LetterKey(final);
}

// SS3 keys: the application-mode arrows, Home, End, F1-F4 and the numeric keypad.
Key Ss3Key(int final) {
  static constexpr char kKeypad[] = "*+,-./0123456789";  // j to y
  if (final >= 'j' && final <= 'y') return Key{kKeypad[final - 'j'], false};
  if (final == 'M') return Key{KeyCode::Enter, false};
  if (final == 'X') return Key{'=', false};
  return LetterKey(final);
}

bool IsParameter(int b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediate(int b) { return b >= 0x20 && b <= 0x2F && b != '$'; }
// rxvt ends its Shift forms with "$".
bool IsFinal(int b) { return (b >= 0x40 && b <= 0x7E) || b == '$'; }

}  // namespace

KeyDecoder::KeyDecoder(ByteReader& bytes, KeyCharset charset, int escDelayMs)
    : bytes_(bytes), charset_(charset), escDelayMs_(escDelayMs) {}

int KeyDecoder::Byte(int timeoutMs) {
  if (pushedBack_.empty()) return bytes_.ReadByte(timeoutMs);
  int byte = pushedBack_.back();
  pushedBack_.pop_back();
  return byte;
}

void KeyDecoder::PushBack(int byte) {
  if (byte != ByteReader::kNoByte) pushedBack_.push_back(byte);
}

Key KeyDecoder::Next() {
  for (;;) {
    Key key = Decode(Byte(-1));
    if (key.code != kNothing) return key;
  }
}

void KeyDecoder::DiscardWaiting() {
  for (int byte = Byte(0); byte != ByteReader::kNoByte; byte = Byte(0)) Decode(byte);
}

Key KeyDecoder::Decode(int first) {
  switch (first) {
    case ByteReader::kNoByte: case 0: return Key{kNothing, false};
    case kEsc: return AfterEscape();
    case kDel: return Key{KeyCode::Backspace, false};
    case '\n': return Key{KeyCode::Enter, false};
    default: break;
  }
  if (first < 0x80) return Key{first, false};
  // Where UTF-8 may come these bytes continue a character, and read again after a broken
  // one they must not start a sequence.
  if (charset_ == KeyCharset::Latin1 && first == kCsi8Bit) return ControlSequence();
  if (charset_ == KeyCharset::Latin1 && first == kSs38Bit) return SingleShift();
  int ch = HighCharacter(first);
  return ch < 0 ? Key{kNothing, false} : Character(static_cast<char32_t>(ch));
}

// A lone Esc, a CSI or SS3 sequence, or Alt with a key (Esc before it).
Key KeyDecoder::AfterEscape() {
  int next = Byte(escDelayMs_);
  if (next == ByteReader::kNoByte) return Key{KeyCode::Esc, false};
  if (next == '[') return ControlSequence();
  if (next == 'O') return SingleShift();
  if (next == kEsc) {
    // Alt with a key that itself starts with Esc: read that key's sequence, one level deep.
    int after = Byte(escDelayMs_);
    if (after == '[') ControlSequence();
    else if (after == 'O') SingleShift();
    else if (after != ByteReader::kNoByte) PushBack(after);
    return Ignored();
  }
  if (next == ']' || next == 'P' || next == '_' || next == '^' || next == 'X') {
    ControlString();
    return Ignored();
  }
  if (next >= 0x80) HighCharacter(next);
  return Ignored();
}

// A terminal's late answer to another program's query (a colour, a capability) comes as a
// string ended by BEL or Esc \; its text must not arrive as typed characters.
void KeyDecoder::ControlString() {
  constexpr int kBel = 0x07;
  constexpr int kLongest = 4096;
  for (int n = 0; n < kLongest; ++n) {
    int b = Byte(escDelayMs_);
    if (b == ByteReader::kNoByte || b == kBel) return;
    if (b == kEsc) {
      int after = Byte(escDelayMs_);
      if (after != '\\' && after != ByteReader::kNoByte) PushBack(after);
      return;
    }
  }
}

Key KeyDecoder::ControlSequence() {
  int b = Byte(escDelayMs_);
  if (b == ByteReader::kNoByte) return Ignored();  // Alt+[
  if (b == '[') {  // the linux console's F1 to F5
    int f = Byte(escDelayMs_);
    if (f >= 'A' && f <= 'E') return FunctionKey(f - 'A' + 1);
    if (IsFinal(f)) return Ignored();
    PushBack(f);
    return Key{kNothing, false};
  }
  std::string parameters;
  for (; IsParameter(b); b = Byte(escDelayMs_))
    if (parameters.size() < kMaxParameters) parameters += static_cast<char>(b);
  bool intermediates = false;
  for (; IsIntermediate(b); b = Byte(escDelayMs_)) intermediates = true;
  if (b == 'M' && parameters.empty() && !intermediates) {
    // A mouse report (a terminal left reporting by another program): its button and
    // position follow as three bytes that must not arrive as typed characters.
    for (int i = 0; i < 3; ++i) Byte(escDelayMs_);
    return Ignored();
  }
  if (IsFinal(b)) return CsiKey(parameters, intermediates, b);
  PushBack(b);  // cut short: the sequence is dropped, the byte may be a key of its own
  return Key{kNothing, false};
}

Key KeyDecoder::SingleShift() {
  int b = Byte(escDelayMs_);
  if (b == ByteReader::kNoByte) return Ignored();  // Alt+O
  bool modified = false;
  for (; IsParameter(b); b = Byte(escDelayMs_)) modified = true;
  if (b >= 0x40 && b <= 0x7E) return modified ? Ignored() : Ss3Key(b);
  PushBack(b);
  return Key{kNothing, false};
}

// Only characters code page 437 holds; its control-code glyphs are never typed ones.
Key KeyDecoder::Character(char32_t ch) const {
  int code = UnicodeToCp437(ch);
  if (ch < 0x80 || code < 0x80) return Key{kNothing, false};
  return Key{code, false};
}

// The code point of the character a byte above 127 starts, or -1 when it starts none.
int KeyDecoder::HighCharacter(int lead) {
  if (charset_ == KeyCharset::Latin1) return lead;  // ISO 8859-1 bytes are their own code points
  return Utf8(lead);
}

// The code point of a UTF-8 character after its lead byte. When the bytes are not one: -1,
// the byte that broke them read again; or, where ISO 8859-1 may come too, the lead byte as
// a character of its own and every byte after it read again.
int KeyDecoder::Utf8(int lead) {
  bool orLatin1 = charset_ == KeyCharset::Utf8OrLatin1;
  int more = Utf8Continuations(static_cast<std::uint8_t>(lead));
  if (more <= 0) return orLatin1 ? lead : -1;
  std::string bytes(1, static_cast<char>(lead));
  auto notUtf8 = [&](int count) {
    if (!orLatin1) return -1;
    for (; count > 0; --count) PushBack(static_cast<std::uint8_t>(bytes[count]));
    return lead;
  };
  for (int i = 0; i < more; ++i) {
    int b = Byte(escDelayMs_);
    if (!IsUtf8Continuation(b)) {
      PushBack(b);
      return notUtf8(i);
    }
    bytes += static_cast<char>(b);
  }
  Utf8Char decoded = DecodeUtf8At(bytes, 0);
  return decoded.valid ? static_cast<int>(decoded.ch) : notUtf8(more);
}

}  // namespace cw
