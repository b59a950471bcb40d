#include "Tbx/errors/error_sink.h"

#include <utility>

namespace velmo {

namespace {

ErrorSink& InstalledSink() {
    static ErrorSink sink;
    return sink;
}

}  // namespace

void InstallErrorSink(ErrorSink sink) {
    InstalledSink() = std::move(sink);
}

void ReportError(const QString& text) {
    if (const ErrorSink& sink = InstalledSink()) {
        sink(text);
    } else {
        qWarning("%s", qPrintable(text));
    }
}

}  // namespace velmo
