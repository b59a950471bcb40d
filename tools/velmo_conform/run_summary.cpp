#include "run_summary.h"

#include <algorithm>

#include "wording.h"

namespace velmo::conform {

std::string_view OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::kPass:
            return "pass";
        case Outcome::kFail:
            return "fail";
        case Outcome::kSkipped:
            return "skipped";
    }
    return "skipped";
}

int ExitCodeOf(const std::vector<CheckRow>& rows) {
    const bool failed = std::any_of(rows.begin(), rows.end(), [](const CheckRow& row) {
        return row.required && row.outcome == Outcome::kFail;
    });
    return failed ? kRequiredFailed : kAllPassed;
}

namespace {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string VerdictWord(const RunSummary& summary) {
    switch (summary.exitCode) {
        case kAllPassed:
            return "pass";
        case kRequiredFailed:
            return "fail";
        default:
            return "cannot run";
    }
}

}  // namespace

void PrintTable(const RunSummary& summary, std::FILE* out) {
    std::fprintf(out, "velmo-conform: %s as %s\n", summary.module.c_str(), summary.tag.c_str());
    for (const std::string& media : summary.media) {
        std::fprintf(out, "  media: %s\n", media.c_str());
    }
    if (summary.exitCode == kCannotRun) {
        std::fprintf(out, "cannot run: %s\n", summary.error.c_str());
        return;
    }
    std::fprintf(out, "\n%-56s %-8s %7s  %s\n", "check", "result", "time", "detail");
    for (const CheckRow& row : summary.rows) {
        const std::string title = row.required ? row.title : row.title + " (advisory)";
        std::fprintf(out, "%-56s %-8s %6.2fs  %s\n", title.c_str(),
                     std::string(OutcomeName(row.outcome)).c_str(), row.seconds,
                     row.detail.c_str());
        if (row.outcome == Outcome::kFail && row.slot) {
            std::fprintf(out, "%-56s slot held %s\n", "", SlotText(*row.slot).c_str());
        }
    }
    std::fprintf(out, "\nverdict: %s\n", VerdictWord(summary).c_str());
}

void PrintJson(const RunSummary& summary, std::FILE* out) {
    std::string media;
    for (const std::string& path : summary.media) {
        media += (media.empty() ? "" : ", ") + JsonString(path);
    }
    std::fprintf(out, "{\n  \"module\": %s,\n  \"tag\": %s,\n  \"media\": [%s],\n",
                 JsonString(summary.module).c_str(), JsonString(summary.tag).c_str(),
                 media.c_str());
    std::fprintf(out, "  \"verdict\": %s,\n  \"exit\": %d,\n",
                 JsonString(VerdictWord(summary)).c_str(), summary.exitCode);
    if (summary.exitCode == kCannotRun) {
        std::fprintf(out, "  \"error\": %s,\n", JsonString(summary.error).c_str());
    }
    std::fprintf(out, "  \"checks\": [");
    for (std::size_t i = 0; i < summary.rows.size(); ++i) {
        const CheckRow& row = summary.rows[i];
        std::fprintf(out,
                     "%s\n    {\"id\": %s, \"check\": %s, \"required\": %s, \"result\": %s, "
                     "\"seconds\": %.3f, \"detail\": %s, \"slot\": %s}",
                     i == 0 ? "" : ",", JsonString(row.id).c_str(), JsonString(row.title).c_str(),
                     row.required ? "true" : "false", JsonString(OutcomeName(row.outcome)).c_str(),
                     row.seconds, JsonString(row.detail).c_str(),
                     row.slot ? JsonString(SlotText(*row.slot)).c_str() : "null");
    }
    std::fprintf(out, "%s]\n}\n", summary.rows.empty() ? "" : "\n  ");
}

}  // namespace velmo::conform
