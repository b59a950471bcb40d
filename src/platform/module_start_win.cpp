// Module start on Windows: CreateProcessW of the path itself, ShellExecuteExW at a switch; the
// process handle is kept only to see whether the module still runs.
// windows.h first: the headers of its family build on it.
#include <windows.h>

#include <shellapi.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/module_start.h"
#include "platform/wide_text_win.h"

namespace velmo {

struct ModuleProcess::Identity {
    explicit Identity(HANDLE handle) : process(handle) {}
    ~Identity() { CloseHandle(process); }
    Identity(const Identity&) = delete;
    Identity& operator=(const Identity&) = delete;

    HANDLE process;
};

struct ModuleStarter {
    static ModuleProcess Make(HANDLE process) {
        ModuleProcess started;
        started.identity_ = std::make_shared<const ModuleProcess::Identity>(process);
        return started;
    }
};

namespace {

ModuleStart Failed(const std::string& path) {
    const DWORD code = GetLastError();
    wchar_t* reason = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
    std::string text = reason != nullptr ? Narrow(reason) : std::to_string(code);
    LocalFree(reason);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) {
        text.pop_back();
    }
    ModuleStart start;
    start.failedPath = path;
    start.reason = text.empty() ? std::to_string(code) : text;
    return start;
}

// The extra variables go into this process's own environment, which both kinds of start hand on;
// the toolbar's thread is the only one that reads or writes it.
void PutExtra(const ExtraEnvironment& extra) {
    for (const std::string& variable : extra) {
        const std::size_t equals = variable.find('=');
        SetEnvironmentVariableW(Widen(variable.substr(0, equals)).c_str(),
                                Widen(variable.substr(equals + 1)).c_str());
    }
}

}  // namespace

ProcessState ModuleProcess::State() const {
    if (!identity_) {
        return {ProcessState::Kind::kExited, 0};
    }
    DWORD code = 0;
    if (WaitForSingleObject(identity_->process, 0) == WAIT_TIMEOUT ||
        !GetExitCodeProcess(identity_->process, &code)) {
        return {};
    }
    // A process ended from outside (TerminateProcess) has the code its killer gave.
    return {ProcessState::Kind::kExited, static_cast<int>(code)};
}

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

ModuleStart StartModule(const std::string& path, const ExtraEnvironment& extra) {
    PutExtra(extra);
    // The application name is given, so a path with spaces cannot resolve to "C:\Program.exe";
    // the quoted command line is what the module sees as its argument zero.
    const std::wstring application = Widen(path);
    std::wstring commandLine = L"\"" + application + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup,
                        &process)) {
        return Failed(path);
    }
    CloseHandle(process.hThread);
    ModuleStart start;
    start.process = ModuleStarter::Make(process.hProcess);
    return start;
}

ModuleStart StartModuleIn(const std::string& path, const std::string& workingDirectory,
                          const ExtraEnvironment& extra) {
    PutExtra(extra);
    // No owner window: this layer knows none, and a module start shows no dialog of its own.
    const std::wstring file = Widen(path);
    const std::wstring folder = Widen(workingDirectory);
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    execute.lpFile = file.c_str();
    execute.lpParameters = L"";
    execute.lpDirectory = folder.c_str();
    execute.nShow = SW_SHOW;
    if (!ShellExecuteExW(&execute)) {
        return Failed(path);
    }
    ModuleStart start;
    if (execute.hProcess != nullptr) {
        start.process = ModuleStarter::Make(execute.hProcess);
    }
    return start;
}

}  // namespace velmo
