// The player's commands as they arrive in the mailbox: the file and window commands every module
// answers.
#pragma once

#include <optional>

#include "channel/fields.h"
#include "channel/module_command.h"

namespace kvo {

using Command = velmo::FileCommand;

// The command a message taken for the player asks for; nothing for one it does not understand.
std::optional<Command> ReadCommand(const velmo::MessageFields& fields);

}  // namespace kvo
