#include "symbol_list.h"

#include "windows1252.h"

namespace solvane {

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
