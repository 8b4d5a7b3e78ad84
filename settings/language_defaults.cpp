#include <array>

#include "language_table.h"

// Texts are Windows-1252 bytes. Where an escaped byte is followed by a letter
// that is also a hex digit, the literal is split ("artif\xED" "cio").
namespace solvane {
namespace {

// Every key in reading order with its built-in Portuguese text. Some texts
// keep odd spacing and spelling on purpose: msg05-msg10 begin with blanks
// (they continue a multi-line question), tx10 and ln15 hold two blanks in a
// row, ly20 reads "Compoenntes".
constexpr std::array kEntries = {
    LanguageEntry{"conf", "Idioma"},
    LanguageEntry{"or00", "Origem"},
    LanguageEntry{"or01", "do Tango"},
    LanguageEntry{"or02", "do PCad"},
    LanguageEntry{"or99", "Sair"},
    LanguageEntry{"hlp00", "Ajuda"},
    LanguageEntry{"hlp01", "Sobre..."},
    LanguageEntry{"hlp02", "Ajuda"},
    LanguageEntry{"b01", "Converter"},
    LanguageEntry{"b02", "Salvar"},
    LanguageEntry{"b03", "Sair"},
    LanguageEntry{"tx01", "Arquivo de Esquema a ser importado"},
    LanguageEntry{"tx02", "Nome para o Projeto"},
    LanguageEntry{"tx03", "Diret\xF3rio de destino para o projeto"},
    LanguageEntry{"tx04", "For\xE7" "ar um componente na lib para cada um encontrado no esquema"},
    LanguageEntry{"tx05", "Arquivo de PCB a ser importado"},
    LanguageEntry{"tx06", "Nome do arquivo de PCB"},
    LanguageEntry{"tx07", "Diret\xF3rio de destino para a PCB"},
    LanguageEntry{"tx08", "N\xE3o colocar nomes dos componentes na pcb"},
    LanguageEntry{"tx09", "N\xE3o colocar valores dos componentes na pcb"},
    LanguageEntry{"tx10", "Defini\xE7\xF5" "es de equival\xEAncia de camadas  a converter:"},
    LanguageEntry{"tx11", "Ignorar Camadas:"},
    LanguageEntry{"tx12", "Pol\xEDgonos p/ ECO2"},
    LanguageEntry{"tx13", "Marcar todas"},
    LanguageEntry{"tx14", "Camada"},
    LanguageEntry{"tx15", "para"},
    LanguageEntry{"ab01", "Sele\xE7\xE3o de arquivos a converter"},
    LanguageEntry{"ab02", "Configura\xE7\xF5" "es para PCB"},
    LanguageEntry{"ab03", "Arquivos gerados"},
    LanguageEntry{"ab04", "\xDAltimas Estat\xEDsticas"},
    LanguageEntry{"ab05", "Esquema Gerado"},
    LanguageEntry{"ab06", "Library Gerada"},
    LanguageEntry{"ab07", "PCB Gerada"},
    LanguageEntry{"ab08", "M\xF3" "dulos Gerados"},
    LanguageEntry{"ab09", "Netlist"},
    LanguageEntry{"ab10", "cmp"},
    LanguageEntry{"msg01", "Arquivos Gerados!"},
    LanguageEntry{"msg02", "Efetue os ajustes necess\xE1rios!"},
    LanguageEntry{"msg03", "Aten\xE7\xE3o: arquivo em formato desconhecido"},
    LanguageEntry{"msg04", "Aten\xE7\xE3o: arquivo identificado como originado na vers\xE3o 1.20,"},
    LanguageEntry{"msg05", "   os componentes convertidos poder\xE3o apresentar problema de"},
    LanguageEntry{"msg06", "   rotacionamento e/ou espelhamento, isto pode ser amenizado"},
    LanguageEntry{"msg07", "  criando-se um componente na biblioteca para cada componente"},
    LanguageEntry{"msg08", "  encontrado no esquema ao inv\xE9s de uma \xFAnica c\xF3pia para cada"},
    LanguageEntry{"msg09", "  tipo de componente."},
    LanguageEntry{"msg10", "  Deseja utilizar este artif\xED" "cio?"},
    LanguageEntry{"ln01", "Estat\xEDsticas da convers\xE3o:"},
    LanguageEntry{"ln02", "Arquivo do projeto Kicad:"},
    LanguageEntry{"ln03", "Tempo total decorrido: %s"},
    LanguageEntry{"ln04", "Para Eeschema"},
    LanguageEntry{"ln05", "Arquivo de esquema original:"},
    LanguageEntry{"ln06", "Quantidade de linhas do arquivo: %d"},
    LanguageEntry{"ln07", "Tempo decorrido: %s"},
    LanguageEntry{"ln08", "Arquivo de esquema gerado:"},
    LanguageEntry{"ln09", "Quantidade de linhas do arquivo: %d"},
    LanguageEntry{"ln10", "Textos: %d"},
    LanguageEntry{"ln11", "Labels: %d"},
    LanguageEntry{"ln12", "Segmentos de Cabos: %d"},
    LanguageEntry{"ln13", "Segmentos de Bus: %d"},
    LanguageEntry{"ln14", "Jun\xE7\xF5" "es: %d"},
    LanguageEntry{"ln15", "Componentes: %d  , incluindo fontes de alimenta\xE7\xE3o"},
    LanguageEntry{"ln16", "Arquivo da lib de componentes:"},
    LanguageEntry{"ln17", "Quantidade de linhas do arquivo: %d"},
    LanguageEntry{"ln18", "Componentes para Lib: %d , compostos de"},
    LanguageEntry{"ln19", "Linhas: %d"},
    LanguageEntry{"ln20", "Arcos : %d"},
    LanguageEntry{"ln21", "Pinos: %d"},
    LanguageEntry{"ln22", "Retangulos: %d"},
    LanguageEntry{"ln23", "Pol\xEDgonos: %d"},
    LanguageEntry{"ln24", "Para CvPcb e PcbNew"},
    LanguageEntry{"ln25", "Arquivo Netlist gerado:"},
    LanguageEntry{"ln26", "Quantidade de linhas do arquivo: %d"},
    LanguageEntry{"ln27", "Nets : %d"},
    LanguageEntry{"ln28", "Arquivo v\xEDnculo gerado:"},
    LanguageEntry{"ln29", "Quantidade de linhas do arquivo: %d"},
    LanguageEntry{"ln30", "Para PcbNew"},
    LanguageEntry{"ln31", "Arquivo de Pcb original:"},
    LanguageEntry{"ln32", "Quantidade de linhas do arquivo: %d"},
    LanguageEntry{"ln33", "Tempo decorrido: %s"},
    LanguageEntry{"ln34", "Arquivo de Pcb gerado:"},
    LanguageEntry{"ln35", "Quantidade de linhas do arquivo: %d"},
    LanguageEntry{"ln36", "Textos: %d"},
    LanguageEntry{"ln37", "Segmentos de Trilhas: %d"},
    LanguageEntry{"ln38", "Vias: %d"},
    LanguageEntry{"ln39", "Pol\xEDgonos: %d"},
    LanguageEntry{"ln40", "Componentes: %d (1x1)"},
    LanguageEntry{"ln41", "Arquivo Biblioteca de m\xF3" "dulos gerado:"},
    LanguageEntry{"ln42", "Quantidade de linhas do arquivo: %d"},
    LanguageEntry{"ln43", "M\xF3" "dulos(footprint): %d (1x1)"},
    LanguageEntry{"ln44", "Linhas: %d"},
    LanguageEntry{"ln45", "Arcos : %d"},
    LanguageEntry{"ly01", "Cobre"},
    LanguageEntry{"ly02", "Interna 1"},
    LanguageEntry{"ly03", "Interna 2"},
    LanguageEntry{"ly04", "Interna 3"},
    LanguageEntry{"ly05", "Interna 4"},
    LanguageEntry{"ly06", "Interna 5"},
    LanguageEntry{"ly07", "Interna 6"},
    LanguageEntry{"ly08", "Interna 7"},
    LanguageEntry{"ly09", "Interna 8"},
    LanguageEntry{"ly10", "Interna 9"},
    LanguageEntry{"ly11", "Interna 10"},
    LanguageEntry{"ly12", "Interna 11"},
    LanguageEntry{"ly13", "Interna 12"},
    LanguageEntry{"ly14", "Interna 13"},
    LanguageEntry{"ly15", "Interna 14"},
    LanguageEntry{"ly16", "Componentes"},
    LanguageEntry{"ly17", "Adesivo Cobreado"},
    LanguageEntry{"ly18", "Adesivo Componentes"},
    LanguageEntry{"ly19", "Pasta Solda Cobreado"},
    LanguageEntry{"ly20", "Pasta Solda Compoenntes"},
    LanguageEntry{"ly21", "Silkscreen Cobreado"},
    LanguageEntry{"ly22", "Silkscreen Componentes"},
    LanguageEntry{"ly23", "M\xE1scara Solda Cobreado"},
    LanguageEntry{"ly24", "M\xE1scara Solda Componentes"},
    LanguageEntry{"ly25", "Desenhos"},
    LanguageEntry{"ly26", "ECO 1"},
    LanguageEntry{"ly27", "ECO 2"},
    LanguageEntry{"ly28", "Contorno PCB"},
    // Added by this version, after the keys of the original table: the check
    // box that also saves a project for current KiCad, and its tooltip.
    LanguageEntry{"tx17", "Gravar tamb\xE9m projeto para KiCad 6+ (.kicad_pro)"},
    LanguageEntry{"tx18",
                  "Esquema, s\xEDmbolos, placa e footprints no formato atual do KiCad, ao lado dos arquivos "
                  "antigos. Feitos a partir da convers\xE3o: edi\xE7\xF5" "es nas vistas de texto n\xE3o "
                  "entram neles."},
    // The preview tab: its title, the fit button, the two drawings' tabs and
    // the layer list's title.
    LanguageEntry{"ab11", "Visualiza\xE7\xE3o"},
    LanguageEntry{"pv01", "Ajustar"},
    LanguageEntry{"pv02", "Esquema"},
    LanguageEntry{"pv03", "Placa"},
    LanguageEntry{"pv04", "Camadas"},
    // A run off the interface thread, the project it saved, and the warning
    // about what a board leaves out: the buttons "Cancelar" and "Abrir no
    // KiCad", the latter's tooltip when no program opens KiCad projects, the
    // warning box's title, the warning's lines, and the message of a project
    // the system could not open.
    LanguageEntry{"b04", "Cancelar"},
    LanguageEntry{"b05", "Abrir no KiCad"},
    LanguageEntry{"tx19", "Nenhum programa do sistema abre projetos do KiCad (.kicad_pro)"},
    LanguageEntry{"msg11", "Aten\xE7\xE3o"},
    LanguageEntry{"msg12", "Ilhas sem componente: %d"},
    LanguageEntry{"msg13", "Linhas de desenho sem componente: %d"},
    LanguageEntry{"msg14", "(mantidas como itens livres no .kicad_pcb)"},
    LanguageEntry{"msg15", "(n\xE3o convertidas)"},
    LanguageEntry{"msg16", "Textos n\xE3o convertidos: %d"},
    LanguageEntry{"msg17", "Arcos n\xE3o convertidos: %d"},
    LanguageEntry{"msg18", "N\xE3o foi poss\xEDvel abrir"},
    // The core's other warnings and the folders a save created: items
    // beyond KiCad's coordinate range (and whether the board was moved),
    // texts cut to what KiCad reads, a library nickname another library
    // holds, a folder made.
    LanguageEntry{"msg19", "Itens da placa al\xE9m do alcance de coordenadas do KiCad (1,5 m da origem): %d"},
    LanguageEntry{"msg20", "(o .kicad_pcb move a placa para que caibam)"},
    LanguageEntry{"msg21", "A placa \xE9 grande demais para caber; itens que ficam al\xE9m dele no .kicad_pcb: %d"},
    LanguageEntry{"msg22", "Textos mais longos do que o KiCad l\xEA numa linha, cortados nos arquivos do KiCad: %d"},
    LanguageEntry{"msg23", "O apelido de biblioteca \"%s\" pertence a outra biblioteca nas tabelas desta pasta"},
    LanguageEntry{"msg24", "As bibliotecas deste projeto se chamam \"%s\""},
    LanguageEntry{"msg25", "Pasta criada: %s"},
};
static_assert(kEntries.size() == kLanguageKeyCount);

}  // namespace

std::span<const LanguageEntry> LanguageEntries() { return kEntries; }

}  // namespace solvane
