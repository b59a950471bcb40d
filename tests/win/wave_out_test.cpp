// The wave-out volume on a machine without a wave output device.
// windows.h first: the headers of its family build on it.
#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

#include "platform/wave_out.h"

namespace {

TEST(WaveOutWithoutDevice, SettingTheVolumeReturnsWithoutEffectOrError) {
    ASSERT_EQ(waveOutGetNumDevs(), 0u) << "this check needs a machine without wave output";
    const auto waveOut = velmo::CreateSystemWaveOut();
    for (const std::uint32_t word : {0x7ECF7ECDu, 0u, 0xFFFFFFFFu}) {
        EXPECT_NO_THROW(waveOut->SetVolume(word));
    }
    DWORD volume = 0;
    EXPECT_NE(waveOutGetVolume(reinterpret_cast<HWAVEOUT>(0), &volume),
              static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(waveOutGetNumDevs(), 0u);
}

}  // namespace
