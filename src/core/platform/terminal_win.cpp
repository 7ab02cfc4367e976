/*
 * Asks the C runtime whether standard output is a character device, as a console is.
 */
#include "platform/terminal.h"

#include <cstdio>
#include <io.h>

namespace platform {

bool outputIsTerminal() {
    return _isatty(_fileno(stdout)) != 0;
}

} // namespace platform
