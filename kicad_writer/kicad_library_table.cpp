/*
 * Reads and edits KiCad library tables as text. TableScanner splits the text into parentheses and
 * atoms as KiCad's reader does. ParseLibraryTable drives it through ReadEntry and SkipList to
 * record each "(lib ...)" entry's fields and byte range, and the offset of the table's final ")".
 * ChooseLibraryNickname tests candidate nicknames against every parsed table through
 * NicknameCheck. MergeLibraryTable uses the recorded offsets to replace or insert the project's
 * entry while leaving every other byte as it is. The scanner carries its position, line-start flag
 * and failure flag from one Next call to the next, so tokens must be read strictly in order.
 */
#include "kicad_library_table.h"

#include <unordered_map>
#include <unordered_set>

#include "coordinate_map.h"
#include "kicad_project_files.h"

namespace solvane::kicad {
namespace {

// The tokens of KiCad's s-expression reader, as far as a table needs them.
class TableScanner {
 public:
  enum class Kind { Open, Close, Atom, End };
  struct Token {
    Kind kind = Kind::End;
    std::string text;       // an atom's text, quotes and escapes removed
    std::size_t begin = 0;  // where the token starts
  };

  explicit TableScanner(std::string_view text) : text_(text) {}

  Token Next() {
    SkipBlanksAndComments();
    Token token;
    // begin is taken after blanks and comments are skipped, so an entry's begin points at its "("
    // and the table's close points at its ")".
    token.begin = pos_;
    if (pos_ >= text_.size()) return token;
    const char c = text_[pos_];
    if (c == '(' || c == ')') {
      token.kind = c == '(' ? Kind::Open : Kind::Close;
      ++pos_;
      return token;
    }
    token.kind = Kind::Atom;
    if (c == '"') {
      ReadQuoted(token.text);
    } else {
      // A bare atom ends at a blank or a parenthesis, so "abc(d" yields the atom "abc" and then
      // Open.
      while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != '(' && text_[pos_] != ')') {
        token.text += text_[pos_++];
      }
    }
    return token;
  }

  std::size_t position() const { return pos_; }
  bool failed() const { return failed_; }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  // A "#" that is the first non-blank character of its line starts a comment.
  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      // lineStart_ is set by the newline itself and cleared only by a non-blank character, so "#"
      // after indentation still starts a comment, but in "a #b" the "#b" is an atom. The comment
      // loop stops before its "\n", which then sets the flag again.
      if (c == '\n') lineStart_ = true;
      if (IsBlank(c)) {
        ++pos_;
      } else if (c == '#' && lineStart_) {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        lineStart_ = false;
        return;
      }
    }
  }

  void ReadQuoted(std::string& out) {
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_++];
      // Only n, r and t are translated; any other escaped character, such as a quote or a
      // backslash, stands for itself, so an escaped quote does not end the text.
      if (c == '\\' && pos_ < text_.size()) {
        c = text_[pos_++];
        if (c == 'n') c = '\n';
        if (c == 'r') c = '\r';
        if (c == 't') c = '\t';
      }
      out += c;
    }
    // A quote left open until the end of the text sets failed_. Every caller checks failed_ after
    // Next, so such a table is refused instead of being read as a truncated atom.
    if (pos_ >= text_.size()) {
      failed_ = true;
      return;
    }
    ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool lineStart_ = true;
  bool failed_ = false;
};

using Token = TableScanner::Token;
using TokenKind = TableScanner::Kind;

