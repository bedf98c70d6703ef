// Linked into every test program. The expectations of the tests hold for the
// built-in settings, so every variable a machine may set for the programs
// (code page, cipher keys, results folder, printer, journal, colours) is
// cleared before any test runs, and the machine's setting file is left out
// (an empty MTW_CONFIG): a test's outcome must not depend on the machine it
// runs on. Tests that want a setting set it themselves and clear it after.
// The scripts that ctest runs get the same from the build
// (mtw_own_settings).

#include <stdlib.h>

#include <string>

#include "platform/base/settings.h"

namespace {

const bool kDefaultEnvironment = [] {
    for (std::string_view name : mtw::SettingNames()) unsetenv(std::string(name).c_str());
    unsetenv("NO_COLOR");
    setenv("MTW_CONFIG", "", 1);
    return true;
}();

}  // namespace
