/*
 * Fills calendar fields with the reentrant gmtime_r and localtime_r, and reads the codeset and
 * month names from nl_langinfo under the current locale.
 */
#include "platform_locale.h"

#include <langinfo.h>

#include <cstring>

namespace solvane::platform {

bool UtcCalendar(std::time_t time, std::tm& fields) { return gmtime_r(&time, &fields) != nullptr; }

bool LocalCalendar(std::time_t time, std::tm& fields) { return localtime_r(&time, &fields) != nullptr; }

bool TerminalIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::string LocaleMonthAbbreviation(int month) {
  // Month 1 maps to ABMON_1 and month 12 to ABMON_1 + 11.
  const char* name = nl_langinfo(static_cast<nl_item>(ABMON_1 + month - 1));
  return name != nullptr ? name : "";
}

}  // namespace solvane::platform
