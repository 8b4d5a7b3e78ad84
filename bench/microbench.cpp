// Micro-benchmarks on in-memory inputs: the scanner alone, and each converter
// over a generated file (read from a temporary file, as the converters do).
// The scanner is measured token by token (BM_Lexer, BM_LexerValues) and the
// way the record handlers use it, skipping from number field to number field
// (BM_LexerNumberFields).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "conversion.h"
#include "tango_generator.h"
#include "tango_lexer.h"

namespace {

using namespace solvane;

class QuietHost : public ConversionHost {
 public:
  void ShowMessage(const std::string&) override {}
  void ShowWarning(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
  LocalDateTime Now() override { return {}; }
  std::string AbbreviatedMonthName(int) override { return "Dec"; }
};

std::string TempFile(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() / ("solvane-bench-" + name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

void BM_Lexer(benchmark::State& state) {
  const std::string text = bench::GeneratePcb(1, static_cast<std::size_t>(state.range(0))) + '\0';
  for (auto _ : state) {
    TmwTangoLex lexer;
    lexer.SetBuffer(text.c_str());
    std::size_t tokens = 0;
    while (lexer.Kind() != TangoTokenKind::tkEnd) {
      lexer.Next();
      ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Lexer)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

// Scans a generated 16 MB schematic or board (NUL-terminated, as the readers
// load it) with `walk` once per iteration; walk returns a sum of the values
// it read, so that nothing is optimised away.
template <typename Walk>
void ScanGenerated(benchmark::State& state, bool schematic, Walk walk) {
  constexpr std::size_t kSize = 16 << 20;
  static const std::string kSchematic = bench::GenerateSchematic(1, kSize) + '\0';
  static const std::string kPcb = bench::GeneratePcb(1, kSize) + '\0';
  const std::string& text = schematic ? kSchematic : kPcb;
  for (auto _ : state) {
    TmwTangoLex lexer;
    lexer.SetBuffer(text.c_str());
    benchmark::DoNotOptimize(walk(lexer));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (text.size() - 1)));
}

// Every token, and the value of every number.
void BM_LexerValues(benchmark::State& state, bool schematic) {
  ScanGenerated(state, schematic, [](TmwTangoLex& lexer) {
    std::int64_t sum = 0;
    for (; lexer.Kind() != TangoTokenKind::tkEnd; lexer.Next()) {
      if (lexer.Kind() == TangoTokenKind::tkNumber) sum += lexer.TokenValue();
    }
    return sum;
  });
}
BENCHMARK_CAPTURE(BM_LexerValues, schematic, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LexerValues, pcb, false)->Unit(benchmark::kMillisecond);

// From number to number as the handlers read their fields: NextOfKind(tkNumber)
// and TokenValue, to the end.
void BM_LexerNumberFields(benchmark::State& state, bool schematic) {
  ScanGenerated(state, schematic, [](TmwTangoLex& lexer) {
    std::int64_t sum = 0;
    for (lexer.NextOfKind(TangoTokenKind::tkNumber); lexer.Kind() != TangoTokenKind::tkEnd;
         lexer.NextOfKind(TangoTokenKind::tkNumber)) {
      sum += lexer.TokenValue();
    }
    return sum;
  });
}
BENCHMARK_CAPTURE(BM_LexerNumberFields, schematic, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LexerNumberFields, pcb, false)->Unit(benchmark::kMillisecond);

void BM_Schematic(benchmark::State& state) {
  const std::string path =
      TempFile("schematic.s01", bench::GenerateSchematic(2, static_cast<std::size_t>(state.range(0))));
  QuietHost host;
  Conversion conversion(host);
  conversion.inputs().schematicFile = path;
  conversion.inputs().projectName = "bench.pro";
  for (auto _ : state) conversion.Convert();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  std::remove(path.c_str());
}
BENCHMARK(BM_Schematic)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

void BM_Pcb(benchmark::State& state) {
  const std::string path = TempFile("board.pcb", bench::GeneratePcb(3, static_cast<std::size_t>(state.range(0))));
  QuietHost host;
  Conversion conversion(host);
  conversion.inputs().pcbFile = path;
  conversion.inputs().pcbName = "bench.brd";
  for (auto _ : state) conversion.Convert();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  std::remove(path.c_str());
}
BENCHMARK(BM_Pcb)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
