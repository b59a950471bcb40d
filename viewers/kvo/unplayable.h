// Telling that a file cannot be played: a line on stderr and an error report for the toolbar.
#pragma once

#include <string>
#include <string_view>

#include "channel/report_queue.h"

namespace kvo {

// The report names the file by its name only, which is what the user chose in the dialog.
void ReportUnplayable(velmo::ReportQueue& reports, const std::string& path, std::string_view why);

}  // namespace kvo
