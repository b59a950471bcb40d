// Kvo, the media player module: plays what the toolbar's mailbox commands ask for.
#include <signal.h>

#include <chrono>
#include <csignal>
#include <exception>
#include <iostream>
#include <variant>

#include "channel/mailbox_store.h"
#include "command.h"
#include "mailbox_link.h"
#include "player.h"
#include "report_queue.h"

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

volatile std::sig_atomic_t g_quit = 0;

void RequestQuit(int) {
    g_quit = 1;
}

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = RequestQuit;
    // libmpv's threads need interrupted system calls restarted.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

void Apply(kvo::Player& player, const kvo::Command& command) {
    std::visit(Overloaded{
                   [&](const kvo::OpenFile& open) { player.Open(open.path); },
                   [&](const kvo::Play&) { player.Play(); },
                   [&](const kvo::Pause&) { player.Pause(); },
                   [&](const kvo::Stop&) { player.Stop(); },
                   [&](const kvo::Seek& seek) { player.Seek(seek.milliseconds); },
                   [](const kvo::FreeWindow&) {},
               },
               command);
}

void Run() {
    velmo::MailboxStore store;
    store.Open();
    kvo::MailboxLink link(store);
    kvo::ReportQueue reports;
    kvo::Player player(reports);

    auto next_poll = kvo::Player::Clock::now();
    while (g_quit == 0 && !player.Ended()) {
        const auto now = kvo::Player::Clock::now();
        if (now < next_poll) {
            // libmpv's events pace the loop: it sleeps until an event or the next poll.
            player.HandleEvents(std::chrono::ceil<std::chrono::milliseconds>(next_poll - now));
            continue;
        }
        next_poll = now + kPollInterval;
        if (const auto message = link.Poll(reports)) {
            if (const auto command = kvo::ReadCommand(*message)) {
                if (std::holds_alternative<kvo::FreeWindow>(*command)) {
                    return;  // the player's window goes with it
                }
                Apply(player, *command);
            }
        }
        player.ReportPosition(now);
    }
}

}  // namespace

int main() {
    CatchQuitSignals();
    try {
        Run();
    } catch (const std::exception& error) {
        std::cerr << "Kvo: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
