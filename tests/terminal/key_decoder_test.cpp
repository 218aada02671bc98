/*
 * Feeds scripted bytes to KeyDecoder and compares the keys that come out, without a terminal or a
 * real clock. A case's text becomes a queue in FedBytes, Decoded calls the decoder until that
 * queue is empty, and ExpectDecoded compares the keys as text. It adds two plain letters to each
 * case, so a decoder that swallows too much or too little is caught. Escape sequences are run in
 * all three charsets, while characters have a table for each charset. The last two tests cover
 * dropping keys that have arrived and recovering after random bytes.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace cw {
namespace {

constexpr char kPause = '\x01';  // in a case's text: the Esc delay passes here ("\x01" is Ctrl+A)
// Outside 0 to 255, so it cannot be mistaken for a byte once the bytes are queued as unsigned
// values.
constexpr int kPauseMark = -2;

// Bytes as a terminal sends them; a pause makes a timed read come back empty.
class FedBytes : public ByteReader {
 public:
  explicit FedBytes(std::string_view text) {
    // The cast matters: where char is signed, '\xfe' would be queued as -2, the pause mark itself,
    // instead of 254.
    for (char c : text) bytes_.push_back(c == kPause ? kPauseMark : static_cast<unsigned char>(c));
  }
  bool Empty() const { return bytes_.empty(); }
  // A negative timeout means wait for as long as it takes. A timed read uses up one pause and
  // comes back empty, while an untimed read skips the pauses before the next byte. With "\x1b\x01"
  // and then 'a', an untimed read gives the Esc byte, a timed one gives kNoByte, and the next
  // untimed one gives 'a'.
  int ReadByte(int timeoutMs) override {
    while (!bytes_.empty() && bytes_.front() == kPauseMark) {
      bytes_.pop_front();
      if (timeoutMs >= 0) return kNoByte;
    }
    if (bytes_.empty()) {
      if (timeoutMs >= 0) return kNoByte;
      // A real terminal would block here for ever. Throwing turns a decoder that waits for too
      // much into a failed test instead of a hung one.
      throw std::runtime_error("waited for a byte that never comes");
    }
    int byte = bytes_.front();
    bytes_.pop_front();
    return byte;
  }

 private:
  std::deque<int> bytes_;
};

Key X(int code) { return Key{code, true}; }
Key C(int code) { return Key{code, false}; }
// Expected once for a whole sequence that is consumed but stands for no key in use. An empty key
// list in a case means something else: those bytes give no key at all.
const Key kIgnored = X(KeyCode::OtherExtended);

constexpr KeyCharset kUtf8 = KeyCharset::Utf8, kLatin1 = KeyCharset::Latin1,
                     kEither = KeyCharset::Utf8OrLatin1;

// The queue must end in bytes that complete a key, otherwise the last Next() waits on an empty
// queue and throws. The delay of 25 is never measured, since FedBytes only looks at whether a
// timeout is negative.
std::vector<Key> Decoded(std::string_view text, KeyCharset charset) {
  FedBytes bytes(text);
  KeyDecoder decoder(bytes, charset, 25);
  std::vector<Key> keys;
  while (!bytes.Empty()) keys.push_back(decoder.Next());
  return keys;
}

// The prefix keeps an extended key apart from a character with the same code; 'a' shows as "c97".
// Text also makes a failed comparison readable.
std::string Shown(const std::vector<Key>& keys) {
  std::string text;
  for (Key k : keys) text += (k.extended ? "x" : "c") + std::to_string(k.code) + " ";
  return text;
}

struct DecodeCase {
  const char* what;
  // A std::string rather than a literal pointer, so that a case can hold a NUL byte.
  std::string bytes;
  std::vector<Key> keys;  // before the "ab" every case ends with
};

// The added letters prove that the decoder stops at the right byte. For the case "\xc3" the fed
// text is "\xc3" "ab": the 'a' cannot continue the character, and it must still arrive as a key of
// its own.
void ExpectDecoded(const DecodeCase& c, KeyCharset charset) {
  std::vector<Key> want = c.keys;
  want.push_back(C('a'));
  want.push_back(C('b'));
  EXPECT_EQ(Shown(Decoded(c.bytes + "ab", charset)), Shown(want))
      << c.what << " in charset " << static_cast<int>(charset);
}

// The forms xterm, rxvt, the linux console, screen and tmux send, whatever TERM says.
const DecodeCase kSequences[] = {
    {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D",
     {X(KeyCode::Up), X(KeyCode::Down), X(KeyCode::Right), X(KeyCode::Left)}},
    {"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD",
     {X(KeyCode::Up), X(KeyCode::Down), X(KeyCode::Right), X(KeyCode::Left)}},
    {"Home", "\x1b[H\x1bOH\x1b[1~\x1b[7~", std::vector<Key>(4, X(KeyCode::Home))},
    {"End", "\x1b[F\x1bOF\x1b[4~\x1b[8~", std::vector<Key>(4, X(KeyCode::End))},
    {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
     {X(KeyCode::Ins), X(KeyCode::Del), X(KeyCode::PgUp), X(KeyCode::PgDn)}},
    {"F1", "\x1bOP\x1b[11~\x1b[[A\x1b[P", std::vector<Key>(4, X(KeyCode::F1))},
    {"F2", "\x1bOQ\x1b[12~\x1b[[B", std::vector<Key>(3, X(KeyCode::F2))},
    {"F9 F10", "\x1b[20~\x1b[21~", {X(KeyCode::F9), X(KeyCode::F10)}},
    // xterm sends F3 and F4 by SS3 and F5 on as CSI 15~...; rxvt F1-F4 as CSI 11~-14~; the
    // linux console F1-F5 as CSI [A-[E
    {"F3 to F12 in xterm", "\x1bOR\x1bOS\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[23~\x1b[24~",
     {X(KeyCode::F3), X(KeyCode::F4), X(KeyCode::F5), X(KeyCode::F6), X(KeyCode::F7),
      X(KeyCode::F8), X(KeyCode::F11), X(KeyCode::F12)}},
    {"F3 to F5 in rxvt", "\x1b[13~\x1b[14~\x1b[15~",
     {X(KeyCode::F3), X(KeyCode::F4), X(KeyCode::F5)}},
    {"F3 to F5 on the linux console", "\x1b[[C\x1b[[D\x1b[[E",
     {X(KeyCode::F3), X(KeyCode::F4), X(KeyCode::F5)}},
    {"F13 and on", "\x1b[25~\x1b[26~", {kIgnored, kIgnored}},
    {"modified keys", "\x1b[1;5A\x1b[3;2~\x1b[2$\x1b[5^\x1bO2P\x1b[1;3H",
     std::vector<Key>(6, kIgnored)},
    {"unknown sequences", "\x1b[200~\x1b[?1;2c\x1b[Z\x1b[ q\x1b[99~\x1b[<0;3;4M",
     std::vector<Key>(6, kIgnored)},
    {"answers to queries", "\x1b]11;rgb:0000/0000/0000\x07\x1b]10;rgb:ffff/ffff/ffff\x1b\\"
     "\x1bP1+r636f6c73=3830\x1b\\\x1b_x\x01",
     {kIgnored, kIgnored, kIgnored, kIgnored}},
    {"mouse reports", "\x1b[M !!\x1b[M#\x7f\x7f\x1b[<0;10;5M\x1b[<0;10;5m\x1b[32;10;5M",
     std::vector<Key>(5, kIgnored)},
    {"a long sequence", "\x1b[" + std::string(200, '9') + "~", {kIgnored}},
    {"keypad", "\x1bOM\x1bOq\x1bOn", {C(KeyCode::Enter), C('1'), C('.')}},
    {"Alt with a letter", "\x1bx\x1b" "a", {kIgnored, kIgnored}},
    {"Alt with an arrow or Esc", "\x1b\x1b[A\x1b\x1b", {kIgnored, kIgnored}},
    {"lone Esc", "\x1b\x01", {C(KeyCode::Esc)}},
    {"two Escs apart", "\x1b\x01\x1b\x01", {C(KeyCode::Esc), C(KeyCode::Esc)}},
    {"Alt+[ and Alt+O", "\x1b[\x01\x1bO\x01", {kIgnored, kIgnored}},
    {"a sequence cut short", "\x1b[12\x01", {}},
    {"a sequence broken by Enter", "\x1b[12\r", {C(KeyCode::Enter)}},
    {"control keys", "\x7f\x08\t\r\n\x07,\"",
     {C(KeyCode::Backspace), C(KeyCode::Backspace), C(KeyCode::Tab), C(KeyCode::Enter),
      C(KeyCode::Enter), C(7), C(','), C('"')}},
    {"a NUL is nothing", std::string(1, '\0'), {}},
};

// Each function key its own code, above every character (134 is "å").
TEST(KeyDecoder, FunctionKeysHaveCodesOfTheirOwn) {
  std::vector<int> codes = {KeyCode::F3, KeyCode::F4, KeyCode::F5,  KeyCode::F6,
                            KeyCode::F7, KeyCode::F8, KeyCode::F11, KeyCode::F12};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // Above 255 no code can equal a character's byte, even where the extended flag is not looked
    // at.
    EXPECT_GT(codes[i], 255) << i;
    for (int other : {KeyCode::F1, KeyCode::F2, KeyCode::F9, KeyCode::F10, KeyCode::Home,
                      KeyCode::End, KeyCode::Del, KeyCode::Ins, KeyCode::PgUp, KeyCode::PgDn})
      EXPECT_NE(codes[i], other) << i;
    // Comparing only with earlier entries checks each pair once.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(codes[i], codes[j]) << i << " " << j;
  }
}

// Unfinished sequences end in different ways: "\x1b[" and a pause is taken as Alt+[ and ignored as
// one key, "\x1b[12" and a pause gives nothing, and "\x1b[12\r" drops the sequence but keeps the
// Enter.
TEST(KeyDecoder, EscapeSequencesInEveryLocale) {
  for (const DecodeCase& c : kSequences)
    for (KeyCharset charset : {kUtf8, kLatin1, kEither}) ExpectDecoded(c, charset);
}

// Expected codes are code page 437 bytes, so é arrives as 0xC3 0xA9 and comes out as 0x82.
// Characters the code page lacks and malformed bytes give no key, not a substitute. The smiley
// U+263A is the glyph of code 1, and passing that on would look like Ctrl+A.
TEST(KeyDecoder, Utf8CharactersBecomeCodePageBytes) {
  const DecodeCase cases[] = {
      {"accented letters", "\xc3\xa9\xc3\xa2\xc3\xa0\xc3\x84\xc3\x85\xc3\x89\xc3\xa6\xc3\x86\xc3\xb4",
       {C(0x82), C(0x83), C(0x85), C(0x8E), C(0x8F), C(0x90), C(0x91), C(0x92), C(0x93)}},
      {"pound", "\xc2\xa3", {C(0x9C)}},
      {"sharp s and a box line", "\xc3\x9f\xe2\x94\x80", {C(0xE1), C(0xC4)}},
      {"not in the code page", "\xe2\x82\xac\xf0\x9f\x98\x80", {}},
      {"a glyph of a control code", "\xe2\x98\xba", {}},
      {"Alt with a letter", "\x1b\xc3\xa9", {kIgnored}},
      {"the single byte 0xA3", "\xa3", {}},
      {"a lead byte alone", "\xc3\x01", {}},
      {"a lead byte before a letter", "\xc3", {}},
      {"bytes never in UTF-8", "\xff\xfe\xc0\xaf\xf5\x80", {}},
      {"a surrogate", "\xed\xa0\x80", {}},
      {"an overlong form", "\xe0\x80\xaf", {}},
  };
  for (const DecodeCase& c : cases) ExpectDecoded(c, kUtf8);
}

// No byte waits for a continuation here, so 0xC3 0xA9 is two separate characters. Bytes 0x9B and
// 0x8F act as the one-byte forms of "\x1b[" and "\x1bO".
TEST(KeyDecoder, SingleByteLocaleTakesBytesOneByOne) {
  const DecodeCase cases[] = {
      {"pound", "\xa3", {C(0x9C)}},
      {"accented letters", "\xe9\xe2\xc4", {C(0x82), C(0x83), C(0x8E)}},
      {"UTF-8 bytes", "\xc3\xa9", {}},  // "Ã" and "©": code page 437 has neither
      {"8-bit CSI and SS3", "\x9b" "A\x8fP", {X(KeyCode::Up), X(KeyCode::F1)}},
      {"bytes without a character", "\x80\x81\xff", {C(0x98)}},  // only 0xFF has one: ÿ
  };
  for (const DecodeCase& c : cases) ExpectDecoded(c, kLatin1);
}

// The C locale's terminal may be tmux (UTF-8) or an xterm started with LANG=C (ISO 8859-1).
TEST(KeyDecoder, CLocaleTakesUtf8WhereItIsValidAndIso8859Dash1Otherwise) {
  // A sequence that turns out not to be UTF-8 has to be taken again byte by byte. In "\xe9\xa3"
  // followed by 'a', 0xE9 opens a three-byte form and 0xA3 could continue it, but 'a' breaks it,
  // so the keys are 0x82, 0x9C and then 'a'.
  const DecodeCase cases[] = {
      {"UTF-8 letters", "\xc3\xa9\xc3\x89\xc2\xa3", {C(0x82), C(0x90), C(0x9C)}},
      {"ISO 8859-1 letters", "Cr\xe8me br\xfbl\xe9" "e \xa3" "2",
       {C('C'), C('r'), C(0x8A), C('m'), C('e'), C(' '), C('b'), C('r'), C(0x96), C('l'),
        C(0x82), C('e'), C(' '), C(0x9C), C('2')}},
      {"a letter alone, the delay passing", "\xe9\x01", {C(0x82)}},
      {"a letter before a byte that could follow it", "\xe9\xa3", {C(0x82), C(0x9C)}},
      {"an ISO 8859-1 letter, then a UTF-8 one", "\xe9\xc3\xa9", {C(0x82), C(0x82)}},
      {"a letter before an arrow", "\xf1\x1b[A", {C(0xA4), X(KeyCode::Up)}},
      {"valid UTF-8 outside the code page", "\xe2\x82\xac", {}},  // the euro, not "â" and two
      {"an overlong form", "\xe0\x80\xaf", {C(0x85)}},  // "à", then two bytes of no character
      {"a lead byte alone", "\xc3\x01", {}},  // "Ã": code page 437 has none
      {"no 8-bit CSI or SS3", "\x9b" "A\x8fP", {C('A'), C('P')}},
      {"a letter before a byte that could be CSI", "\xed\x9b\x01", {C(0xA1)}},
      {"Alt with a letter", "\x1b\xe9\x1b\xc3\xa9", {kIgnored, kIgnored}},
  };
  for (const DecodeCase& c : cases) ExpectDecoded(c, kEither);
}

TEST(KeyDecoder, DiscardDropsWholeKeysThatHaveArrived) {
  // After the arrow, the letters, PgDn and the unfinished "\x1b[" count as arrived. The first
  // pause ends that unfinished sequence and the second leaves nothing waiting, so 'x' is typed
  // later and must survive.
  FedBytes bytes("\x1b[Aab\x1b[6~\x1b[\x01\x01x");
  KeyDecoder decoder(bytes, kUtf8, 25);
  EXPECT_EQ(Shown({decoder.Next()}), Shown({X(KeyCode::Up)}));
  decoder.DiscardWaiting();
  EXPECT_EQ(Shown({decoder.Next()}), Shown({C('x')}));
}

// After any bytes at all and a pause, the next letters arrive as letters.
TEST(KeyDecoder, NoBytesStallTheReader) {
  // The fixed seed repeats the same junk from run to run, so a failure can be reproduced.
  std::mt19937 random(12);
  std::uniform_int_distribution<int> byte(0, 255), length(1, 24);
  const char kBiased[] = "\x1b[O;0123456789~\xc3\xe2\x80\xbf";
  for (KeyCharset charset : {kUtf8, kLatin1, kEither}) {
    for (int round = 0; round < 3000; ++round) {
      std::string junk;
      for (int n = length(random); n > 0; --n) {
        int b = byte(random);
        // Draws below 128 pick from bytes that start or prolong sequences, which plain random
        // bytes would seldom do; the others stay as raw high bytes. The divisor leaves out the
        // closing NUL: of 19 usable bytes, a draw of 100 takes index 5, the '1'.
        junk += b < 128 ? kBiased[b % (sizeof kBiased - 1)] : static_cast<char>(b);
      }
      std::string fed;
      for (char c : junk) fed += c == kPause ? '\x02' : c;
      // The pause closes whatever the junk left open, so the two letters must start afresh.
      std::vector<Key> keys = Decoded(fed + kPause + "ab", charset);
      // Must hold before the last two keys are taken, as end() - 2 needs at least two elements.
      ASSERT_GE(keys.size(), 2u);
      EXPECT_EQ(Shown({keys.end() - 2, keys.end()}), Shown({C('a'), C('b')}))
          << static_cast<int>(charset) << " after " << ::testing::PrintToString(junk);
    }
  }
}

}  // namespace
}  // namespace cw
