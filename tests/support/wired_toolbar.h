// The toolbar as the program makes it: the form with its desktop pieces set up on it.
#pragma once

#include <memory>
#include <utility>

#include "Tbx/desktop/desktop_integration.h"
#include "Tbx/main.h"
#include "platform/wave_out.h"

namespace velmo::test {

class WiredToolbar : public TfTbx {
  public:
    explicit WiredToolbar(std::unique_ptr<WaveOut> waveOut) : TfTbx(std::move(waveOut)) {
        SetUpDesktopIntegration(*this);
    }
};

}  // namespace velmo::test
