#!/usr/bin/env python3
"""A lab for the live view's benchmark (bench/watch.sh): students' programs
appending records to a results file, and the baseline the view is measured
against, a plain Python loop that reads and deciphers the new records.

  results_lab.py append FILE COUNT RATE   append COUNT records, RATE a second
  results_lab.py follow FILE SECONDS      the baseline: follow FILE, decipher
                                          what is added, print the count

The key is MTW_RESULTS_KEY (8 hexadecimal digits), which the benchmark sets
for the programs too.
"""
import os
import sys
import time

KEY = int(os.environ["MTW_RESULTS_KEY"], 16)
SIZE = 95


def bit(buf, n):  # message bit n (1-based), most significant first
    return (buf[(n - 1) >> 3] >> (7 - ((n - 1) & 7))) & 1


def set_bit(buf, n):
    buf[(n - 1) >> 3] |= 1 << (7 - ((n - 1) & 7))


def encipher(data):
    q = bytearray(len(data))
    d = int.from_bytes(data[:4], "big")
    for n in range(33, 8 * len(data) + 1):
        t = d >> 31
        d = ((d << 1) & 0xFFFFFFFF) | bit(data, n)
        if t:
            set_bit(q, n - 32)
            d ^= KEY
    q[-4:] = d.to_bytes(4, "big")
    return bytes(q)


def decipher(data):
    p = bytearray(len(data))
    d = int.from_bytes(data[-4:], "big")
    for n in range(8 * (len(data) - 4), 0, -1):
        q = bit(data, n)
        if q:
            d ^= KEY
        if d & 1:
            set_bit(p, n + 32)
        d = (d >> 1) | (q << 31)
    p[:4] = d.to_bytes(4, "big")
    return bytes(p)


def text(s, cap):
    b = s.encode("ascii")[:cap]
    return bytes([len(b)]) + b + bytes(cap - len(b))


def record(i):
    t = time.localtime()
    stamp = ((t.tm_year - 1980) << 25 | t.tm_mon << 21 | t.tm_mday << 16 |
             t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec // 2)
    plain = (text("Uczen", 30) + text("Nr%d" % i, 30) + text("3a", 10) +
             bytes([1 + i % 30]) + stamp.to_bytes(4, "little") +
             text("FIZYKA.MTW", 12) + (0).to_bytes(2, "little") +
             (0).to_bytes(2, "little"))
    assert len(plain) == SIZE
    return encipher(plain)


def append(path, count, rate):
    start = time.monotonic()
    for i in range(count):
        rec = record(i)
        # As a student's program writes: open, write at the end, close.
        with open(path, "ab") as f:
            f.write(rec)
        delay = start + (i + 1) / rate - time.monotonic()
        if delay > 0:
            time.sleep(delay)


def follow(path, seconds):
    end = time.monotonic() + seconds
    pos = os.path.getsize(path) // SIZE * SIZE
    seen = 0
    while time.monotonic() < end:
        size = os.path.getsize(path)
        if size >= pos + SIZE:
            with open(path, "rb") as f:
                f.seek(pos)
                data = f.read(size // SIZE * SIZE - pos)
            for at in range(0, len(data), SIZE):
                decipher(data[at:at + SIZE])
                seen += 1
            pos += len(data)
        time.sleep(0.01)
    print(seen)


if __name__ == "__main__":
    if sys.argv[1] == "append":
        append(sys.argv[2], int(sys.argv[3]), float(sys.argv[4]))
    elif sys.argv[1] == "follow":
        follow(sys.argv[2], float(sys.argv[3]))
    else:
        sys.exit(__doc__)