// Reads one "(lib ...)" after its "(" and "lib": the fields it names, up to
// and with its ")". False when the text ends first.
bool ReadEntry(TableScanner& scanner, LibraryTableEntry& entry) {
  // depth starts at 1 for the entry's own "(". A field is chosen only by the first atom right
  // after a "(" at depth 2, and its value is the next atom. So (name "a") sets name, while the
  // second atom of (descr "x" "y") and anything in deeper lists are ignored. A repeated field
  // overwrites the earlier value.
  int depth = 1;
  std::string* field = nullptr;  // the field whose value comes next
  bool afterOpen = false;
  while (depth > 0) {
    const Token token = scanner.Next();
    if (token.kind == TokenKind::End || scanner.failed()) return false;
    if (token.kind == TokenKind::Open) {
      ++depth;
      afterOpen = true;
      field = nullptr;
      continue;
    }
    if (token.kind == TokenKind::Close) {
      --depth;
      field = nullptr;
      afterOpen = false;
      continue;
    }
    if (depth == 2 && afterOpen) {
      field = token.text == "name" ? &entry.name : token.text == "uri" ? &entry.uri
                                                : token.text == "descr" ? &entry.descr
                                                                        : nullptr;
    } else if (field != nullptr) {
      *field = token.text;
      field = nullptr;
    }
    afterOpen = false;
  }
  // The scanner has already consumed the entry's ")", so this is the offset just after it.
  entry.end = scanner.position();
  return true;
}

// Passes over a list after its "(", up to and with its ")".
bool SkipList(TableScanner& scanner) {
  for (int depth = 1; depth > 0;) {
    const Token token = scanner.Next();
    if (token.kind == TokenKind::End || scanner.failed()) return false;
    if (token.kind == TokenKind::Open) ++depth;
    if (token.kind == TokenKind::Close) --depth;
  }
  return true;
}

std::string_view Extension(LibraryTableKind kind) {
  return kind == LibraryTableKind::Symbol ? ".kicad_sym" : ".pretty";
}

// Whether `nickname` is free for the project in one table (see ChooseLibraryNickname).
class NicknameCheck {
 public:
  // emplace does not overwrite, so byName_ keeps the first entry of each nickname. This is the
  // same entry that MergeLibraryTable would replace.
  NicknameCheck(const ExistingTable& table, std::string_view projectName)
      : kind_(table.kind), projectName_(projectName) {
    for (const LibraryTableEntry& entry : table.table->entries) {
      byName_.emplace(entry.name, &entry);
      uris_.insert(entry.uri);
    }
  }

  // A nickname that no entry uses is free only when no entry of another nickname already points at
  // its URI. A nickname an entry does use is free only when that entry is this project's own. For
  // example, in a footprint table for project "board", "board_2" is free if its entry has uri
  // ${KIPRJMOD}/board_2.pretty and descr "board.kicad_pro".
  bool Free(const std::string& nickname) const {
    const std::string uri = LibraryUri(kind_, nickname);
    const auto named = byName_.find(nickname);
    if (named == byName_.end()) return !uris_.contains(uri);
    const LibraryTableEntry& entry = *named->second;
    return entry.uri == uri && entry.descr == OwnerDescription(projectName_, nickname);
  }

 private:
  LibraryTableKind kind_;
  std::string projectName_;
  std::unordered_map<std::string, const LibraryTableEntry*> byName_;  // the first entry of each nickname
  std::unordered_set<std::string> uris_;
};

}  // namespace

std::string_view TableKeyword(LibraryTableKind kind) {
  return kind == LibraryTableKind::Symbol ? "sym_lib_table" : "fp_lib_table";
}

std::string LibraryFileName(LibraryTableKind kind, std::string_view nickname) {
  return std::string(nickname) + std::string(Extension(kind));
}

std::string LibraryUri(LibraryTableKind kind, std::string_view nickname) {
  return "${KIPRJMOD}/" + LibraryFileName(kind, nickname);
}

void WriteProjectLibraryEntry(SExpressionWriter& out, LibraryTableKind kind, std::string_view nickname,
                              std::string_view descr) {
  out.Open("lib").Open("name").Utf8Text(nickname).Close();
  out.Glue().Open("type").Utf8Text("KiCad").Close();
  out.Glue().Open("uri").Utf8Text(LibraryUri(kind, nickname)).Close();
  out.Glue().Open("options").Utf8Text("").Close();
  out.Glue().Open("descr").Utf8Text(descr).Close();
  out.Close();
}

std::string ProjectLibraryEntry(LibraryTableKind kind, std::string_view nickname, std::string_view descr) {
  SExpressionWriter out;
  WriteProjectLibraryEntry(out, kind, nickname, descr);
  return std::move(out).Finish();
}

