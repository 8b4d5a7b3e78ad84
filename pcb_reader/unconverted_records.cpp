// Net, Text and Arc records: the legacy files pass them over. The names of
// the Net records go to the current-format board; Text and Arc records are
// only counted, so that the conversion can say that nothing converts them.
// None of these handlers moves the scanner: the record loop passes over their
// fields token by token, as it always has.
#include <utility>

#include "pcb_record_handlers.h"
#include "tango_fields.h"

namespace solvane::pcb {

// Net "<name>" <number>. Read on a copy of the scanner, and taken only as
// exactly these two fields: a record cut short, a signed number or one
// outside 32 bits names nothing, and never raises an error the legacy scan
// would not raise.
void TangoPcb_tknet(PcbScan& scan) {
  TmwTangoLex look = scan.lexer;
  look.NextNonBlank();
  if (look.Kind() != TangoTokenKind::tkString) return;
  std::string name = OutputText(look.TokenText());
  look.NextNonBlank();
  if (look.Kind() != TangoTokenKind::tkNumber) return;
  const std::optional<std::int32_t> number = TryParseTangoInteger(look.TokenText());
  if (!number || *number == 0 || name.empty()) return;
  scan.records.AddNetName(*number, std::move(name));
}

void TangoPcb_tktext(PcbScan& scan) { scan.records.CountText(); }

void TangoPcb_tkarc(PcbScan& scan) { scan.records.CountArc(); }

}  // namespace solvane::pcb
