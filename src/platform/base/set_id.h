#pragma once
// A program installed set-group-id (ZDAJACY with the group `mtw`, so that
// the lab's files can be closed to the students): what such a program must
// do before it trusts anything of the student who runs it. The settings
// module reads the environment through secure_getenv, which gives nothing
// to a set-id process, so its folders, keys and setting file come from the
// installation's setting file only.

#include <optional>

namespace mtw {

// True when the kernel runs this process with rights of its file's owner
// or group that its user does not have (AT_SECURE).
bool RunningSetId();

// Tests of what a set-id program refuses make RunningSetId answer
// `set_id` (nullopt: the kernel's answer again); returns the previous.
std::optional<bool> SetRunningSetIdForTest(std::optional<bool> set_id);

// Makes the process one that leaves no core dump and that another process
// of the same user cannot trace or read: its memory holds the keys and what
// it read with the group's rights.
void ForbidCoreDumps();

}  // namespace mtw
