#include "command.h"

#include "channel/messages.h"

namespace kvo {

std::optional<Command> ReadCommand(const velmo::MessageFields& fields) {
    if (fields.target != velmo::kTagPlayer) {
        return std::nullopt;
    }
    return velmo::ReadFileCommand(fields);
}

}  // namespace kvo
