#!/usr/bin/env python3
"""Writes test files byte by byte, independently of the C++ writer, so that
the reader and `mtw show --json` can be checked against files it never made."""
import json, struct, sys

POLISH = "ĄąĆćĘęŁłŃńÓóŚśŹźŻż"
MAZ = bytes([0x8F,0x86,0x95,0x8D,0x90,0x91,0x9C,0x92,0xA5,0xA4,0xA3,0xA2,0x98,0x9E,0xA0,0xA6,0xA1,0xA7])

def mz(text):
    out = bytearray()
    for ch in text:
        if ch in POLISH: out.append(MAZ[POLISH.index(ch)])
        elif ord(ch) < 128: out.append(ord(ch))
        else: out += ch.encode('cp437')
    return bytes(out)

def check2(g, buf):
    d = buf[1] | (buf[2] << 8)
    for i in range(16, 8 * len(buf)):
        b = (buf[i // 8] >> (i % 8)) & 1
        if d & 0x8000: d = (((d << 1) & 0xFFFF) + b) ^ g
        else: d = ((d << 1) & 0xFFFF) + b
    return d

def bit(buf, n):  # message bit n, 1-based, MSB first
    return (buf[(n - 1) // 8] >> (7 - (n - 1) % 8)) & 1

def setbit(buf, n):
    buf[(n - 1) // 8] |= 1 << (7 - (n - 1) % 8)

def szyfruj(k, buf):
    ln = len(buf); q = bytearray(ln)
    d = int.from_bytes(buf[:4], 'big')
    for n in range(33, 8 * ln + 1):
        t = d >> 31
        d = ((d << 1) & 0xFFFFFFFF) + bit(buf, n)
        if t: setbit(q, n - 32); d ^= k
    q[ln - 4:] = d.to_bytes(4, 'big')
    return bytes(q)

def odszyfr(k, buf):
    ln = len(buf); p = bytearray(ln)
    d = int.from_bytes(buf[ln - 4:], 'big')
    for n in range(8 * (ln - 4), 0, -1):
        q = bit(buf, n)
        if q: d ^= k
        if d & 1: setbit(p, n + 32)
        d = (d >> 1) | (q << 31)
    p[:4] = d.to_bytes(4, 'big')
    return bytes(p)

def packdt(y, mo, d, h, mi, s):
    return (s // 2) | (mi << 5) | (h << 11) | (d << 16) | (mo << 21) | ((y - 1980) << 25)

def pstr(b): return bytes([len(b)]) + b

def header(created, modified, work, pw_user=b"", pw_admin=b"", key=0):
    slots, dh = [], []
    for pw in (pw_user, pw_admin):
        if pw:
            raw = pw + bytes(max(0, 5 - len(pw)))
            slots.append(szyfruj(key, raw)); dh.append(len(pw))
        else:
            slots.append(b""); dh.append(0)
    block = struct.pack('<iIIIi', 1, 0x16AC7385, created, modified, work)
    for s in slots: block += pstr(s) + bytes(20 - len(s))
    block += bytes(dh)
    assert len(block) == 64
    crc = check2(0x8005, block)
    out = struct.pack('<HIiIIi', 1003, 0x16AC7385, 1, created, modified, work)
    for s in slots: out += pstr(s)
    out += bytes(dh) + struct.pack('<HH', crc, 0)
    return out

def options(random=True, litera=1, grades=(95, 90, 75, 60, 50)):
    return struct.pack('<HHBB', 1002, 1, 1 if random else 0, litera) + bytes(grades)

def question(kind, text, answers, size=0, version=1):
    out = struct.pack('<HB', 1001 if kind == 'choice' else 10003, version) + pstr(mz(text))
    for i in range(4):
        t, p = answers[i] if i < len(answers) else ("", 0)
        out += pstr(mz(t)) + bytes([p])
    return out + bytes([size])

def collection(items, limit=None, delta=5):
    limit = len(items) if limit is None else limit
    return struct.pack('<Hhhh', 50, len(items), limit, delta) + b"".join(items)


def dtext(v):
    s = (v & 31) * 2; mi = (v >> 5) & 63; h = (v >> 11) & 31
    d = (v >> 16) & 31; mo = (v >> 21) & 15; y = (v >> 25) + 1980
    return f"{y:04d}-{mo:02d}-{d:02d} {h:02d}:{mi:02d}:{s:02d}"

def expected(created, modified, work, user, admin, random, litera, grades, qs):
    out = {"file_header": {"version": 1, "created": dtext(created), "modified": dtext(modified),
                           "work_seconds": work, "user_password": bool(user), "admin_password": bool(admin)}}
    if user is not None and user:
        pass
    out["options"] = {"random_order": random,
                      "litera": litera,
                      "labels": "capital" if litera & 3 == 3 else ("small" if litera & 1 else "digits"),
                      "grades": list(grades)}
    qlist = []
    for kind, text, answers, size in qs:
        full = [answers[i] if i < len(answers) else ("", 0) for i in range(4)]
        counted = 4
        for i, (t, _) in enumerate(full):
            if t == "": counted = i; break
        qlist.append({"kind": kind, "text": text,
                      "answers": [{"text": t, "points": p} for t, p in full],
                      "width": size, "answers_counted": counted,
                      "max_points": max(p for _, p in full)})
    out["questions"] = qlist
    return out

CASES = [
    # name, created, modified, work, user, admin, random, litera, grades, questions, version byte
    ("przyklad", (1998, 5, 13, 14, 2, 8), (1998, 5, 13, 14, 2, 8), 0, "", "", True, 1, (95, 90, 75, 60, 50),
     [("choice", "2+2=", [("3", 0), ("4", 2)], 0)], 1),
    ("pusty", (2024, 2, 29, 23, 59, 58), (2026, 12, 31, 0, 0, 0), 86399, "", "", False, 3, (100, 80, 60, 40, 20), [], 1),
    ("polski", (2010, 9, 1, 8, 0, 0), (2011, 6, 30, 12, 30, 44), 3600, "", "Dyrektor1", False, 2, (0, 0, 0, 0, 0),
     [("written", "Stolica Polski (½ kraju)", [("Warszawa", 2), ("warszawa", 1)], 0),
      ("choice", "Zażółć gęślą jaźń: ĄĆĘŁŃÓŚŹŻ?", [("ąćęłńóśźż", 1), ("", 0), ("po pustej", 7), ("czwarta", 3)], 40),
      ("written", "x" * 255, [("y" * 255, 255), ("z", 0), ("w", 1), ("v", 2)], 255)], 9),
    ("haslo", (2020, 1, 2, 3, 4, 6), (2020, 1, 2, 3, 4, 6), 12, "tajne", "", True, 1, (95, 90, 75, 60, 50),
     [("choice", "Ile to 2*3?", [("5", 0), ("6", 1), ("7", 0)], 0)], 1),
    ("hasla20", (2020, 1, 2, 3, 4, 6), (2021, 1, 2, 3, 4, 6), 1, "abcdefghijklmnopqrst", "ŁÓDŹ", True, 1, (95, 90, 75, 60, 50),
     [("written", "Miasto?", [("Łódź", 2)], 0)], 1),
]

def build(case, key):
    name, c, m, work, user, admin, random, litera, grades, qs, ver = case
    cd, md = packdt(*c), packdt(*m)
    data = header(cd, md, work, mz(user), mz(admin), key) + options(random, litera, grades)
    data += collection([question(k, t, a, sz, ver) for k, t, a, sz in qs], len(qs) + 3, 5)
    return data, expected(cd, md, work, user, admin, random, litera, grades, qs)

def damaged(base):
    """Variants of a valid file that a reader must refuse."""
    out = []
    for n in range(len(base)):
        out.append((f"cut{n}", base[:n]))
    hdr_len = 30
    for off in range(2, hdr_len):
        b = bytearray(base); b[off] ^= 0x01
        out.append((f"flip{off}", bytes(b)))
    b = bytearray(base); b[6] = 2; out.append(("version2", bytes(b)))
    return out

def main(outdir, key):
    import os
    cases = []
    for case in CASES:
        data, exp = build(case, key)
        fn = case[0].upper() + ".MTW"
        open(os.path.join(outdir, fn), "wb").write(data)
        user = case[4]
        if user:
            cases.append({"file": fn, "exit": 0, "expect": {"file_header": exp["file_header"]}})
            cases.append({"file": fn, "exit": 0, "password": user, "expect": exp})
            cases.append({"file": fn, "exit": 1, "password": user + "x", "stderr": "Podałeś błędne hasło!"})
            cases.append({"file": fn, "exit": 1, "password": user[:-1], "stderr": "Podałeś błędne hasło!"})
        else:
            cases.append({"file": fn, "exit": 0, "expect": exp})
    base, _ = build(CASES[0], key)
    for tag, data in damaged(base):
        fn = f"ZLY_{tag}.MTW"
        open(os.path.join(outdir, fn), "wb").write(data)
        cases.append({"file": fn, "exit": 1})
    # Objects in the wrong order, a collection that lies about its size, and
    # a password slot longer than it can be.
    h = header(0x24AD7044, 0x24AD7044, 0)
    o = options()
    q = question('choice', 'a', [('b', 1)])
    wrong = {
        "order": o + h + collection([q]),
        "twoheaders": h + h + collection([q]),
        "nocollection": h + o + o,
        "notquestion": h + o + collection([o]),
        "basequestion": h + o + struct.pack('<Hhhh', 50, 1, 1, 5) + struct.pack('<H', 10002),
        "limit": h + o + struct.pack('<Hhhh', 50, 2, 1, 5) + q + q,
        "count": h + o + struct.pack('<Hhhh', 50, 16381, 16381, 5) + q * 16381,
        "negative": h + o + struct.pack('<Hhhh', 50, -1, 5, 5),
        "unknowntype": h + o + struct.pack('<Hhhh', 50, 1, 1, 5) + struct.pack('<H', 4242) + q[2:],
    }
    # Password length 21 with a checksum that matches, so only the length refuses it.
    block = struct.pack('<iIIIi', 1, 0x16AC7385, 0, 0, 0)
    slot = bytes(range(1, 22))
    raw = struct.pack('<HIiIIi', 1003, 0x16AC7385, 1, 0, 0, 0) + bytes([21]) + slot + bytes([0]) + bytes([21, 0])
    blk = block + bytes([21]) + slot[:20] + bytes(21) + bytes([21, 0])
    raw += struct.pack('<HH', check2(0x8005, blk[:64]), 0)
    wrong["pass21"] = raw + o + collection([q])
    for tag, data in wrong.items():
        fn = f"ZLY_{tag}.MTW"
        open(os.path.join(outdir, fn), "wb").write(data)
        cases.append({"file": fn, "exit": 1})
    json.dump(cases, open(os.path.join(outdir, "manifest.json"), "w"), ensure_ascii=False, indent=1)

if __name__ == '__main__':
    # Self-check against the worked example of the format before anything else.
    dt = packdt(1998, 5, 13, 14, 2, 8)
    assert dt == 0x24AD7044, hex(dt)
    f = header(dt, dt, 0) + options() + collection([question('choice', '2+2=', [('3', 0), ('4', 2)])], 5, 5)
    expect = bytes.fromhex('EB03 8573AC16 01000000 4470AD24 4470AD24 00000000 00 00 0000 B146 0000'
        'EA03 0100 01 01 5F5A4B3C32 3200 0100 0500 0500 E903 01 04322B323D 0133 00 0134 02 00 00 00 00 00'.replace(' ', ''))
    assert f == expect, f.hex()
    assert check2(0x8005, b'abc') == 0x638C
    for n in (5, 8, 95):
        buf = bytes(range(7, 7 + n))
        assert odszyfr(0x0BADF00D, szyfruj(0x0BADF00D, buf)) == buf
    main(sys.argv[1], int(sys.argv[2], 16))
