#include "runtime/module_lifetime.h"

namespace velmo {

// Windows has no parent-death signal; a module there ends on its release message.
void EndWithStarter() {}

}  // namespace velmo
