#include "symbol_list.h"

#include "windows1252.h"

namespace solvane {

LibrarySymbol* SymbolList::Find(std::string_view name) const {
  const auto index = IndexOf(name);
  return index ? entries_[*index].second.get() : nullptr;
}

std::optional<std::size_t> SymbolList::IndexOf(std::string_view name) const {
  const auto found = index_.find(FoldCase(name));
  if (found == index_.end()) return std::nullopt;
  return found->second;
}

LibrarySymbol& SymbolList::Add(std::string name, std::unique_ptr<LibrarySymbol> symbol) {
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