std::string OwnerDescription(std::string_view projectName, std::string_view nickname) {
  return nickname == projectName ? std::string() : std::string(projectName) + ".kicad_pro";
}

std::optional<LibraryTable> ParseLibraryTable(std::string_view text, LibraryTableKind kind) {
  TableScanner scanner(text);
  // The table must start with "(" followed by the keyword of the requested kind. A symbol table
  // read as a footprint table gives nothing.
  if (scanner.Next().kind != TokenKind::Open) return std::nullopt;
  const Token keyword = scanner.Next();
  if (keyword.kind != TokenKind::Atom || keyword.text != TableKeyword(kind)) return std::nullopt;
  LibraryTable table;
  for (;;) {
    const Token token = scanner.Next();
    if (scanner.failed()) return std::nullopt;
    if (token.kind == TokenKind::Close) {
      table.close = token.begin;
      return table;
    }
    // Each item after the keyword must be a list. A bare atom, or text that ends before the final
    // ")", makes the whole parse fail. Text after the final ")" is never read.
    if (token.kind != TokenKind::Open) return std::nullopt;
    const Token head = scanner.Next();
    if (head.kind == TokenKind::Atom && head.text == "lib") {
      // The entry is added before it is read. If reading fails, the whole table is dropped, so a
      // half-read entry is never returned.
      LibraryTableEntry& entry = table.entries.emplace_back();
      entry.begin = token.begin;
      if (!ReadEntry(scanner, entry)) return std::nullopt;
    } else if (head.kind == TokenKind::Close) {
      continue;
    } else if (head.kind != TokenKind::Atom || !SkipList(scanner)) {
      return std::nullopt;
    }
  }
}

std::string ChooseLibraryNickname(std::string_view projectName, std::span<const ExistingTable> tables) {
  const std::string base = LibraryNickname(projectName);
  std::vector<NicknameCheck> checks;
  // With no tables, the base nickname is returned at once. Each table holds finitely many entries
  // and blocks finitely many candidates, so the loop always ends.
  for (const ExistingTable& table : tables) checks.emplace_back(table, projectName);
  std::string nickname = base;
  for (std::int64_t number = 2;; ++number) {
    bool free = true;
    for (const NicknameCheck& check : checks) free = free && check.Free(nickname);
    if (free) return nickname;
    // Numbering starts at 2. If "proj" is taken by another project, the next candidate tried is
    // "proj_2", then "proj_3".
    nickname = base + "_" + IntText(number);
  }
}

std::string MergeLibraryTable(std::string_view existing, const LibraryTable& parsed, LibraryTableKind kind,
                              std::string_view nickname, std::string_view descr) {
  const std::string entry = ProjectLibraryEntry(kind, nickname, descr);
  std::string merged(existing);
  // Only the first entry whose name equals the nickname is replaced, using its recorded begin and
  // end offsets. Later entries with the same name stay as they are.
  for (const LibraryTableEntry& old : parsed.entries) {
    if (old.name != nickname) continue;
    merged.replace(old.begin, old.end - old.begin, entry);
    return merged;
  }
  // On a line of its own before the final ")", which keeps its line when it
  // has one.
  std::size_t lineStart = parsed.close;
  while (lineStart > 0 && (existing[lineStart - 1] == ' ' || existing[lineStart - 1] == '\t')) --lineStart;
  // lineStart has been walked back over the spaces and tabs before the ")". If only indentation
  // precedes it on its line, the entry goes in front of that indentation, so "\n  )" becomes "\n
  // (lib ...)\n  )" and the ")" keeps its indentation.
  if (lineStart == 0 || existing[lineStart - 1] == '\n') {
    merged.insert(lineStart, "  " + entry + "\n");
  } else {
    // Otherwise the ")" shares a line with other text, as in "(fp_lib_table (lib a))". The entry
    // is then placed on a new line, and the ")" moves to the line after it.
    merged.insert(parsed.close, "\n  " + entry + "\n");
  }
  return merged;
}

}  // namespace solvane::kicad
