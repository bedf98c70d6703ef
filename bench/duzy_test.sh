# Sourced by the benchmarks: duzy_test MTW DIR writes DIR/DUZY.MTW, a test of
# 16380 written-answer questions of 255 characters (the largest there is),
# through `mtw import`.
duzy_test() {
    local mtw=$1 dir=$2
    python3 - "$dir/DUZY.DIC" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    for i in range(16380):
        q = ("Pytanie %05d " % i).ljust(255, "x")
        f.write(q + "\n" + ("Odpowiedz %05d " % i).ljust(255, "y") + "\n" +
                ("Druga %05d " % i).ljust(255, "z") + "\n" + ("Trzecia %05d " % i).ljust(255, "w") + "\n")
PY
    "$mtw" import --force "$dir/DUZY.DIC" "$dir/DUZY.MTW" >/dev/null
    rm "$dir/DUZY.DIC"
}
