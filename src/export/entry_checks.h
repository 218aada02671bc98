// What an export cannot write of an entry from a damaged ledger, and how its notes name it.
#pragma once
#include <string>

#include "model/books.h"

namespace cw {

// "" for an entry both exports can write; otherwise what is wrong with it.
std::string EntryFault(const BookEntry& entry);
// "account 1 (HO Household), 15/06/89 Bread -1.50", in code page 437.
std::string EntryLabel(int slot, const Account& account, const BookEntry& entry);

}  // namespace cw
