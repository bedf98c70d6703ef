#!/usr/bin/env python3
"""A closed lab as the README sets it up, with the lab's real accounts: the
group `mtw` owns the tests folder (the teacher's, 2750) and the results
folder (2770, prepared by the teacher with `mtw lab`), the teacher is in the
group, the student `uczen1` is not, and `ZDAJACY` is installed under a
scratch prefix set-group-id `mtw` with the prefix's setting file naming both
folders.

As the student, with a shell: the test cannot be read (`cat`, `mtw show`,
`mtw export`), the results file and the journal cannot be listed, read,
truncated, removed or appended to, and `mtw results --answers` cannot show
another's sheet. Then `ZDAJACY` as that student, in a terminal (tmux), with
an environment that points every folder and the setting file at the
student's own folder (where a test of the student's own waits): it lists
the lab's test only, takes it, and its record and its answers reach the
lab's files whole, read back by the teacher; the student's folder gets no
results, and the run log there is written with the student's own group.

Run as root only (the accounts and the set-id install need it); else, or
without tmux, it is skipped (77).

Usage: zamknieta_pracownia.py ZDAJACY mtw SAMPLES_DIR"""

import grp
import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
import lab_accounts  # noqa: E402

CLOSED = "mtw"
failures = []


def expect(cond, what):
    if not cond:
        failures.append(what)
        print("FAILED:", what, file=sys.stderr)


def run_as(account, argv, groups=(), env=None, cwd=None):
    """`argv` as `account`, its groups the lab's and `groups`; (code, out)."""
    pw = pwd.getpwnam(account)
    gids = [grp.getgrnam(lab_accounts.GROUP).gr_gid] + [grp.getgrnam(g).gr_gid for g in groups]

    def become():
        os.setgroups(gids)
        os.setgid(gids[0])
        os.setuid(pw.pw_uid)
        os.umask(lab_accounts.LAB_UMASK)

    base = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "HOME": "/tmp", "SHELL": "/bin/sh",
            "MTW_LAB_ACCOUNT": account}
    base.update(env or {})
    r = subprocess.run(argv, env=base, cwd=cwd, preexec_fn=become, capture_output=True,
                       text=True, timeout=60)
    return r.returncode, r.stdout + r.stderr


# --- the student's terminal (run as uczen1 by the root part) --------------

def student_phase(plan_path):
    plan = json.load(open(plan_path))
    sock = "mtw-closed-%d" % os.getpid()

    def tmux(*args, check=True):
        r = subprocess.run(["tmux", "-L", sock] + list(args), capture_output=True, text=True,
                           timeout=20)
        if check and r.returncode != 0:
            raise RuntimeError("tmux %s: %s" % (" ".join(args), r.stderr))
        return r.stdout

    def screen():
        return tmux("capture-pane", "-p", "-t", "s")

    def wait_for(text, timeout=15.0):
        end = time.time() + timeout
        while time.time() < end:
            s = screen()
            if text in s:
                return s
            time.sleep(0.1)
        raise RuntimeError("%r never appeared; the screen:\n%s" % (text, screen()))

    def keys(*k):
        tmux("send-keys", "-t", "s", *k)
        time.sleep(0.15)

    def typed(text):
        tmux("send-keys", "-t", "s", "-l", text)
        time.sleep(0.15)

    env = " ".join("%s='%s'" % kv for kv in plan["env"].items())
    cmd = "cd '%s' && LANG=C.UTF-8 TERM=xterm-256color %s '%s'; echo EXIT=$?; sleep 60" % (
        plan["cwd"], env, plan["zdajacy"])
    tmux("new-session", "-d", "-s", "s", "-x", "80", "-y", "25", cmd)
    try:
        wait_for("O programie")
        keys("Enter")
        wait_for("Wybór testu")
        keys("Enter")
        s = wait_for("Odczyt testu")
        report = {"chooser": s}
        keys("Enter")
        wait_for("Nauka")
        keys("Enter")
        wait_for("Dane ucznia")
        for field in ("Jan", "Kowalski", "3b", "7"):
            typed(field)
            keys("Enter")
        keys("Space")
        wait_for("Poprawnie wprowadziłeś swoje dane?")
        keys("Enter")
        answered = 0
        end = time.time() + 60
        while time.time() < end:
            s = screen()
            flat = " ".join(s.split())
            if "Nauka" in s and "Powrót" in s and not any(q["text"][:30] in flat
                                                            for q in plan["questions"]):
                break
            q = next((q for q in plan["questions"] if q["text"][:30] in flat), None)
            if q is None:
                if "Ocena" in s or "ocena" in s:
                    keys("Enter")
                time.sleep(0.2)
                continue
            typed(q["key"])
            if q["written"]:
                keys("Enter")
            answered += 1
            deadline = time.time() + 5
            while time.time() < deadline and q["text"][:30] in " ".join(screen().split()):
                time.sleep(0.1)
        report["answered"] = answered
        keys("Escape")
        wait_for("Wybór testu")
        keys("Escape")
        report["end"] = wait_for("EXIT=")
    except RuntimeError as e:
        report = {"error": str(e)}
    finally:
        tmux("kill-server", check=False)
    json.dump(report, open(plan["report"], "w"))


