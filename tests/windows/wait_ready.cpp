// The start-up benchmark's stopwatch: starts each program itself and measures, with the
// performance counter, the time until its window is ready for input. Starting the programs from
// one waiter under one running wineserver gives both the same Wine costs.
//   wait_ready RUNS WORKDIR EXE TITLE READY [EXE TITLE READY]...
// EXE is a Windows path; every program runs in WORKDIR. READY is "window" (the titled window is
// visible) or "edit" (and an edit has the focus).
// The first program's median is divided by the second's for the ratio.
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/windows/driver.hpp"

namespace {

struct Program {
    std::wstring exe, title;
    bool needsFocusedEdit;
    std::vector<double> millis;
};

double now() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / frequency;
}

bool ready(const Program& p, DWORD pid) {
    HWND window = driver::findTopLevel(L"", p.title, pid);
    if (!window) return false;
    if (!p.needsFocusedEdit) return true;
    HWND focus = driver::focusOf(window);
    return focus &&
           CompareStringOrdinal(driver::className(focus).c_str(), -1, L"Edit", -1, TRUE) == CSTR_EQUAL;
}

std::wstring fileName(const std::wstring& path) {
    return path.substr(path.find_last_of(L"\\/") + 1);
}

double measure(const Program& p, const std::wstring& workDir) {
    const double start = now();
    driver::Process process = driver::Process::launch(p.exe, workDir);
    // Polled every millisecond: the driver's 10 ms would blur differences of this size.
    const double deadline = start + 20000;
    while (!ready(p, process.id())) {
        if (now() > deadline || !process.running()) {
            throw std::runtime_error(driver::narrow(p.exe) + " never became ready");
        }
        Sleep(1);
    }
    return now() - start;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 6 || (argc - 3) % 3 != 0) {
        std::fwprintf(stderr,
                      L"usage: wait_ready RUNS WORKDIR EXE TITLE window|edit [EXE TITLE window|edit]...\n");
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    const std::wstring dir = argv[2];
    std::vector<Program> programs;
    for (int i = 3; i + 2 < argc; i += 3)
        programs.push_back({argv[i], argv[i + 1], std::wcscmp(argv[i + 2], L"edit") == 0, {}});

    try {
        // One unrecorded round first: it pays for loading the programs' files into the page cache.
        for (const Program& p : programs) measure(p, dir);
        // Alternating, so a drift of the machine weighs on every program alike.
        for (int r = 0; r < runs; ++r) {
            for (Program& p : programs) p.millis.push_back(measure(p, dir));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    for (const Program& p : programs) {
        std::wprintf(L"%-16ls median %7.1f ms  runs:", fileName(p.exe).c_str(), median(p.millis));
        for (double m : p.millis) std::wprintf(L" %.1f", m);
        std::wprintf(L"\n");
    }
    if (programs.size() >= 2) {
        std::wprintf(L"ratio %ls / %ls = %.2f\n", fileName(programs[0].exe).c_str(),
                     fileName(programs[1].exe).c_str(),
                     median(programs[0].millis) / median(programs[1].millis));
    }
    return 0;
}
