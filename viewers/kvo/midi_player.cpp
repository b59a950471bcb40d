#include "midi_player.h"

#include <fluidsynth.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "module_language.h"
#include "sample_output.h"
#include "sound_font.h"
#include "unplayable.h"

namespace kvo {

namespace {

// About 6 ms: how late an event may sound, and how often a pause is looked for.
constexpr std::size_t kBlockFrames = 256;
// Far larger than any song; a larger file is refused before it is read.
constexpr std::uintmax_t kLargestFile = 16 * 1024 * 1024;

std::uint64_t FrameAt(std::int64_t microseconds) {
    // Whole seconds first, so that no length of a song overflows.
    const auto time = static_cast<std::uint64_t>(std::max<std::int64_t>(microseconds, 0));
    return time / 1'000'000 * SampleOutput::kRate +
           time % 1'000'000 * SampleOutput::kRate / 1'000'000;
}

std::int32_t Milliseconds(std::uint64_t frame) {
    return velmo::ReportMilliseconds(static_cast<double>(frame) / SampleOutput::kRate);
}

bool SoundsANote(const MidiEvent& event) {
    const std::uint8_t kind = event.status & 0xF0;
    return kind == 0x80 || kind == 0x90 || kind == 0xA0;
}

std::string NoSoundFont() {
    std::string places;
    for (const std::string& place : SoundFontPlaces()) {
        places += (places.empty() ? "" : ", ") + place;
    }
    return velmo::Filled(velmo::ModuleText("не установлен SoundFont General MIDI (установите "
                                           "timgm6mb-soundfont; искали %1)"),
                         places);
}

std::optional<std::string> ReadSmallFile(const std::string& path) {
    std::error_code failed;
    const auto size = std::filesystem::file_size(path, failed);
    if (failed || size > kLargestFile) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

MidiPlayer::MidiPlayer(velmo::ReportQueue& reports, const Wakeup& wakeup)
    : MediaPlayer(reports, wakeup) {
    const auto soundFont = FindSoundFont();
    if (!soundFont) {
        throw std::runtime_error(NoSoundFont());
    }
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", SampleOutput::kRate);
    synth_ = settings_ != nullptr ? new_fluid_synth(settings_) : nullptr;
    if (synth_ == nullptr || fluid_synth_sfload(synth_, soundFont->c_str(), 1) == FLUID_FAILED) {
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
        throw std::runtime_error("FluidSynth cannot load the SoundFont " + *soundFont);
    }
    renderer_ = std::thread(&MidiPlayer::Render, this);
}

MidiPlayer::~MidiPlayer() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_one();
    renderer_.join();
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

void MidiPlayer::Open(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        loaded_ = false;
        playing_ = false;
        atEnd_ = false;
    }
    const auto bytes = ReadSmallFile(path);
    if (!bytes) {
        ReportUnplayable(reports_, path, velmo::ModuleText("файл не читается"));
        return;
    }
    auto read = ReadMidiSong(*bytes);
    if (const auto* error = std::get_if<MidiError>(&read)) {
        ReportUnplayable(reports_, path, error->reason);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        song_ = std::move(std::get<MidiSong>(read));
        loaded_ = true;
        playing_ = true;
        pendingFrame_ = 0;
        heardFrame_ = 0;
        reports_.PushLength(velmo::ReportMilliseconds(static_cast<double>(song_.length) / 1e6));
    }
    changed_.notify_one();
}

void MidiPlayer::Play() {
    {
        std::lock_guard lock(mutex_);
        if (!loaded_) {
            return;
        }
        if (atEnd_) {
            pendingFrame_ = 0;
            atEnd_ = false;
        }
        playing_ = true;
    }
    changed_.notify_one();
}

void MidiPlayer::Pause() {
    std::lock_guard lock(mutex_);
    playing_ = false;
}

void MidiPlayer::Stop() {
    std::lock_guard lock(mutex_);
    playing_ = false;
    atEnd_ = false;
    pendingFrame_ = 0;
}

bool MidiPlayer::Seek(std::int64_t milliseconds) {
    bool resume = false;
    {
        std::lock_guard lock(mutex_);
        if (!loaded_) {
            return false;
        }
        const std::uint64_t end = FrameAt(song_.length);
        const std::int64_t lastMillisecond = song_.length / 1000 + 1;
        const std::uint64_t target = std::min(
            FrameAt(std::clamp<std::int64_t>(milliseconds, 0, lastMillisecond) * 1000), end);
        pendingFrame_ = target;
        if (target >= end) {
            // Beyond the end is the end, paused or not.
            EndHere();
            return false;
        }
        // After the end, a seek is how the toolbar repeats: it plays on without a play command.
        resume = atEnd_;
        if (resume) {
            atEnd_ = false;
            playing_ = true;
        }
    }
    changed_.notify_one();
    return resume;
}

void MidiPlayer::HandleEvents() {
    std::lock_guard lock(mutex_);
    if (ends_ != reportedEnds_) {
        reportedEnds_ = ends_;
        // A seek that came first has already played on from the end.
        if (atEnd_) {
            reports_.PushStop();
        }
    }
}

bool MidiPlayer::Playing() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

std::int32_t MidiPlayer::Position() {
    std::lock_guard lock(mutex_);
    return Milliseconds(pendingFrame_.value_or(heardFrame_));
}

void MidiPlayer::EndHere() {
    playing_ = false;
    atEnd_ = true;
    heardFrame_ = FrameAt(song_.length);
    ++ends_;
    wakeup_.Notify();
}

void MidiPlayer::Render() {
    std::vector<std::int16_t> samples(kBlockFrames * SampleOutput::kChannels);
    std::unique_ptr<SampleOutput> output;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!playing_) {
            // Paused or stopped: the stream goes, so that an idle player costs nothing.
            if (output) {
                lock.unlock();
                output.reset();
                lock.lock();
                continue;
            }
            changed_.wait(lock, [this] { return quit_ || playing_; });
        }
        if (quit_) {
            break;
        }
        if (!output) {
            lock.unlock();
            output = OpenSampleOutput();
            lock.lock();
            continue;
        }
        if (pendingFrame_) {
            MoveTo(*pendingFrame_);
            pendingFrame_.reset();
        }
        PlayBlock(samples.data(), kBlockFrames);
        lock.unlock();
        output->Write(samples.data(), kBlockFrames);
        const std::uint64_t delay = output->Delay();
        lock.lock();
        if (!pendingFrame_ && playing_) {
            heardFrame_ = frame_ > delay ? frame_ - delay : 0;
        }
        if (frame_ >= FrameAt(song_.length) && playing_ && !pendingFrame_) {
            EndHere();
        }
    }
    lock.unlock();
    output.reset();
}

