// The summary of a run (its checks and their verdict), printed as a table or as one JSON document.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "check_row.h"

namespace velmo::conform {

inline constexpr int kAllPassed = 0;
inline constexpr int kRequiredFailed = 1;
inline constexpr int kCannotRun = 2;

struct RunSummary {
    std::string module;
    std::string tag;
    std::vector<std::string> media;
    std::vector<CheckRow> rows;
    std::string error;  // why the module cannot run
    int exitCode = kAllPassed;
};

// 1 when a required row failed, else 0.
int ExitCodeOf(const std::vector<CheckRow>& rows);

void PrintTable(const RunSummary& summary, std::FILE* out);
void PrintJson(const RunSummary& summary, std::FILE* out);

}  // namespace velmo::conform
