#!/usr/bin/env python3
"""The student program in a real terminal (tmux): from the about box through
a test and a learning run to the end of the program, then the results file
read back with `mtw results --csv`, on a terminal of 80x24 (what xterm, PuTTY
and GNOME Terminal open with), where every screen waited for shows its window
whole (tests/support/whole_screen.py). Also: the control keys are only keys, a
terminal below 80x24 is asked to grow, the menu is centred again when the
terminal changes its size, a test without questions is refused with its
reason, and SIGTERM and SIGHUP end the program with the terminal restored.
Run as root (as CI runs it), the script runs itself again as the student
`uczen1` of the lab's accounts, in a folder the class shares (setgid,
group-writable), so file modes mean what they do in a school.

Usage: e2e_zdajacy.py ZDAJACY mtw SAMPLES_DIR"""

import json
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The modules below are imported from the source tree, which a test leaves
# as it found it.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
# The independent writer of test files, for a test the programs never make.
sys.path.insert(0, os.path.join(HERE, "..", "mtw"))
import lab_accounts  # noqa: E402
import mtwgen  # noqa: E402
import whole_screen  # noqa: E402

lab_accounts.reexec_as("uczen1")

ZDAJACY, MTW, SAMPLES = (os.path.abspath(a) for a in sys.argv[1:4])
SOCKET = "mtw-e2e-%d" % os.getpid()
failures = []
# The rows of the terminal the program is started in.
ROWS = 24


def tmux(*args, check=True):
    r = subprocess.run(["tmux", "-L", SOCKET] + list(args), capture_output=True, text=True,
                       timeout=20)
    if check and r.returncode != 0:
        raise RuntimeError("tmux %s: %s" % (" ".join(args), r.stderr))
    return r.stdout


def screen(session):
    return tmux("capture-pane", "-p", "-t", session)


