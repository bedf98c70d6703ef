#include "platform/base/console.h"

#include <unistd.h>

namespace mtw {

bool StdoutIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

}  // namespace mtw
