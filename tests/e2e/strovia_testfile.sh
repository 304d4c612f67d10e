#!/usr/bin/env bash
# The desktop program given a test file: under a virtual display it writes
# the result script beside the file and exits 0 without waiting for a user;
# a damaged test file exits 1 with the message on stderr and writes nothing.
# Usage: strovia_testfile.sh STROVIA STROVIA_CLI EXAMPLE_QXT CATALOG_DIR
set -euo pipefail
strovia=$1 cli=$2 example=$3 catalog=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/xdg HOME=$work
cp "$example" "$work/check.qxt"

timeout 120 xvfb-run -a "$strovia" "$work/check.qxt" >"$work/out" 2>"$work/err" || {
  echo "strovia exited with $? for a good test file"; cat "$work/err"; exit 1; }
[[ -s "$work/check.m" ]] || { echo "no check.m written"; exit 1; }
"$cli" export "$work/check.qxt" -o "$work/cli.m" --catalog "$catalog"
cmp "$work/check.m" "$work/cli.m" || { echo "check.m differs from strovia-cli export"; exit 1; }
[[ ! -e "$work/xdg/Strovia" ]] || { echo "the settings folder was touched"; exit 1; }

printf '[D /FileVersion 10 /FileType %s /SegmentDataArray [A [D ' "'QXC'" >"$work/broken.qxt"
status=0
timeout 120 xvfb-run -a "$strovia" "$work/broken.qxt" >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 1 ]] || { echo "exit status $status for a damaged test file, expected 1"; exit 1; }
[[ -s "$work/err" ]] || { echo "no message on stderr"; exit 1; }
[[ ! -e "$work/broken.m" ]] || { echo "broken.m written"; exit 1; }
echo "ok: $(head -c 200 "$work/err")"
