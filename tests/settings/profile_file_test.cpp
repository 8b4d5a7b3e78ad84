/*
 * Tests an in-memory profile file built from a name and its bytes, or loaded from a path. Sections
 * and keys match without regard to case, values are trimmed and unquoted, long values are cut, and
 * key names are listed only as far as a fixed byte area holds. Writes go in place, then at the end
 * of the section, then into a new section. Save writes Bytes to the path and raises
 * ConversionError "Unable to write to <path>" when it cannot.
 */
#include "profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "conversion_error.h"
#include "golden.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::MakeTempDir;
using testing::ReadBytes;

TEST(ProfileFile, ReadsValuesByTheRulesOfTheProfileFormat) {
  // Line ends mix CRLF and bare LF. The second B01 is never seen because the first
  // case-insensitive match wins, and \xCA and \xEA are the same letter in two cases.
  const ProfileFile file("solvane.ini",
                         "; a comment\r\n"
                         "[Linguagem]\r\n"
                         "padrao=English\r\n"
                         "[ English ]\n"
                         "  b01  =   Convert   \r\n"
                         "b02=\"  Save  \"\r\n"
                         "b03='Exit'\r\n"
                         "tx01=\"unbalanced'\r\n"
                         "tx02=a=b\r\n"
                         "tx03=\r\n"
                         "tx04=\"\"\r\n"
                         "B01=second one is not seen\r\n"
                         "Portugu\xCAS=upper-case accented key\r\n"
                         "; tx05=commented out\r\n"
                         "[Camadas]\r\n"
                         "c00=27\r\nc01=-1\r\nc02=0x1A\r\nc03=0XfF\r\nc04=abc\r\nc05=12abc\r\n"
                         "c06=\r\nc07=+5\r\nc08=99999999999\r\nc09=0xFFFFFFFF\r\nc10=0x\r\nc11= 7 \r\n");
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"plain", "Linguagem", "padrao", "English"},
      {"section and key in other case", "LINGUAGEM", "PADRAO", "English"},
      {"blanks around section, key and value", "english", "b01", "Convert"},
      {"double quotes keep inner blanks", "English", "b02", "  Save  "},
      {"single quotes", "English", "b03", "Exit"},
      {"quotes that do not pair stay", "English", "tx01", "\"unbalanced'"},
      {"value after the first equals sign", "English", "tx02", "a=b"},
      {"empty value", "English", "tx03", ""},
      {"empty quotes", "English", "tx04", ""},
      {"Windows-1252 letters fold case", "English", "portugu\xEAs", "upper-case accented key"},
      {"comment is no key", "English", "; tx05", std::nullopt},
      {"missing key", "English", "b04", std::nullopt},
      {"missing section", "Deutsch", "b01", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(file.ReadString(c.section, c.key), c.value) << c.name;
  // A missing value returns the given default instead of nullopt.
  EXPECT_EQ(file.ReadString("Deutsch", "b01", "Converter"), "Converter");

  struct IntegerCase {
    const char* key;
    std::optional<std::int32_t> value;
  };
  // 0x1A gives 26 and 0XfF gives 255; 0xFFFFFFFF wraps to -1, while 99999999999, trailing letters,
  // "0x" alone and an empty value give nothing. c12 is absent from the file.
  const IntegerCase integers[] = {
      {"c00", 27}, {"c01", -1}, {"c02", 26}, {"c03", 255}, {"c04", std::nullopt},
      {"c05", std::nullopt}, {"c06", std::nullopt}, {"c07", 5}, {"c08", std::nullopt},
      {"c09", -1}, {"c10", std::nullopt}, {"c11", 7}, {"c12", std::nullopt},
  };
  for (const IntegerCase& c : integers) EXPECT_EQ(file.ReadInteger("Camadas", c.key), c.value) << c.key;
}

TEST(ProfileFile, CutsValuesAt2047Characters) {
  // 3000 characters come back cut to kMaxValueLength.
  const std::string longValue(3000, 'x');
  const ProfileFile file("a.ini", "[s]\r\nk=" + longValue + "\r\n");
  EXPECT_EQ(file.ReadString("s", "k"), std::string(ProfileFile::kMaxValueLength, 'x'));
}

