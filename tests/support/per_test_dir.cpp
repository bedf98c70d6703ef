// Linked into every test program: each test runs in a fresh temporary
// directory of its own as the current one (per_test_dir.h), so no test sees
// what another left behind and none writes into the build or source tree.

#include "support/per_test_dir.h"
