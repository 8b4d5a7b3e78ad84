#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library_symbol.h"

namespace solvane {

// The library symbols of one scan, keyed by type name, in the order the names
// were first met. Names compare without regard to case, Windows-1252 accented
// letters included; a hash index keeps each lookup constant-time however many
// symbols the schematic holds.
class SymbolList {
 public:
  using Entry = std::pair<std::string, std::unique_ptr<LibrarySymbol>>;

  // The symbol whose name equals `name` regardless of case, or nullptr.
  LibrarySymbol* Find(std::string_view name) const;
  // The place in entries() of that symbol, or nullopt.
  std::optional<std::size_t> IndexOf(std::string_view name) const;
  // Appends a symbol; the caller has checked that Find(name) gives nullptr.
  LibrarySymbol& Add(std::string name, std::unique_ptr<LibrarySymbol> symbol);
  void Clear();

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;  // folded name -> entry
};

}  // namespace solvane