# --- root: the lab, the student's shell, the checks ------------------------

def answers(mtw, test):
    data = json.loads(subprocess.run([mtw, "show", "--json", test], capture_output=True,
                                     text=True, check=True, timeout=20).stdout)
    labels = data["options"]["labels"]
    first = {"small": "a", "capital": "A"}.get(labels, "1")
    out = []
    for q in data["questions"]:
        if q["kind"] == "written":
            top = max(q["answers"], key=lambda a: a["points"])
            out.append({"text": " ".join(q["text"].split()), "key": top["text"], "written": True})
        else:
            counted = q["answers"][: q["answers_counted"]]
            i = max(range(len(counted)), key=lambda k: counted[k]["points"])
            out.append({"text": " ".join(q["text"].split()), "key": chr(ord(first) + i),
                        "written": False})
    return out, sum(q["max_points"] for q in data["questions"])


def main():
    if os.geteuid() != 0:
        print("SKIP: the lab's accounts and a set-id install need root")
        return 77
    if not shutil.which("tmux"):
        print("SKIP: tmux is not installed")
        return 77
    zdajacy, mtw, samples = (os.path.abspath(a) for a in sys.argv[1:4])
    lab_accounts.ensure_accounts()
    try:
        grp.getgrnam(CLOSED)
    except KeyError:
        subprocess.run(["groupadd", "-r", CLOSED], check=True, capture_output=True)
    closed = grp.getgrnam(CLOSED).gr_gid
    teacher = pwd.getpwnam("nauczyciel").pw_uid
    student = pwd.getpwnam("uczen1").pw_uid
    uczniowie = grp.getgrnam(lab_accounts.GROUP).gr_gid

    work = tempfile.mkdtemp(prefix="mtw-closed-")
    try:
        os.chmod(work, 0o755)
        prefix = os.path.join(work, "prefix")
        for d in ("bin", "share/mtw", "etc"):
            os.makedirs(os.path.join(prefix, d))
        testy = os.path.join(work, "lab", "testy")
        wyniki = os.path.join(work, "lab", "wyniki")
        os.makedirs(testy)
        os.makedirs(wyniki)
        os.chmod(os.path.join(work, "lab"), 0o755)
        for p in (os.path.join(prefix, "bin", "ZDAJACY"), os.path.join(prefix, "bin", "mtw")):
            shutil.copy(zdajacy if p.endswith("ZDAJACY") else mtw, p)
        # The shipped options, which an installed program takes where its
        # folder has none.
        shutil.copy(os.path.join(samples, "ZDAJACY.OPC"), os.path.join(prefix, "share", "mtw"))
        for d in ("", "bin", "share", "share/mtw", "etc"):
            os.chmod(os.path.join(prefix, d), 0o755)
        installed = os.path.join(prefix, "bin", "ZDAJACY")
        os.chown(installed, 0, closed)
        os.chmod(installed, 0o2755)
        os.chmod(os.path.join(prefix, "bin", "mtw"), 0o755)
        with open(os.path.join(prefix, "etc", "mtw.conf"), "w") as f:
            f.write("MTW_RESULTS_DIR=%s\nMTW_TESTS_DIR=%s\n" % (wyniki, testy))
        os.chmod(os.path.join(prefix, "etc", "mtw.conf"), 0o644)
        # The tests folder: the teacher's, the group's to read, nobody else's.
        test = os.path.join(testy, "GEOGRAF.MTW")
        shutil.copy(os.path.join(samples, "GEOGRAF.MTW"), test)
        for path, mode in ((testy, 0o2750), (test, 0o640), (wyniki, 0o2770)):
            os.chown(path, teacher, closed)
            os.chmod(path, mode)
        code, out = run_as("nauczyciel", [mtw, "lab", wyniki], groups=[CLOSED])
        expect(code == 0, "the teacher prepares the results folder: %s" % out)
        results = os.path.join(wyniki, "PRS310_T.WYN")
        journal = os.path.join(wyniki, "PRS310_T.ODP")
        # The student's own folder, with a test of the student's and a
        # setting file that points everything there.
        own = os.path.join(work, "uczen")
        os.makedirs(own)
        os.chown(own, student, uczniowie)
        shutil.copy(os.path.join(samples, "MATEMAT.MTW"), os.path.join(own, "WLASNY.MTW"))
        with open(os.path.join(own, "inny.conf"), "w") as f:
            f.write("MTW_RESULTS_DIR=%s\nMTW_TESTS_DIR=%s\n" % (own, own))
        for name in ("WLASNY.MTW", "inny.conf"):
            os.chown(os.path.join(own, name), student, uczniowie)

        # The student's shell.
        record = "x" * 95
        attempts = [
            ("cat of the test", ["cat", test]),
            ("mtw show of the test", [mtw, "show", test]),
            ("mtw export of the test", [mtw, "export", "--format", "gift", test,
                                        os.path.join(own, "ukradziony.gift")]),
            ("listing the tests folder", ["ls", testy]),
            ("listing the results folder", ["ls", wyniki]),
            ("reading the results", ["cat", results]),
            ("truncating the results", ["sh", "-c", ": > '%s'" % results]),
            ("truncating the journal", ["sh", "-c", ": > '%s'" % journal]),
            ("removing the results", ["rm", "-f", results]),
            ("removing the journal", ["rm", "-f", journal]),
            ("a forged record appended", ["sh", "-c", "printf '%s' >> '%s'" % (record, results)]),
            ("another's sheet", [mtw, "results", "--answers", "Anna", results]),
            ("a file of one's own in the results folder",
             ["sh", "-c", ": > '%s'" % os.path.join(wyniki, "MOJ.WYN")]),
        ]
        for what, argv in attempts:
            code, out = run_as("uczen1", argv, cwd=own)
            expect(code != 0, "refused to the student: %s (%s)" % (what, out.strip()))
        for path in (results, journal):
            st = os.stat(path)
            expect(st.st_uid == teacher and st.st_gid == closed and st.st_mode & 0o7777 == 0o660
                   and st.st_size == 0,
                   "%s stays the teacher's, 0660, empty" % os.path.basename(path))
        expect(not os.path.exists(os.path.join(own, "ukradziony.gift")), "nothing was exported")

        # ZDAJACY as the student, sent everywhere else by the environment.
        qs, total = answers(mtw, test)
        plan = {"zdajacy": installed, "cwd": own, "questions": qs,
                "report": os.path.join(own, "raport.json"),
                "env": {"MTW_RESULTS_DIR": own, "MTW_TESTS_DIR": own,
                        "MTW_CONFIG": os.path.join(own, "inny.conf")}}
        plan_path = os.path.join(work, "plan.json")
        with open(plan_path, "w") as f:
            json.dump(plan, f)
        os.chmod(plan_path, 0o644)
        code, out = run_as("uczen1", [lab_accounts.system_python(), os.path.abspath(__file__),
                                      "--student", plan_path], cwd=own)
        expect(code == 0, "the student's terminal ran: %s" % out)
        report = json.load(open(plan["report"])) if os.path.exists(plan["report"]) else {}
        expect("error" not in report, "the run went through: %s" % report.get("error"))
        if "chooser" in report:
            expect("GEOGRAF.MTW" in report["chooser"], "the chooser lists the lab's test")
            expect("WLASNY.MTW" not in report["chooser"],
                   "the chooser lists no test of the student's folder")
        expect(report.get("answered") == len(qs), "every question was asked: %r" %
               report.get("answered"))
        expect("EXIT=0" in report.get("end", ""), "ZDAJACY ended with 0")

        # The teacher reads the run back, whole.
        code, csv = run_as("nauczyciel", [mtw, "results", "--csv", results], groups=[CLOSED])
        rows = csv.strip().splitlines()
        expect(code == 0 and len(rows) == 2, "one record in the lab's results: %r" % rows)
        if len(rows) == 2:
            f = rows[1].split(",")
            expect(f[0:4] == ["Jan", "Kowalski", "3b", "7"] and f[6:8] == [str(total)] * 2,
                   "the record is whole: %r" % f)
        code, sheet = run_as("nauczyciel", [mtw, "results", "--answers", "1", results],
                             groups=[CLOSED])
        expect(code == 0 and "Kowalski" in sheet, "the journal holds the run's answers: %s" % sheet)
        for path in (results, journal):
            st = os.stat(path)
            expect(st.st_uid == teacher and st.st_mode & 0o7777 == 0o660,
                   "%s is still the teacher's, 0660" % os.path.basename(path))
        expect(os.stat(journal).st_size > 0, "the journal has the answers")
        expect(sorted(os.listdir(wyniki)) == ["PRS310_T.ODP", "PRS310_T.WYN"],
               "nothing else in the results folder: %r" % os.listdir(wyniki))
        expect(not any(n.upper().endswith((".WYN", ".ODP")) for n in os.listdir(own)),
               "no results in the student's folder: %r" % os.listdir(own))
        log = os.path.join(own, "ZDAJACY.LOG")
        if os.path.exists(log):
            st = os.stat(log)
            expect(st.st_uid == student and st.st_gid == uczniowie,
                   "the run log is written as the student, with the student's group")
        code, listing = run_as("nauczyciel", ["ls", testy, wyniki], groups=[CLOSED])
        expect(code == 0 and "GEOGRAF.MTW" in listing, "the teacher lists everything")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("closed lab: the student is refused every file, and ZDAJACY writes the run whole")
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--student":
        student_phase(sys.argv[2])
        sys.exit(0)
    sys.exit(main())
