#include "midi_song.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "module_language.h"

namespace kvo {

namespace {

constexpr std::uint32_t kDefaultTempo = 500'000;  // microseconds per beat: 120 beats a minute
// Far more than any song has; a file that claims more is no song to keep in memory.
constexpr std::size_t kMostEvents = 4'000'000;

class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size() - at_; }
    std::optional<std::uint8_t> Peek() const {
        return at_ < bytes_.size() ? std::optional<std::uint8_t>(Byte(at_)) : std::nullopt;
    }
    std::optional<std::uint32_t> Fixed(int count) {
        if (Left() < static_cast<std::size_t>(count)) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 8) | Byte(at_++);
        }
        return value;
    }
    // A variable-length quantity: seven bits a byte, at most four bytes.
    std::optional<std::uint32_t> Variable() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4 && at_ < bytes_.size(); ++i) {
            const std::uint8_t byte = Byte(at_++);
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) {
                return value;
            }
        }
        return std::nullopt;
    }
    std::optional<std::string_view> Take(std::size_t count) {
        if (Left() < count) {
            return std::nullopt;
        }
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }
    // Up to count bytes: all that is left when fewer are.
    std::string_view TakeUpTo(std::size_t count) { return *Take(std::min(count, Left())); }

  private:
    std::uint8_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

// An event on the clock of ticks: a channel message, or a tempo change when tempo is set.
struct TickEvent {
    std::uint64_t tick;
    MidiEvent message;
    std::uint32_t tempo;
};

struct Tracks {
    std::vector<TickEvent> events;
    std::uint64_t lastTick = 0;
};

std::size_t DataBytes(std::uint8_t status) {
    const std::uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Reads one track into tracks; a track broken part-way keeps what came before the break.
void ReadTrack(std::string_view chunk, Tracks& tracks) {
    ByteReader track(chunk);
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (track.Left() > 0 && tracks.events.size() < kMostEvents) {
        const auto delta = track.Variable();
        const auto next = track.Peek();
        if (!delta || !next) {
            return;
        }
        tick += *delta;
        tracks.lastTick = std::max(tracks.lastTick, tick);
        std::uint8_t status = *next;
        if (status >= 0x80) {
            track.Fixed(1);
        } else if (running == 0) {
            return;
        } else {
            status = running;
        }
        if (status == 0xFF) {
            running = 0;
            const auto type = track.Fixed(1);
            const auto size = type ? track.Variable() : std::nullopt;
            const auto data = size ? track.Take(*size) : std::nullopt;
            if (!data) {
                return;
            }
            if (*type == 0x51 && data->size() >= 3) {
                const auto tempo = ByteReader(*data).Fixed(3);
                tracks.events.push_back({tick, {}, std::max<std::uint32_t>(*tempo, 1)});
            } else if (*type == 0x2F) {
                return;
            }
        } else if (status == 0xF0 || status == 0xF7) {
            running = 0;
            const auto size = track.Variable();
            if (!size || !track.Take(*size)) {
                return;
            }
        } else if (status >= 0xF0) {
            return;
        } else {
            running = status;
            MidiEvent message{0, status, 0, 0};
            const auto data = track.Fixed(static_cast<int>(DataBytes(status)));
            if (!data || (*data & 0x8080) != 0) {
                return;
            }
            message.data1 = static_cast<std::uint8_t>(DataBytes(status) == 1 ? *data : *data >> 8);
            message.data2 = static_cast<std::uint8_t>(DataBytes(status) == 1 ? 0 : *data & 0x7F);
            tracks.events.push_back({tick, message, 0});
        }
    }
}

// Turns ticks into microseconds: by the tempo map for beats, by the frame rate for SMPTE.
class TickClock {
  public:
    explicit TickClock(std::uint16_t division) {
        if ((division & 0x8000) != 0) {
            const int frames = -static_cast<std::int8_t>(division >> 8);
            const double rate = frames == 29 ? 29.97 : frames;
            smpteTick_ = 1e6 / (rate * (division & 0xFF));
        } else {
            beatTicks_ = division;
        }
    }
    void SetTempo(std::uint64_t tick, std::uint32_t tempo) {
        startMicroseconds_ = At(tick);
        startTick_ = tick;
        tempo_ = tempo;
    }
    std::int64_t At(std::uint64_t tick) const {
        const double ticks = static_cast<double>(tick - startTick_);
        const double since = smpteTick_ > 0 ? ticks * smpteTick_ : ticks * tempo_ / beatTicks_;
        // Half the range, so that sums of these never overflow.
        constexpr double kLongest =
            static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
        return static_cast<std::int64_t>(
            std::min(static_cast<double>(startMicroseconds_) + since, kLongest));
    }

  private:
    double smpteTick_ = 0;
    std::uint32_t beatTicks_ = 1;
    std::uint32_t tempo_ = kDefaultTempo;
    std::uint64_t startTick_ = 0;
    std::int64_t startMicroseconds_ = 0;
};

}  // namespace

std::variant<MidiSong, MidiError> ReadMidiSong(std::string_view bytes) {
    ByteReader file(bytes);
    const auto magic = file.Take(4);
    if (!magic || *magic != "MThd") {
        return MidiError{velmo::ModuleText("это не файл MIDI")};
    }
    const auto headerSize = file.Fixed(4);
    const auto header = headerSize && *headerSize >= 6 ? file.Take(*headerSize) : std::nullopt;
    if (!header) {
        return MidiError{velmo::ModuleText("повреждён заголовок MIDI")};
    }
    const auto division = static_cast<std::uint16_t>(*ByteReader(header->substr(4)).Fixed(2));
    if ((division & 0x7FFF) == 0 || ((division & 0x8000) != 0 && (division & 0xFF) == 0)) {
        return MidiError{velmo::ModuleText("повреждён заголовок MIDI")};
    }
    Tracks tracks;
    bool anyTrack = false;
    while (file.Left() >= 8) {
        const auto id = *file.Take(4);
        const std::string_view chunk = file.TakeUpTo(*file.Fixed(4));
        if (id == "MTrk") {
            anyTrack = true;
            ReadTrack(chunk, tracks);
        }
    }
    if (!anyTrack) {
        return MidiError{velmo::ModuleText("в файле нет дорожки MIDI")};
    }
    std::stable_sort(tracks.events.begin(), tracks.events.end(),
                     [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });
    TickClock clock(division);
    MidiSong song;
    song.events.reserve(tracks.events.size());
    for (const TickEvent& event : tracks.events) {
        if (event.tempo != 0) {
            clock.SetTempo(event.tick, event.tempo);
            continue;
        }
        MidiEvent message = event.message;
        message.microseconds = clock.At(event.tick);
        song.events.push_back(message);
    }
    song.length = clock.At(tracks.lastTick);
    return song;
}

}  // namespace kvo
