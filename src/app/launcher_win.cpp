// Quorlin reads its name list from the folder it starts in, and a Start-menu shortcut cannot
// name a folder that differs from user to user. Started from the shortcut, this starts
// quorlin.exe beside it in the Quorlin folder of the user's Documents, made on first use, so
// that the list has one place a teacher finds in Explorer and the report of a missing list
// names it.
#include <shlobj.h>
#include <shlwapi.h>
#include <windows.h>

#include <string>

namespace {

std::wstring documentsFolder() {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &path))) {
        folder = path;
    }
    CoTaskMemFree(path);
    return folder;
}

std::wstring ownFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L'\\'));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    const std::wstring documents = documentsFolder();
    if (!documents.empty()) {
        const std::wstring folder = documents + L"\\Quorlin";
        // Should the folder be out of reach, start all the same: the report of the missing
        // list then says where the program looked.
        CreateDirectoryW(folder.c_str(), nullptr);
        SetCurrentDirectoryW(folder.c_str());
    }

    const std::wstring program = ownFolder() + L"\\quorlin.exe";
    // The program gets the launcher's own arguments, after its own name.
    std::wstring commandLine = L"\"" + program + L"\" " + PathGetArgsW(GetCommandLineW());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        const std::wstring text = L"无法启动 " + program;
        MessageBoxW(nullptr, text.c_str(), L"Quorlin", MB_OK | MB_ICONERROR);
        return 1;
    }
    // Waiting costs nothing and hands on the program's exit code, as a shortcut to the
    // program itself would.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
