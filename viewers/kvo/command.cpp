#include "command.h"

#include <variant>

#include "channel/messages.h"

namespace kvo {

std::optional<Command> ReadCommand(const velmo::MessageFields& fields) {
    if (fields.target != velmo::kTagPlayer) {
        return std::nullopt;
    }
    auto command = velmo::ReadFileCommand(fields);
    if (const auto* open = command ? std::get_if<velmo::OpenFile>(&*command) : nullptr;
        open && open->path.empty()) {
        return std::nullopt;
    }
    return command;
}

}  // namespace kvo