def wait_for(session, text, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        s = screen(session)
        if text in s:
            rows = int(tmux("display-message", "-p", "-t", session, "#{window_height}"))
            cut = whole_screen.problems(s, rows)
            expect(not cut, "at %r the screen is cut: %s\n%s" % (text, "; ".join(cut), s))
            return s
        time.sleep(0.1)
    raise RuntimeError("%r never appeared; the screen:\n%s" % (text, screen(session)))


def wait_gone(session, text, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        s = screen(session)
        if text not in s:
            return s
        time.sleep(0.1)
    raise RuntimeError("%r never went; the screen:\n%s" % (text, screen(session)))


def keys(session, *k):
    tmux("send-keys", "-t", session, *k)
    time.sleep(0.15)


def typed(session, text):
    tmux("send-keys", "-t", session, "-l", text)
    time.sleep(0.15)


def expect(cond, what):
    if not cond:
        failures.append(what)
        print("FAILED:", what, file=sys.stderr)


def start(session, folder, width=80, height=ROWS, after="sleep 60"):
    env = "LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color MTW_RESULTS_DIR='%s'" % folder
    cmd = ("cd '%s' && %s '%s'; echo EXIT=$?; echo TTY: $(stty -a | tr ' ;' '\\n\\n' | "
           "grep -x -e icanon -e -icanon -e echo -e -echo) :TTY; %s"
           % (folder, env, ZDAJACY, after))
    tmux("new-session", "-d", "-s", session, "-x", str(width), "-y", str(height), cmd)


def program_pid(session):
    pane = tmux("list-panes", "-t", session, "-F", "#{pane_pid}").strip()
    out = subprocess.run(["pgrep", "-P", pane, "-x", "ZDAJACY"], capture_output=True,
                         text=True).stdout.split()
    if not out:
        # the shell may have exec'd the program itself
        out = subprocess.run(["pgrep", "-P", pane], capture_output=True, text=True).stdout.split()
    return int(out[0]) if out else None


def questions(path):
    out = subprocess.run([MTW, "show", "--json", path], capture_output=True, text=True,
                         timeout=20, check=True).stdout
    return json.loads(out)


def answer_key(test, q, best=True):
    """The key that gives the question its best (or its worst) answer."""
    if q["kind"] == "written":
        if not best:
            return "nie wiem", True
        top = max(q["answers"], key=lambda a: a["points"])
        return top["text"], True
    labels = test["options"]["labels"]
    counted = q["answers"][: q["answers_counted"]]
    pick = max if best else min
    i = pick(range(len(counted)), key=lambda k: counted[k]["points"])
    first = {"small": "a", "capital": "A"}.get(labels, "1")
    return chr(ord(first) + i), False


def on_screen_question(test, s):
    flat = " ".join(s.split())
    for q in test["questions"]:
        words = " ".join(q["text"].split())
        if words[:30] in flat:
            return q
    return None


def run_questions(session, test, menu_marker, learning, best=True, resize=False):
    """Answers every question on screen until the second menu is back; with
    `resize`, the terminal grows and shrinks back under the first question,
    which must stay whole."""
    seen = 0
    end = time.time() + 60
    while time.time() < end:
        s = screen(session)
        if menu_marker in s and "Powrót" in s and on_screen_question(test, s) is None:
            return seen
        q = on_screen_question(test, s)
        if q is None:
            # the points window, or the summary: the summary waits for a key
            if not learning and ("Ocena" in s or "ocena" in s):
                keys(session, "Enter")
            time.sleep(0.2)
            continue
        if resize and seen == 0:
            for w, h in ((110, 35), (80, 25), (80, ROWS)):
                tmux("resize-window", "-t", session, "-x", str(w), "-y", str(h))
                time.sleep(0.4)
                expect(on_screen_question(test, screen(session)) is q,
                       "the question stays on the screen at %dx%d" % (w, h))
        text, written = answer_key(test, q, best)
        if written:
            typed(session, text)
            keys(session, "Enter")
        else:
            typed(session, text)
        seen += 1
        # the next question (or the points window) replaces this one
        deadline = time.time() + 5
        while time.time() < deadline and on_screen_question(test, screen(session)) is q:
            time.sleep(0.1)
    raise RuntimeError("the run did not end; the screen:\n" + screen(session))


def end_from_first_menu(session, what):
    """Esc on the first menu: the program ends, with 0. Gives its output."""
    keys(session, "Escape")
    out = wait_for(session, "EXIT=")
    expect("EXIT=0" in out, what)
    tmux("kill-session", "-t", session, check=False)
    return out


def results_csv(folder):
    return subprocess.run([MTW, "results", "--csv"], cwd=folder, capture_output=True,
                          text=True, timeout=20).stdout


def main_flow(folder):
    s = "flow"
    start(s, folder)
    wait_for(s, "O programie")
    expect("Komputerowe testy dla szkół" in screen(s), "the about text is shown")
    keys(s, "Enter")
    wait_for(s, "Wybór testu")
    wait_for(s, "Wybór nowego testu, nauka i testowanie")
    keys(s, "Enter")
    wait_for(s, "Odczyt testu")
    expect("GEOGRAF.MTW" in screen(s), "the chooser lists the sample tests")
    keys(s, "Enter")  # GEOGRAF.MTW is first
    wait_for(s, "Nauka")
    test = questions(os.path.join(folder, "GEOGRAF.MTW"))

    # The test: the student's data, then every question; then the next
    # student takes the same test, answering everything wrong.
    for name, surname, number, best in (("Jan", "Kowalski", "7", True),
                                        ("Ewa", "Nowak", "12", False)):
        keys(s, "Enter")
        wait_for(s, "Dane ucznia")
        for field in (name, surname, "3b", number):
            typed(s, field)
            keys(s, "Enter")  # on to the next field; after the last, the OK button
        keys(s, "Space")  # which confirms
        wait_for(s, "Poprawnie wprowadziłeś swoje dane?")
        keys(s, "Enter")  # Tak
        n = run_questions(s, test, "Nauka", learning=False, best=best, resize=best)
        expect(n == len(test["questions"]), "every question of the test was asked (%d)" % n)
        wait_for(s, "Rozpoczęcie testowania")

    # The learning run.
    keys(s, "Down")
    keys(s, "Enter")
    n = run_questions(s, test, "Nauka", learning=True)
    expect(n == len(test["questions"]), "every question was learnt (%d)" % n)

    keys(s, "Escape")
    wait_for(s, "Wybór testu")
    keys(s, "Escape")
    out = wait_for(s, "EXIT=")
    expect("Dziękuję" in out, "the closing line is written")
    expect("EXIT=0" in out, "the program ends with 0")
    tmux("kill-session", "-t", s, check=False)
    print("two test runs and a learning run: %d questions each" % len(test["questions"]))

    # The class shares the results file: the next student's program must be
    # able to write it whatever this student's umask.
    mode = os.stat(os.path.join(folder, "PRS310_T.WYN")).st_mode
    expect(mode & 0o060 == 0o060, "the results file is the class's to write: %o" % mode)
    csv = results_csv(folder).strip().splitlines()
    expect(len(csv) == 3, "one record for each of the two test runs: %r" % csv)
    if len(csv) == 3:
        total = str(sum(q["max_points"] for q in test["questions"]))
        for line, who, points in ((csv[1], ["Jan", "Kowalski", "3b", "7"], total),
                                  (csv[2], ["Ewa", "Nowak", "3b", "12"], "0")):
            f = line.split(",")
            expect(f[0:4] == who, "the student's data: %r" % f)
            expect(f[5] == "GEOGRAF.MTW", "the test's name: %r" % f)
            expect(f[6:8] == [points, total], "the points: %r" % f)


def control_keys_and_signals(folder):
    for sig in (signal.SIGTERM, signal.SIGHUP):
        s = "sig%d" % sig
        start(s, folder)
        wait_for(s, "O programie")
        for k in ("C-c", "C-z", "C-\\"):
            keys(s, k)
        time.sleep(0.5)
        sc = screen(s)
        expect("O programie" in sc and "EXIT=" not in sc,
               "Ctrl-C, Ctrl-Z and Ctrl-\\ are only keys (signal test %d)" % sig)
        pid = program_pid(s)
        expect(pid is not None, "the program's process is found")
        if pid:
            os.kill(pid, sig)
        out = wait_for(s, ":TTY")
        expect("icanon" in out.split() and "echo" in out.split(),
               "the terminal is restored after signal %d: %r" % (sig, out[-200:]))
        tmux("kill-session", "-t", s, check=False)


def small_terminal(folder):
    s = "small"
    start(s, folder, width=70, height=20)
    wait_for(s, "za małe")
    expect("70x20" in screen(s), "the message says the size")
    keys(s, "Enter")  # held back: nobody can see the about box
    tmux("resize-window", "-t", s, "-x", "80", "-y", str(ROWS))
    wait_for(s, "O programie")
    tmux("resize-window", "-t", s, "-x", "100", "-y", "30")
    wait_for(s, "O programie")
    keys(s, "Enter")
    wait_for(s, "Wybór testu")
    end_from_first_menu(s, "the run goes on after the resizes")


def where(session, text):
    """The row and column (from 0, in letters) where `text` first stands."""
    for row, line in enumerate(screen(session).split("\n")):
        if text in line:
            return row, line.index(text)
    return None


def menu_on_resize(folder):
    """The first menu stands centred; when the terminal grows while it is
    open it moves by half the growth, and when the terminal shrinks back it
    comes back inside the screen where it was. It still works after."""
    s = "menusize"
    start(s, folder)
    wait_for(s, "O programie")
    keys(s, "Enter")
    wait_for(s, "Wybór testu")
    at = where(s, "Wybór testu")
    for w, h, moved in ((120, 41, (8, 20)), (80, 25, (0, 0)), (80, ROWS, (0, 0))):
        tmux("resize-window", "-t", s, "-x", str(w), "-y", str(h))
        time.sleep(0.5)
        sc = screen(s)
        expected = (at[0] + moved[0], at[1] + moved[1])
        expect(where(s, "Wybór testu") == expected,
               "at %dx%d the menu is at %r, not %r:\n%s" % (w, h, where(s, "Wybór testu"),
                                                           expected, sc))
        expect(sc.count("Wybór testu") == 1 and sc.count("Koniec") == 1,
               "at %dx%d the menu shows once" % (w, h))
    keys(s, "Enter")
    wait_for(s, "Odczyt testu")
    keys(s, "Escape")
    wait_for(s, "Wybór testu")
    end_from_first_menu(s, "the program ends with 0 after the resizes")


def test_without_questions():
    """A test without questions: the test and the learning run are each
    refused with the reason, the second menu stays, nothing is recorded."""
    folder = tempfile.mkdtemp(prefix="mtw-pusty-")
    try:
        lab_accounts.shared_folder(folder)
        shutil.copy(os.path.join(SAMPLES, "ZDAJACY.OPC"), folder)
        pusty = next(c for c in mtwgen.CASES if c[0] == "pusty")
        with open(os.path.join(folder, "PUSTY.MTW"), "wb") as f:
            f.write(mtwgen.build(pusty, 0)[0])
        s = "empty"
        start(s, folder)
        wait_for(s, "O programie")
        keys(s, "Enter")
        wait_for(s, "Wybór testu")
        keys(s, "Enter")
        wait_for(s, "PUSTY.MTW")
        keys(s, "Enter")
        wait_for(s, "Nauka")
        for run in ("Test", "Nauka"):
            if run == "Nauka":
                keys(s, "Down")
            keys(s, "Enter")
            shown = wait_for(s, "Test nie zawiera pytań.")
            expect("Informacja" in shown, "%s: the reason comes in an information box" % run)
            expect("Dane ucznia" not in shown, "%s: no data are asked for" % run)
            keys(s, "Enter")
            back = wait_gone(s, "Test nie zawiera pytań.")
            expect("Nauka" in back and "Powrót" in back, "%s: the second menu stays" % run)
        keys(s, "Escape")
        wait_for(s, "Wybór testu")
        end_from_first_menu(s, "the program ends with 0 after an empty test")
        expect(not any(n.upper() == "PRS310_T.WYN" for n in os.listdir(folder)),
               "an empty test leaves no results file")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def without_options_file():
    """A folder without ZDAJACY.OPC: the console says so and waits for Enter
    before the screen is taken over; then the program runs on defaults."""
    folder = tempfile.mkdtemp(prefix="mtw-bez-opcji-")
    try:
        shutil.copy(os.path.join(SAMPLES, "GEOGRAF.MTW"), folder)
        s = "noopc"
        start(s, folder)
        wait_for(s, "ZDAJACY.OPC")
        expect("O programie" not in screen(s), "the console message comes first")
        keys(s, "Enter")
        wait_for(s, "O programie")
        keys(s, "Enter")
        wait_for(s, "Wybór testu")
        end_from_first_menu(s, "the program ends with 0 on default options")
        with open(os.path.join(folder, "ZDAJACY.LOG"), encoding="latin-1") as f:
            log = f.read()
        expect("Blad odczytu pliku ZDAJACY.OPC" in log, "the failed read is logged: %r" % log)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def unwritable_results():
    """A results file the student may not write: the run is refused before
    the student's data are asked for, with the cause, and nothing is
    written."""
    folder = tempfile.mkdtemp(prefix="mtw-tylko-odczyt-")
    try:
        for name in ("GEOGRAF.MTW", "ZDAJACY.OPC"):
            shutil.copy(os.path.join(SAMPLES, name), folder)
        results = os.path.join(folder, "PRS310_T.WYN")
        open(results, "wb").close()
        os.chmod(results, 0o444)
        s = "ro"
        start(s, folder)
        wait_for(s, "O programie")
        keys(s, "Enter")
        wait_for(s, "Wybór testu")
        keys(s, "Enter")
        wait_for(s, "Odczyt testu")
        keys(s, "Enter")
        wait_for(s, "Nauka")
        keys(s, "Enter")  # Test
        # The path decides where the box breaks its lines.
        shown = wait_for(s, "Nie można zapisać wyników")
        expect("odbyć." in shown, "the refusal says the test cannot take place")
        expect("Dane ucznia" not in shown, "no data are asked for a run that cannot be kept")
        keys(s, "Enter")
        wait_gone(s, "Nie można zapisać wyników")
        keys(s, "Escape")
        wait_for(s, "Wybór testu")
        end_from_first_menu(s, "the program ends with 0 after the refusal")
        expect(os.path.getsize(results) == 0, "nothing was written to the results file")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    if shutil.which("tmux") is None:
        print("tmux is missing", file=sys.stderr)
        return 77
    print("as", pwd.getpwuid(os.geteuid()).pw_name)
    folder = os.path.join(tempfile.mkdtemp(prefix="mtw-e2e-"), "sala")
    lab_accounts.shared_folder(folder)
    # One session stays for the whole run, so that killing a finished one
    # never takes the server down while the next one is being made.
    tmux("new-session", "-d", "-s", "keep", "sleep 600")
    try:
        for name in os.listdir(SAMPLES):
            shutil.copy(os.path.join(SAMPLES, name), folder)
        without_options_file()
        unwritable_results()
        small_terminal(folder)
        menu_on_resize(folder)
        test_without_questions()
        control_keys_and_signals(folder)
        main_flow(folder)
    finally:
        subprocess.run(["tmux", "-L", SOCKET, "kill-server"], capture_output=True)
        shutil.rmtree(os.path.dirname(folder), ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
