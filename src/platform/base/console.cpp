#include "platform/base/console.h"

#include <langinfo.h>
#include <unistd.h>

#include <cstring>

namespace mtw {

bool StdoutIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

bool LocaleIsUtf8() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace mtw
