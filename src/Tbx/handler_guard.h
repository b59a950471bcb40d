// Runs a handler from an event override with the same error report a connected handler gets.
#pragma once

#include <exception>

#include "velmo_application.h"

namespace velmo {

template <typename Handler>
void RunReporting(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ReportError(QString::fromStdString(error.what()));
    }
}

}  // namespace velmo
