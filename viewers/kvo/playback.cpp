#include "playback.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "base/overloaded.h"
#include "channel/ascii_case.h"
#include "midi_player.h"
#include "module_language.h"
#include "mpv_player.h"
#include "unplayable.h"

namespace kvo {

namespace {

bool IsMidi(const std::string& path) {
    const std::string extension =
        velmo::LowerAsciiLetters(std::filesystem::path(path).extension().string());
    return extension == ".mid" || extension == ".midi";
}

// Why path is no file to play, before a player is asked: the system's reason where it cannot
// be read; nothing for a readable regular file.
std::optional<std::string> NotAFile(const std::string& path) {
    if (path.empty()) {
        return velmo::ModuleText("файл не назван");
    }
    // Not blocking, so that a named pipe cannot hold the module up.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return velmo::SystemErrorText(errno);
    }
    struct stat status {};
    const bool known = ::fstat(file, &status) == 0;
    const int why = errno;
    ::close(file);
    if (!known) {
        return velmo::SystemErrorText(why);
    }
    if (S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return S_ISDIR(status.st_mode) ? velmo::ModuleText("это папка, а не файл")
                                   : velmo::ModuleText("это не обычный файл");
}

}  // namespace

Playback::Playback(velmo::ReportQueue& reports, const Wakeup& wakeup, VideoWindowSource& windows)
    : reports_(reports), wakeup_(wakeup), windows_(windows) {}

Playback::~Playback() = default;

void Playback::Apply(const Command& command) {
    if (const auto* open = std::get_if<velmo::OpenFile>(&command)) {
        Open(open->path);
        return;
    }
    if (!player_) {
        return;
    }
    std::visit(velmo::Overloaded{
                   [&](const velmo::PlayFile&) {
                       reports_.DropForResume();
                       player_->Play();
                   },
                   [&](const velmo::PauseFile&) { player_->Pause(); },
                   [&](const velmo::StopFile&) {
                       player_->Stop();
                       // The seek thumb goes back to the start with the picture.
                       reports_.PushPosition(0);
                   },
                   [&](const velmo::SeekFile& seek) {
                       if (player_->Seek(seek.milliseconds)) {
                           reports_.DropForResume();
                       }
                   },
                   [](const velmo::OpenFile&) {},
                   [](const velmo::FreeWindow&) {},
               },
               command);
}

void Playback::Open(const std::string& path) {
    reports_.DropForOpen();
    if (const auto why = NotAFile(path)) {
        // Nothing of an earlier file may play on behind the error the toolbar shows.
        player_.reset();
        ReportUnplayable(reports_, path, *why);
        return;
    }
    const Kind kind = IsMidi(path) ? Kind::kMidi : Kind::kMpv;
    if (!player_ || kind_ != kind) {
        // One player at a time: the other kind's is released first.
        player_.reset();
        try {
            player_ = Make(kind);
        } catch (const std::runtime_error& error) {
            ReportUnplayable(reports_, path, error.what());
            return;
        }
        kind_ = kind;
    }
    player_->Open(path);
}

std::unique_ptr<MediaPlayer> Playback::Make(Kind kind) {
    if (kind == Kind::kMidi) {
        return std::make_unique<MidiPlayer>(reports_, wakeup_);
    }
    return std::make_unique<MpvPlayer>(reports_, wakeup_, windows_);
}

void Playback::HandleEvents() {
    if (player_) {
        player_->HandleEvents();
    }
}

std::optional<std::chrono::milliseconds> Playback::ReportPosition(Clock::time_point now) {
    if (!player_ || !player_->Playing()) {
        return std::nullopt;
    }
    if (now >= nextPosition_) {
        reports_.PushPosition(player_->Position());
        nextPosition_ = now + kPositionEvery;
    }
    return std::chrono::ceil<std::chrono::milliseconds>(nextPosition_ - now);
}

bool Playback::Ended() const {
    return player_ && player_->Ended();
}

}  // namespace kvo
