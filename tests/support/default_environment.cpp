// Linked into every test program. The expectations of the tests hold for the
// built-in settings, so the variables a machine may set for the programs
// (code page, cipher keys, results folder, printer standard) are cleared
// before any test runs, and the machine's setting file is left out (an empty
// MTW_CONFIG): a test's outcome must not depend on the machine it runs on.
// Tests that want a setting set it themselves and clear it after.

#include <stdlib.h>

#include <initializer_list>

namespace {

const bool kDefaultEnvironment = [] {
    for (const char* name : {"MTW_CODEPAGE", "MTW_PASSWORD_KEY", "MTW_RESULTS_KEY",
                             "MTW_PROGRAM_KEY", "MTW_RESULTS_DIR", "MTW_PRINT_STANDARD"})
        unsetenv(name);
    setenv("MTW_CONFIG", "", 1);
    return true;
}();

}  // namespace
