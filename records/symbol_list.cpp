#include "symbol_list.h"

#include <array>

namespace solvane {
namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<unsigned char>(b - 32);
  // Windows-1252: à..þ pair with À..Þ, except ÷ (0xF7), whose partner × is no letter.
  for (int b = 0xE0; b <= 0xFE; ++b) {
    if (b != 0xF7) table[b] = static_cast<unsigned char>(b - 32);
  }
  table[0x9A] = 0x8A;  // š Š
  table[0x9C] = 0x8C;  // œ Œ
  table[0x9E] = 0x8E;  // ž Ž
  table[0xFF] = 0x9F;  // ÿ Ÿ
  return table;
}

constexpr std::array<unsigned char, 256> kFoldTable = MakeFoldTable();

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(kFoldTable[static_cast<unsigned char>(c)]);
  return folded;
}

Tcomponente* SymbolList::Find(std::string_view name) const {
  const auto found = index_.find(FoldCase(name));
  return found == index_.end() ? nullptr : entries_[found->second].second.get();
}

Tcomponente& SymbolList::Add(std::string name, std::unique_ptr<Tcomponente> symbol) {
  // emplace keeps the first entry of a folded name, so lookups find the first match.
  index_.emplace(FoldCase(name), entries_.size());
  entries_.emplace_back(std::move(name), std::move(symbol));
  return *entries_.back().second;
}

void SymbolList::Clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace solvane
