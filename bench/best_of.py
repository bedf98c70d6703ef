"""The benchmark scripts' timer: runs a command TRIES times with its standard
output sent to OUT and prints the best elapsed time in ms (with DECIMALS
places) and the most resident memory in kB, as "MS KB".

    python3 bench/best_of.py TRIES OUT DECIMALS COMMAND [ARG...]
"""
import os
import sys
import time

tries, out, decimals, cmd = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4:]
best, kb = None, 0
for _ in range(tries):
    fd = os.open(out, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    t = time.monotonic()
    # Spawned, not forked: the memory measured is the command's alone.
    pid = os.posix_spawnp(cmd[0], cmd, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, fd, 1)])
    _, status, ru = os.wait4(pid, 0)
    ms = (time.monotonic() - t) * 1000
    os.close(fd)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed" % cmd)
    best = ms if best is None else min(best, ms)
    kb = max(kb, ru.ru_maxrss)
print("%.*f %d" % (decimals, best, kb))
