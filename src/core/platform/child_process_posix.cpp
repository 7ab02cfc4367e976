#include "platform/child_process.h"

namespace platform {

// QProcess already looks a bare name up on the search path and starts scripts by their "#!" line.
void prepareChild(QProcess*, ChildConsole) {}

} // namespace platform
