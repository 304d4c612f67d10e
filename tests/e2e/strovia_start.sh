#!/usr/bin/env bash
# The desktop program started as a user starts it, on a design, under a
# virtual display: it is still running after its start-up, its window is
# drawn (a screen of many colours, not a blank one).
# Usage: strovia_start.sh STROVIA DESIGN
set -euo pipefail
strovia=$1 design=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/xdg HOME=$work

cat >"$work/session.sh" <<'INNER'
set -u
"$1" "$2" >"$3/out" 2>"$3/err" &
pid=$!
sleep 4
alive=1
kill -0 "$pid" 2>/dev/null || alive=0
import -window root "$3/screen.png"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "$alive" >"$3/alive"
INNER
timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" bash "$work/session.sh" "$strovia" "$design" "$work"
[[ $(cat "$work/alive") == 1 ]] || { echo "strovia ended during its start-up"; cat "$work/err"; exit 1; }
colours=$(convert "$work/screen.png" -format %k info:)
[[ $colours -gt 50 ]] || { echo "the screen has $colours colours: no window drawn"; exit 1; }
echo "ok: $colours colours on the screen"
