#!/usr/bin/env bash
# Smoke test of the real window: under Xvfb, the demo form shows, a click reaches
# its button, "é" typed on the keyboard arrives in its edit, and a screenshot of
# the window matches the headless rendering of the same form after the same input.
# Exit 77 (skipped, with a message) only when no X server can be started.
set -uo pipefail
demo=${1:?usage: smoke.sh path/to/korvale-demo}
demo=$(cd "$(dirname "$demo")" && pwd)/$(basename "$demo")
here=$(cd "$(dirname "$0")" && pwd)

if [ "${SMOKE_INNER:-}" != 1 ]; then
  for t in xvfb-run Xvfb xdotool import compare; do
    if ! command -v "$t" >/dev/null; then
      echo "SKIPPED: $t is not installed (scripts/install-deps installs it)"
      exit 77
    fi
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  SMOKE_INNER=1 SMOKE_WORK=$work xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    bash "$here/smoke.sh" "$demo" 2>&1
  rc=$?
  if [ ! -e "$work/started" ]; then
    echo "SKIPPED: no X server could be started (xvfb-run exit $rc)"
    exit 77
  fi
  exit $rc
fi

# Inside the X server.
work=$SMOKE_WORK
touch "$work/started"
fail() { echo "FAILED: $*"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }
wait_for() {   # wait_for PATTERN: a line of the demo's trace
  for _ in $(seq 1 300); do
    grep -q -- "$1" "$work/trace" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the demo ended early: $(cat "$work/trace" "$work/err")"
    sleep 0.1
  done
  fail "no \"$1\" in the demo's trace: $(cat "$work/trace")"
}

"$demo" --snapshot "$work/headless.png" --click BoutonOk --click Saisie --type "é" Demo \
  || fail "headless snapshot"

"$demo" --trace Demo >"$work/trace" 2>"$work/err" &
pid=$!
wait_for '^fiche FicheDemo'
read -r _ _ fx fy fw fh < <(grep '^fiche ' "$work/trace")
read -r _ _ bx by < <(grep '^controle BoutonOk ' "$work/trace")
read -r _ _ ex ey < <(grep '^controle Saisie ' "$work/trace")
sleep 0.5   # the window is mapped and presented

xdotool mousemove "$bx" "$by" click 1
wait_for '^clic BoutonOk'
xdotool mousemove "$ex" "$ey" click 1
wait_for '^focus Saisie'   # a busy machine can take a while to hand the focus over
sleep 0.2
# xdotool types "é" by mapping it on a spare key for the moment of the key press; a client slow
# to read the mapping (a loaded machine) sees no character at all. Nothing arrived within five
# seconds: type it again (a wrong or doubled character still fails below).
for _ in 1 2 3; do
  xdotool type --delay 50 "é"
  for _ in $(seq 1 50); do
    grep -q '^texte Saisie' "$work/trace" && break 2
    sleep 0.1
  done
done
wait_for '^texte Saisie é$'
sleep 0.5

import -window root -crop "${fw}x${fh}+${fx}+${fy}" +repage "$work/xvfb.png" || fail "screenshot"
# Pixels that differ by more than the fuzz (anti-aliasing, the caret).
diff=$(compare -metric AE -fuzz 20% "$work/headless.png" "$work/xvfb.png" "$work/diff.png" 2>&1 >/dev/null)
kill "$pid" 2>/dev/null
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill -9 "$pid"; fail "the demo did not end on SIGTERM"; }
limit=$(( fw * fh / 100 ))
echo "screenshot vs headless: $diff pixels differ (limit $limit)"
case "$diff" in ''|*[!0-9]*) fail "compare: $diff" ;; esac
[ "$diff" -le "$limit" ] || { cp "$work"/*.png /tmp/ 2>/dev/null; fail "the screenshot differs from the headless rendering (images kept in /tmp)"; }
echo "OK: click, \"é\" and screenshot under Xvfb"
