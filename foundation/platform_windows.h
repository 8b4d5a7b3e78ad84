#pragma once

// What the Windows forms of the platform functions share; included by the
// *_windows.cpp files alone.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>

#include "platform_files.h"

namespace solvane::platform {

// UTF-8 and UTF-16 each way; a sequence that has no form in the other
// becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// The errno value nearest to a Windows error code (GetLastError()), EIO for
// one that has none.
int ErrnoOf(DWORD error);
// ErrnoOf(GetLastError()).
int LastErrno();

inline HANDLE AsHandle(SystemHandle handle) { return reinterpret_cast<HANDLE>(handle); }
inline SystemHandle FromHandle(HANDLE handle) { return reinterpret_cast<SystemHandle>(handle); }

}  // namespace solvane::platform
