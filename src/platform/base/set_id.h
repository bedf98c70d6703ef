#pragma once
// A program installed set-group-id (ZDAJACY with the group `mtw`, so that
// the lab's files can be closed to the students): what such a program must
// do before it trusts anything of the student who runs it. The settings
// module reads the environment through secure_getenv, which gives nothing
// to a set-id process, so its folders, keys and setting file come from the
// installation's setting file only.
//
// The group is held only where the program must have it. DropGroupRights,
// first thing in main, makes the process work with its user's own group;
// the set-id group stays in the saved set-group-id, from where a
// GroupRights scope takes it for the files that are the group's (the lab's
// setting file, the tests folder and its tests, the results file, the
// answers journal and the lock of the results folder) and gives it back at
// the scope's end. Everything else (the options file, the run log, what it
// writes in the student's places) is done as the student. While the group
// is held, a link on the way to a file is followed only when root's: the
// student's own links are the student's, not the group's.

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

// A process whose effective group is not its real one (a set-group-id
// program) starts working with its real group; the effective one is kept
// to be taken again by GroupRights. Nothing for any other process. A
// process that cannot drop the group ends at once: it must not go on with
// rights it was not meant to use.
void DropGroupRights();

// Whether the set-id group is in effect now (false in a program that has
// none, or between the scopes that hold it).
bool GroupRightsHeld();

// The set-id group for a scope (`hold`), or the user's own group for a
// scope inside one that holds it (!`hold`: a run log line written while a
// lock is taken); the state before is restored at the scope's end. Nothing
// in a program that dropped no group.
class GroupRights {
  public:
    explicit GroupRights(bool hold = true);
    ~GroupRights();
    GroupRights(const GroupRights&) = delete;
    GroupRights& operator=(const GroupRights&) = delete;

  private:
    bool before_;
};

}  // namespace mtw
