// velmo-mailbox: the command mailbox from a shell, for users and module authors.
#include <cstdio>
#include <string>
#include <string_view>

#include "base/error.h"
#include "channel/mailbox_store.h"
#include "watch.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

constexpr const char* kSynopsis =
    "usage: velmo-mailbox read | write TEXT | clear | watch | --help\n";

constexpr const char* kUsage =
    "usage: velmo-mailbox COMMAND\n"
    "\n"
    "The command mailbox of the Velmo toolbar and its modules: one text slot,\n"
    "$XDG_CONFIG_HOME/Ulvo/Velmo/coma (~/.config when XDG_CONFIG_HOME is unset).\n"
    "\n"
    "commands:\n"
    "  read        print the stored text and a newline; print nothing when there is none\n"
    "  write TEXT  replace the stored text with TEXT (last writer wins)\n"
    "  clear       store the empty text: the slot is free\n"
    "  watch       print every change, each with the local time HH:MM:SS.mmm, until\n"
    "              interrupted; \"(empty)\" is the free slot, \"(missing)\" no value at all\n"
    "  --help      show this text\n"
    "\n"
    "example: velmo-mailbox write 'Kvo.File.Open:/home/me/clip.avi;'\n";

int ReadCommand(velmo::MailboxStore& store, char**) {
    const std::string text = store.Read(velmo::kNoValue);
    if (text != velmo::kNoValue) {
        std::printf("%s\n", text.c_str());
    }
    return 0;
}

int WriteCommand(velmo::MailboxStore& store, char** operands) {
    store.Write(operands[0]);
    return 0;
}

int ClearCommand(velmo::MailboxStore& store, char**) {
    store.Write("");
    return 0;
}

int WatchCommand(velmo::MailboxStore& store, char**) {
    return velmo::WatchMailbox(store);
}

struct Command {
    std::string_view name;
    int operands;
    int (*run)(velmo::MailboxStore&, char**);
};

constexpr Command kCommands[] = {
    {"read", 0, ReadCommand},
    {"write", 1, WriteCommand},
    {"clear", 0, ClearCommand},
    {"watch", 0, WatchCommand},
};

int BadUsage(const std::string& problem) {
    std::fprintf(stderr, "velmo-mailbox: %s\n%s", problem.c_str(), kSynopsis);
    return kBadUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return BadUsage("a command is needed");
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    for (const Command& command : kCommands) {
        if (command.name != name) {
            continue;
        }
        if (argc - 2 != command.operands) {
            return BadUsage(std::string(name) +
                            (command.operands == 0 ? " takes no argument" : " takes one TEXT"));
        }
        try {
            velmo::MailboxStore store;
            store.Open();
            return command.run(store, argv + 2);
        } catch (const velmo::Error& error) {
            std::fprintf(stderr, "velmo-mailbox: %s\n", error.what());
            return kFailed;
        }
    }
    return BadUsage("unknown command '" + std::string(name) + "'");
}
