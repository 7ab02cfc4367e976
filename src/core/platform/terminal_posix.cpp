/*
 * Asks isatty about standard output's descriptor; it returns 1 for a terminal.
 */
#include "platform/terminal.h"

#include <unistd.h>

namespace platform {

bool outputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

} // namespace platform
