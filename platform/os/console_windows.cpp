#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/os/console.h"

namespace pc::os {
namespace {

// A standard handle that leads to a console, a file or a pipe.
bool Leads(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

UINT starters_code_page = 0;

void RestoreCodePage() {
  SetConsoleOutputCP(starters_code_page);
}

}  // namespace

void UseStartersConsole() {
  const bool out = Leads(STD_OUTPUT_HANDLE), err = Leads(STD_ERROR_HANDLE);
  if ((!out || !err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
  }
  // The console is the starter's: its code page is given back at the end.
  if (GetConsoleWindow() != nullptr && starters_code_page == 0) {
    starters_code_page = GetConsoleOutputCP();
    if (SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreCodePage);
  }
}

bool ConsoleClosesAtEnd() {
  // A console shared with the command prompt that started the program lists both.
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

}  // namespace pc::os
