#!/usr/bin/env bash
# The Debian package, as CPack makes it from the build: it names the runtime
# libraries it needs, keeps /etc/mtw.conf as the administrator's file, and
# installs into a scratch root (dpkg --root, no container) where each
# installed program answers --version.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "${1:?usage: package_test.sh BUILD_DIR SOURCE_DIR}" && pwd)
command -v cpack >/dev/null || { echo "SKIP: cpack is missing"; exit 77; }
command -v dpkg >/dev/null || { echo "SKIP: dpkg is missing"; exit 77; }
export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/mtw_"$version"_*.deb) || fail "no package mtw_${version}_*.deb"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libncursesw6; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles)" = /etc/mtw.conf ] ||
    fail "/etc/mtw.conf is not a conffile"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/TEST ./usr/bin/ZDAJACY ./usr/bin/WYNIKI ./usr/bin/mtw ./etc/mtw.conf \
         ./usr/share/mtw/TESTPOM.HLP ./usr/share/man/man1/mtw.1.gz \
         ./usr/share/mtw/ZDAJACY.OPC ./usr/share/mtw/TEST.OPC \
         ./usr/share/doc/mtw/copyright ./usr/share/doc/mtw/changelog.gz \
         ./usr/share/doc/mtw/pracownia.md.gz ./var/lib/mtw/ \
         ./usr/share/bash-completion/completions/mtw; do
    grep -qx -- "$f" <<<"$files" || fail "the package lacks $f"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = "bash-completion, cups-client" ] || fail "Recommends: $recommends"
# Every line of the long description within 80 characters.
dpkg-deb -f "$deb" Description | awk 'length > 80 { exit 1 }' || fail "a description line is too long"

# lintian, where the machine has it (scripts/deps --tests installs it): no
# error and no warning, pedantic as it may be.
if command -v lintian >/dev/null; then
    rc=0
    lintian --pedantic --allow-root "$deb" >"$work/lintian.log" 2>&1 || rc=$?
    grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian: $(cat "$work/lintian.log")"
    # 1 is tags of a severity it fails on, more is lintian failing itself.
    [ "$rc" = 0 ] || fail "lintian exit $rc: $(cat "$work/lintian.log")"
else
    echo "lintian is not installed: the package is not checked by it"
fi
grep -q "_CPack_Packages\|/tmp/" <<<"$files" && fail "the package holds build paths: $files"

# A scratch root with an empty package database; the libraries are the
# machine's own, so the dependencies are taken as met.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/etc"
touch "$root/var/lib/dpkg/status"
# The root's own groups, which the maintainer scripts add the lab's group to.
printf 'root:x:0:\n' >"$root/etc/group"
printf 'root:*::\n' >"$root/etc/gshadow"
dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless \
    --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
dpkg --root="$root" -s mtw | grep -q "^Status: install ok installed" || fail "not installed"
dpkg --root="$root" -s mtw | grep -q "/etc/mtw.conf" || fail "conffile not registered"
for p in TEST ZDAJACY WYNIKI mtw; do
    out=$("$root/usr/bin/$p" --version) || fail "$p --version: exit $?"
    [ "$out" = "$p (MTW) $version" ] || fail "$p --version: $out"
done
# The installed teacher program's help file is where it looks.
[ -f "$root/usr/share/mtw/TESTPOM.HLP" ] || fail "no help file"
# The closed lab: the system group mtw made in the root, the student program
# set-group-id to it and the default results folder its own (both as
# statoverrides), the results file and the journal made by root.
gid=$(sed -n 's/^mtw:x:\([0-9]*\):.*/\1/p' "$root/etc/group")
[ -n "$gid" ] || fail "no group mtw: $(cat "$root/etc/group")"
[ "$gid" -lt 1000 ] || fail "mtw is no system group: $gid"
mode() { stat -c '%a %u %g' "$root/$1"; }
[ "$(mode usr/bin/ZDAJACY)" = "2755 0 $gid" ] || fail "ZDAJACY: $(mode usr/bin/ZDAJACY)"
[ "$(mode var/lib/mtw)" = "2770 0 $gid" ] || fail "/var/lib/mtw: $(mode var/lib/mtw)"
for f in PRS310_T.WYN PRS310_T.ODP; do
    [ "$(mode var/lib/mtw/$f)" = "660 0 $gid" ] || fail "$f: $(mode var/lib/mtw/$f)"
done
for p in TEST WYNIKI mtw; do [ "$(mode usr/bin/$p)" = "755 0 0" ] || fail "$p: $(mode usr/bin/$p)"; done
overrides() { dpkg-statoverride --root "$root" --list | awk '{print $3, $4}' | sort | tr '\n' ' '; }
[ "$(overrides)" = "2755 /usr/bin/ZDAJACY 2770 /var/lib/mtw " ] || fail "statoverrides: $(overrides)"
# Configured again (a reinstall), nothing changes and nothing is refused.
dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless \
    --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "reinstall"; }
[ "$(grep -c '^mtw:' "$root/etc/group")" = 1 ] || fail "the group twice: $(cat "$root/etc/group")"
[ "$(overrides)" = "2755 /usr/bin/ZDAJACY 2770 /var/lib/mtw " ] || fail "statoverrides: $(overrides)"
dpkg --root="$root" --force-not-root --force-script-chrootless --log=/dev/null -r mtw >/dev/null 2>&1 ||
    fail "dpkg -r"
[ -e "$root/usr/bin/mtw" ] && fail "removed, yet mtw is still there"
# Removal keeps the administrator's settings; a purge takes them.
[ -f "$root/etc/mtw.conf" ] || fail "removal took /etc/mtw.conf"
# The program gone, its mode goes too; the results folder keeps its own.
[ "$(overrides)" = "2770 /var/lib/mtw " ] || fail "statoverrides after removal: $(overrides)"
[ -f "$root/var/lib/mtw/PRS310_T.WYN" ] || fail "removal took the results"
dpkg --root="$root" --force-not-root --force-script-chrootless --log=/dev/null -P mtw >/dev/null 2>&1 ||
    fail "dpkg -P"
[ -z "$(overrides)" ] || fail "statoverrides after the purge: $(overrides)"
# The group stays (the school's results are still its files), once.
[ "$(grep -c '^mtw:' "$root/etc/group")" = 1 ] || fail "the group after the purge: $(cat "$root/etc/group")"
[ -f "$root/var/lib/mtw/PRS310_T.WYN" ] || fail "the purge took the results"
echo "package: all checks passed"
