// The store from a shell, so that the test script can check it against `wine reg`:
//   mailbox_probe write TEXT    stores TEXT
//   mailbox_probe read DEFAULT  prints the stored text, or DEFAULT when there is none
// A store error goes to standard error as its text, with exit code 1.
#include <cstdio>
#include <string>
#include <string_view>

#include "base/error.h"
#include "channel/mailbox_store.h"

int main(int argc, char** argv) {
    const std::string_view command = argc == 3 ? argv[1] : "";
    if (command != "write" && command != "read") {
        std::fputs("usage: mailbox_probe write TEXT | read DEFAULT\n", stderr);
        return 2;
    }
    try {
        velmo::MailboxStore store;
        store.Open();
        if (command == "write") {
            store.Write(argv[2]);
        } else {
            std::printf("%s\n", store.Read(argv[2]).c_str());
        }
    } catch (const velmo::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