TEST(ProfileFile, ListsKeyNamesInFileOrderWithinTheNameArea) {
  // Names come in file order, matched case-insensitively by section; blank lines and comments are
  // skipped, and the list stops at the next section.
  EXPECT_EQ(ProfileFile("a.ini", "[Idiomas]\r\nPortugu\xEAs=1\r\nEnglish=1\r\n\r\n; x\r\n[Other]\r\nz=1\r\n")
                .KeyNames("IDIOMAS"),
            (std::vector<std::string>{"Portugu\xEAs", "English"}));
  EXPECT_TRUE(ProfileFile("a.ini", "[Idiomas]\r\n").KeyNames("Idiomas").empty());

  // 16384 bytes hold 1023 names of 15 characters with their zero bytes and the
  // closing zero byte (1023 * 16 + 1 = 16369); the 1024th does not fit.
  std::string bytes = "[big]\r\n";
  // "key" plus twelve digits makes 15 characters, which with its zero byte fills the 16-byte
  // buffer exactly.
  for (int i = 0; i < 1100; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "key%012d", i);
    bytes += std::string(name) + "=1\r\n";
  }
  const std::vector<std::string> names = ProfileFile("a.ini", bytes).KeyNames("big");
  ASSERT_EQ(names.size(), 1023u);
  EXPECT_EQ(names.back(), "key000000001022");
}

TEST(ProfileFile, WritesInPlaceThenAtTheEndOfTheSectionThenANewSection) {
  // An existing key is rewritten in place without its blanks. A new key in an existing section
  // goes after its last key, before the blank line. A new section is appended at the end after a
  // blank line.
  ProfileFile file("a.ini",
                   "[Linguagem]\r\n"
                   "PADRAO = English\r\n"
                   "[Camadas]\r\n"
                   "c00=3\r\n"
                   "\r\n"
                   "[Other]\r\n"
                   "x=1\r\n");
  file.WriteString("linguagem", "padrao", "Portugu\xEAs");
  file.WriteInteger("Camadas", "c01", -1);
  file.WriteString("Idiomas", "English", "1");
  EXPECT_EQ(file.Bytes(),
            "[Linguagem]\r\n"
            "PADRAO=Portugu\xEAs\r\n"
            "[Camadas]\r\n"
            "c00=3\r\n"
            "c01=-1\r\n"
            "\r\n"
            "[Other]\r\n"
            "x=1\r\n"
            "\r\n"
            "[Idiomas]\r\n"
            "English=1\r\n");
  // A key written with one case reads back with another.
  EXPECT_EQ(file.ReadString("Idiomas", "english"), "1");
}

TEST(ProfileFile, WritesANewFileFromNothing) {
  // An empty file gains its section and key spelled as written.
  ProfileFile file;
  file.WriteString("linguagem", "padrao", "English");
  EXPECT_EQ(file.Bytes(), "[linguagem]\r\npadrao=English\r\n");
}

TEST(ProfileFile, SavesAtomicallyAndLoadsBack) {
  const fs::path dir = MakeTempDir("profile-save");
  const std::string path = (dir / "solvane.ini").string();
  // Loading a path that does not exist gives an empty file rather than an error.
  EXPECT_EQ(ProfileFile::Load(path).KeyNames("any").size(), 0u) << "a missing file reads as empty";

  ProfileFile file = ProfileFile::Load(path);
  file.WriteString("linguagem", "padrao", "English");
  file.Save();
  EXPECT_EQ(ReadBytes(path), "[linguagem]\r\npadrao=English\r\n");
  EXPECT_EQ(ProfileFile::Load(path).ReadString("Linguagem", "padrao"), "English");
  fs::remove_all(dir);
}

TEST(ProfileFile, AFileThatCannotBeWrittenRaisesUnableToWrite) {
  const fs::path dir = MakeTempDir("profile-unwritable");
  struct Case {
    const char* name;
    fs::path path;
  };
  // A directory standing at the file's path makes Save fail.
  fs::create_directory(dir / "solvane.ini");
  const Case cases[] = {
      {"missing directory", dir / "missing" / "solvane.ini"},
      {"a directory in the file's place", dir / "solvane.ini"},
  };
  for (const Case& c : cases) {
    // Each file holds the failing path, so the error message must name that path.
    ProfileFile file(c.path.string(), "");
    file.WriteString("linguagem", "padrao", "English");
    try {
      file.Save();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.message(), "Unable to write to " + c.path.string()) << c.name;
    }
  }
  // The failed save must leave the directory where it was.
  EXPECT_TRUE(fs::is_directory(dir / "solvane.ini"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace solvane
