// Module start on Windows: CreateProcessW of the path itself, ShellExecuteW at a switch.
// windows.h first: the headers of its family build on it.
#include <windows.h>

#include <shellapi.h>

#include <climits>
#include <string>

#include "platform/module_start.h"
#include "platform/wide_text_win.h"

namespace velmo {

namespace {}  // namespace

std::string CurrentDirectory() {
    std::wstring folder(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
        if (length == 0) {
            return {};
        }
        if (length < folder.size()) {
            folder.resize(length);
            return Narrow(folder);
        }
        folder.resize(length);  // too small: length is the size needed, NUL included
    }
}

void StartModule(const std::string& path) {
    // The application name is given, so a path with spaces cannot resolve to "C:\Program.exe";
    // the quoted command line is what the module sees as its argument zero.
    const std::wstring application = Widen(path);
    std::wstring commandLine = L"\"" + application + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                       CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup,
                       &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

void StartModuleIn(const std::string& path, const std::string& workingDirectory) {
    // No owner window: this layer knows none, and a module start shows no dialog of its own.
    ShellExecuteW(nullptr, nullptr, Widen(path).c_str(), L"", Widen(workingDirectory).c_str(),
                  SW_SHOW);
}

}  // namespace velmo
