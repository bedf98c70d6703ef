#!/usr/bin/env python3
"""The accounts of a school lab for the end-to-end tests: run as root (as CI
runs them), a test would prove nothing about file modes, since root ignores
them. This makes the group `uczniowie`, the students `uczen1`..`uczen3` and
the teacher `nauczyciel` (all in the group) when they are missing, and runs a
command as one of them, with the umask a lab account has (002).

As a module: `reexec_as(account)` at the start of a test script runs the
script again as that account when it runs as root, and returns when it
already runs as an ordinary user. As a command (for shell scripts):
    lab_accounts.py ACCOUNT COMMAND [ARG...]
runs COMMAND as ACCOUNT when run as root, else as the caller.

The variable MTW_LAB_ACCOUNT tells the command which account it runs as."""

import fcntl
import grp
import os
import pwd
import subprocess
import sys

GROUP = "uczniowie"
ACCOUNTS = ["uczen1", "uczen2", "uczen3", "nauczyciel"]
LAB_UMASK = 0o002


def ensure_accounts():
    """Makes the group and the accounts (as root); useradd does not run
    beside itself, so tests started together take turns on a lock."""
    with open("/tmp/.mtw-lab-accounts.lock", "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            grp.getgrnam(GROUP)
        except KeyError:
            subprocess.run(["groupadd", GROUP], check=True, capture_output=True)
        for name in ACCOUNTS:
            try:
                pwd.getpwnam(name)
            except KeyError:
                subprocess.run(["useradd", "-M", "-N", "-g", GROUP, "-s", "/usr/sbin/nologin",
                                "-d", "/nonexistent", name], check=True, capture_output=True)


def shared_folder(path):
    """Makes `path` a folder the class shares, as the lab's set-up does:
    group uczniowie, setgid, writable by the group (chmod 2775)."""
    os.makedirs(path, exist_ok=True)
    if os.geteuid() == 0:
        os.chown(path, pwd.getpwnam("nauczyciel").pw_uid, grp.getgrnam(GROUP).gr_gid)
    os.chmod(path, 0o2775)


def command_as(account, argv):
    """`argv` run as `account` (its group the lab group) with the lab's umask."""
    # The accounts log in to nothing (their shell is nologin), and tmux runs
    # a session's command through $SHELL, or the account's login shell when
    # it is unset: a plain shell is given so that a session can start.
    env = dict(os.environ, MTW_LAB_ACCOUNT=account, HOME="/tmp", SHELL="/bin/sh")
    if os.geteuid() != 0:
        return subprocess.call(argv, env=env)
    ensure_accounts()
    pw = pwd.getpwnam(account)
    gid = grp.getgrnam(GROUP).gr_gid

    def become():
        os.setgroups([gid])
        os.setgid(gid)
        os.setuid(pw.pw_uid)
        os.umask(LAB_UMASK)

    return subprocess.call(argv, env=env, preexec_fn=become)


def system_python():
    """A Python the accounts may run: root's own (under /root) is closed to
    them; the system's is not."""
    for candidate in ("/usr/bin/python3", "/usr/local/bin/python3"):
        if os.path.exists(candidate):
            return candidate
    return sys.executable


def reexec_as(account):
    """Runs the calling script again as `account` when run as root and ends
    with its exit code; returns at once for an ordinary user."""
    if os.geteuid() != 0 or os.environ.get("MTW_LAB_ACCOUNT"):
        return
    sys.exit(command_as(account, [system_python()] + sys.argv))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(command_as(sys.argv[1], sys.argv[2:]))
