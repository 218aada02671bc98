// The OFX library given a statement in parts reads it as it reads the whole (the oracle):
// statements made from the fuzzer's bytes (SGML or XML, either charset, transactions whose
// texts and layout are the input's, now and then bytes of its own put in between them), or
// the input itself as a statement, read in parts of one to three transactions.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "statement_readers/statement_reader.h"

namespace {

// One goes before each transaction and one before the list's end tag; the empty one leaves two
// tags touching, with no line end between them.
const char* const kBreaks[] = {"\n", "\r\n", "", " \n\t", "\n\n"};
// The zones move the day: 20:00 on the 4th at -8 is 04:00 on the 5th in UTC, and 01:30 on the 5th
// at +10 is 15:30 on the 4th.
const char* const kDays[] = {"20261203", "20261204200000[-8:PST]", "20261205013000.000[+10:AEST]",
                             "19800101"};
// C9 alone is a letter in code page 1252 but not a whole character in UTF-8, where C3 A9 is one.
const char* const kPieces[] = {"&#233;", "&#x20AC;", "&#38;",    "&amp;",
                               "&lt;",   "\xC9",     "\xC3\xA9", " "};

// A name: mostly plain text (the input's bytes made printable, and a piece that the charsets
// or the references give), now and then the input's bytes as they are.
std::string Text(FuzzedDataProvider& in, std::size_t longest) {
  std::string text = "N" + in.ConsumeRandomLengthString(longest);
  if (in.ConsumeIntegralInRange(0, 63) == 0) return text;
  // The low four bits pick a letter from a to p: a less-than sign, 3C, gives 12 and so m.
  for (char& ch : text)
    if (ch == '<' || ch == '>' || ch == '&' || ch < 0x20 || ch > 0x7E)
      ch = static_cast<char>('a' + (ch & 15));
  // Put in after the clean-up, which would turn its ampersand or high bytes into letters.
  if (in.ConsumeBool()) text.insert(text.size() / 2, in.PickValueInArray(kPieces));
  return text;
}

// One draw in 128 is a digit short, and so is each one after the input runs out, as a used-up
// provider gives the lowest value of a range.
std::string Day(FuzzedDataProvider& in) {
  return in.ConsumeIntegralInRange(0, 127) == 0 ? "2026120" : in.PickValueInArray(kDays);
}

// An SGML value ends at the next tag, so its end tag is left out; XML needs it.
std::string Element(bool xml, const std::string& tag, const std::string& value) {
  return "<" + tag + ">" + value + (xml ? "</" + tag + ">" : "");
}

std::string Transaction(FuzzedDataProvider& in, bool xml, int n) {
  std::string out = "<STMTTRN>" + Element(xml, "TRNTYPE", "OTHER");
  out += Element(xml, "DTPOSTED", Day(in));
  if (in.ConsumeBool()) out += Element(xml, "DTUSER", Day(in));
  out += Element(xml, "TRNAMT", std::to_string(in.ConsumeIntegralInRange(-99999, 99999)) + ".25");
  // n is the place in the list, so made transactions do not share an id.
  out += Element(xml, "FITID", "F" + std::to_string(n));
  out += Element(xml, "NAME", Text(in, 40));
  if (in.ConsumeBool()) out += Element(xml, "MEMO", Text(in, 20));
  return out + "</STMTTRN>";
}

// Short input still makes a whole statement: with nothing left to draw, it is SGML in USASCII for
// a bank account, with two transactions and no balance.
std::string Statement(FuzzedDataProvider& in) {
  bool xml = in.ConsumeBool();
  std::string out = xml ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" "
                          "VERSION=\"211\"?>\n<OFX>"
                        : std::string("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nENCODING:") +
                              (in.ConsumeBool() ? "UTF-8" : "USASCII") + "\nCHARSET:1252\n\n<OFX>";
  std::string status =
      "<STATUS>" + Element(xml, "CODE", "0") + Element(xml, "SEVERITY", "INFO") + "</STATUS>";
  out += "<SIGNONMSGSRSV1><SONRS>" + status + Element(xml, "DTSERVER", "20261222") +
         Element(xml, "LANGUAGE", "ENG") + "</SONRS></SIGNONMSGSRSV1>\n";
  std::string response = Element(xml, "TRNUID", "1") + status;
  bool card = in.ConsumeBool();
  out += card
             ? "<CREDITCARDMSGSRSV1><CCSTMTTRNRS>" + response + "<CCSTMTRS>" +
                   Element(xml, "CURDEF", "GBP") + "<CCACCTFROM>" + Element(xml, "ACCTID", "1") +
                   "</CCACCTFROM>"
             : "<BANKMSGSRSV1><STMTTRNRS>" + response + "<STMTRS>" + Element(xml, "CURDEF", "GBP") +
                   "<BANKACCTFROM>" + Element(xml, "BANKID", "1") + Element(xml, "ACCTID", "1") +
                   Element(xml, "ACCTTYPE", "CHECKING") + "</BANKACCTFROM>";
  out += "<BANKTRANLIST>" + Element(xml, "DTSTART", "20261201") + Element(xml, "DTEND", "20261222");
  int count = in.ConsumeIntegralInRange(2, 12);
  for (int n = 0; n < count; ++n) {
    out += in.PickValueInArray(kBreaks);
    if (in.ConsumeIntegralInRange(0, 63) == 0) out += in.ConsumeRandomLengthString(8);
    out += Transaction(in, xml, n);
  }
  out += std::string(in.PickValueInArray(kBreaks)) + "</BANKTRANLIST>";
  // Left out one time in eight, so a missing closing balance is compared too.
  if (in.ConsumeIntegralInRange(0, 7))
    out += "<LEDGERBAL>" + Element(xml, "BALAMT", std::to_string(in.ConsumeIntegral<int16_t>())) +
           Element(xml, "DTASOF", "20261222") + "</LEDGERBAL>";
  out += card ? "</CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>"
              : "</STMTRS></STMTTRNRS></BANKMSGSRSV1>";
  return out + "</OFX>\n";
}

// Two refusals match only with the same message. As sourceLine is compared, a part must count
// lines from the start of the file, not from its own.
bool SameReading(const cw::StatementRead& a, const cw::StatementRead& b) {
  if (a.ok != b.ok || a.message != b.message ||
      a.statement.closingBalance != b.statement.closingBalance ||
      a.statement.lines.size() != b.statement.lines.size())
    return false;
  for (std::size_t n = 0; n < a.statement.lines.size(); ++n) {
    const cw::StatementLine &x = a.statement.lines[n], &y = b.statement.lines[n];
    if (x.date != y.date || x.amount != y.amount || x.description != y.description ||
        x.bankId != y.bankId || x.sourceLine != y.sourceLine || x.contentKey != y.contentKey)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  int lines = in.ConsumeIntegralInRange(1, 3);
  std::string bytes =
      in.ConsumeIntegralInRange(0, 3) ? Statement(in) : in.ConsumeRemainingBytesAsString();
  // The two calls differ only in the transactions to a part, 0 for no division, so a mismatch
  // comes from the splitting.
  cw::StatementRead whole = cw::ReadOfxStatement(bytes, {}, cw::OfxDtd::Trimmed, {0, false});
  cw::StatementRead parts = cw::ReadOfxStatement(bytes, {}, cw::OfxDtd::Trimmed, {lines, false});
  if (!SameReading(whole, parts)) std::abort();
  return 0;
}