void MidiPlayer::MoveTo(std::uint64_t frame) {
    // Programs, controllers and bends before the new place still hold there; notes do not.
    fluid_synth_system_reset(synth_);
    nextEvent_ = 0;
    while (nextEvent_ < song_.events.size() &&
           FrameAt(song_.events[nextEvent_].microseconds) < frame) {
        if (!SoundsANote(song_.events[nextEvent_])) {
            Send(song_.events[nextEvent_]);
        }
        ++nextEvent_;
    }
    frame_ = frame;
    heardFrame_ = frame;
}

void MidiPlayer::PlayBlock(std::int16_t* samples, std::size_t frames) {
    const std::uint64_t blockEnd = frame_ + frames;
    while (nextEvent_ < song_.events.size() &&
           FrameAt(song_.events[nextEvent_].microseconds) < blockEnd) {
        Send(song_.events[nextEvent_++]);
    }
    fluid_synth_write_s16(synth_, static_cast<int>(frames), samples, 0, 2, samples, 1, 2);
    frame_ = blockEnd;
}

void MidiPlayer::Send(const MidiEvent& event) {
    const int channel = event.status & 0x0F;
    switch (event.status & 0xF0) {
        case 0x80:
            fluid_synth_noteoff(synth_, channel, event.data1);
            break;
        case 0x90:
            if (event.data2 == 0) {
                fluid_synth_noteoff(synth_, channel, event.data1);
            } else {
                fluid_synth_noteon(synth_, channel, event.data1, event.data2);
            }
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth_, channel, event.data1, event.data2);
            break;
        case 0xB0:
            fluid_synth_cc(synth_, channel, event.data1, event.data2);
            break;
        case 0xC0:
            fluid_synth_program_change(synth_, channel, event.data1);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth_, channel, event.data1);
            break;
        case 0xE0:
            fluid_synth_pitch_bend(synth_, channel, event.data1 | (event.data2 << 7));
            break;
        default:
            break;
    }
}

}  // namespace kvo
