// Linked into every test program. The expectations of the tests hold for the
// built-in settings, so the variables a machine may set for the programs
// (code page, cipher keys, results folder) are cleared before any test runs:
// a test's outcome must not depend on the environment it was started in.
// Tests that want a setting set it themselves and clear it after.

#include <stdlib.h>

#include <initializer_list>

namespace {

const bool kDefaultEnvironment = [] {
    for (const char* name : {"MTW_CODEPAGE", "MTW_PASSWORD_KEY", "MTW_RESULTS_KEY",
                             "MTW_PROGRAM_KEY", "MTW_RESULTS_DIR"})
        unsetenv(name);
    return true;
}();

}  // namespace
