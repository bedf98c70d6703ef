#include "platform/base/console.h"

#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mtw {

bool StdoutIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

bool LocaleIsUtf8() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

void WriteAllToStdout(const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = write(STDOUT_FILENO, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

}  // namespace mtw
