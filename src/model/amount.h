// An amount of money as the files hold it: the stored double, never changed on the way
// through. Its pence, its rounding and its text each come from here, named for their use.
// Two roundings stay side by side because both are what the program has always done:
// Pence() rounds the binary double (1.005 is 100 pence, since its double lies below), the
// masks round the value read as a decimal of 15 digits (1.005 shows as "1.01").
#pragma once
#include <string>

namespace cw {

class Amount {
 public:
  constexpr Amount() = default;
  constexpr explicit Amount(double stored) : stored_(stored) {}

  constexpr double Stored() const { return stored_; }

  // Whole pence of the double, halves away from zero: what amounts are matched, keyed and
  // compared by (a statement line against an entry, a balance against the bank's).
  long long Pence() const;
  bool SamePence(Amount other) const { return Pence() == other.Pence(); }
  // The double nearest to the whole pence: a statement's amount as the ledger takes it.
  Amount ToWholePence() const;
  // Below zero once rounded to the penny: a balance that is a debit ("DR").
  bool DebitToThePenny() const;

  // The masks' rounding: `decimals` shown, halves of the last away from zero on the
  // 15-digit decimal; "%" and the full value when it does not fit `width`.
  std::string Shown(int width, int decimals = 2) const;
  // Every digit of the 15-digit decimal, at least `leastDecimals` of them ("12.345", "1.50").
  std::string Exact(int leastDecimals = 2) const;
  void AppendExact(std::string& out, int leastDecimals = 2) const;

  Amount operator-() const { return Amount(-stored_); }
  Amount& operator+=(Amount other) {
    stored_ += other.stored_;
    return *this;
  }
  friend Amount operator+(Amount a, Amount b) { return a += b; }
  // The stored doubles compared as they are.
  friend bool operator==(Amount a, Amount b) { return a.stored_ == b.stored_; }
  friend auto operator<=>(Amount a, Amount b) { return a.stored_ <=> b.stored_; }

 private:
  double stored_ = 0;
};

}  // namespace cw
