#include <array>

#include "language_table.h"

// Texts are Windows-1252 bytes. Where an escaped byte is followed by a letter
// that is also a hex digit, the literal is split ("artif\xED" "cio").
namespace solvane {
namespace {

constexpr std::array kEntries = {
    LanguageEntry{"msg03", "Aten\xE7\xE3o: arquivo em formato desconhecido"},
    LanguageEntry{"msg04", "Aten\xE7\xE3o: arquivo identificado como originado na vers\xE3o 1.20,"},
    LanguageEntry{"msg05", "   os componentes convertidos poder\xE3o apresentar problema de"},
    LanguageEntry{"msg06", "   rotacionamento e/ou espelhamento, isto pode ser amenizado"},
    LanguageEntry{"msg07", "  criando-se um componente na biblioteca para cada componente"},
    LanguageEntry{"msg08", "  encontrado no esquema ao inv\xE9s de uma \xFAnica c\xF3pia para cada"},
    LanguageEntry{"msg09", "  tipo de componente."},
    LanguageEntry{"msg10", "  Deseja utilizar este artif\xED" "cio?"},
};

}  // namespace

std::span<const LanguageEntry> LanguageEntries() { return kEntries; }

}  // namespace solvane
