#pragma once
// Ready-made faults for the file seam, for tests of the paths that handle a
// full disk, a failing device or a file that cannot be opened. A fault applies
// to every path whose last part equals `name` ignoring ASCII case ("" for
// every path), or matches it when it holds wildcards (".T.MTW.*.tmp" for the
// temporaries of a save of T.MTW, see TemporaryPattern in replace.h).

#include <cstdint>
#include <string>

#include "platform/base/file.h"
#include "platform/base/scoped_seam.h"

namespace mtw {

// Opening fails with EACCES, and so does making a second name (a hard link)
// under the name.
FileFaultHook CannotOpen(std::string name);
// Writes fail with EIO from byte `offset` of the file on.
FileFaultHook WriteErrorAt(std::string name, uint64_t offset);
// The file cannot grow past `capacity` bytes: the part of a write that fits
// goes through, then the write fails with ENOSPC.
FileFaultHook DiskFullAt(std::string name, uint64_t capacity);
// Reads fail with EIO from byte `offset` on.
FileFaultHook ReadErrorAt(std::string name, uint64_t offset);

// Installs a hook for the lifetime of the object and restores the previous one.
using ScopedFileFault = ScopedSeam<&SetFileFaultHook>;

}  // namespace mtw
