/*
 * Drives one "Converter" pass through the ConversionSteps interface. It reads the host clock
 * before, between and after the two conversions, and fills a single ConversionResult that it
 * returns by value. The stopped lambda replaces the report with the previous one as soon as a step
 * hands back an error.
 */
#include "conversion_run.h"

#include "statistics_report.h"

namespace solvane {

ConversionResult RunConversion(ConversionHost& host, const ConversionInputs& inputs, Extent& extent,
                               const LanguageTable& texts, ConversionSteps& steps, OutputLineList previousReport) {
  ConversionResult result;
  result.times.start = host.Now();
  // Restarts at 1 on every run, and both conversions receive it through the same ReadContext.
  std::int32_t descCounter = 1;
  const ReadContext run{host, inputs, extent, descCounter};
  // A conversion's error ends the run; the report shown stays as it was.
  const auto stopped = [&](const std::exception_ptr& error) {
    if (!error) return false;
    result.error = error;
    result.report = std::move(previousReport);
    return true;
  };
  if (!inputs.projectName.empty()) {
    result.schematic = steps.ConvertSchematic(run);
    if (stopped(result.schematic.error)) return result;
  }
  result.times.schematicEnd = host.Now();
  if (!inputs.pcbName.empty()) {
    result.board = steps.ConvertBoard(run);
    if (stopped(result.board.error)) return result;
  }
  result.times.pcbEnd = host.Now();
  // Unlike a conversion error, a report error keeps the lines that BuildReport had already put
  // into result.report before it threw.
  try {
    BuildReport(host, inputs, texts, result);
  } catch (...) {
    result.error = std::current_exception();
  }
  return result;
}

}  // namespace solvane
