#!/usr/bin/env bash
# korvale-server's window: under Xvfb, "--demo" shows the main window with SDL loaded; "-svc", or
# no display, runs without any window and never maps SDL (read from the process's maps).
# Exit 77 (skipped, with a message) when the tools or an X server are missing.
set -uo pipefail
serveur=${1:?usage: fenetre-serveur.sh path/to/korvale-server}
serveur=$(cd "$(dirname "$serveur")" && pwd)/$(basename "$serveur")
here=$(cd "$(dirname "$0")" && pwd)

if [ "${FENETRE_INNER:-}" != 1 ]; then
  . "$here/exiger-affichage.sh"
  exiger_affichage "$serveur" xvfb-run Xvfb xdotool
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  FENETRE_INNER=1 FENETRE_WORK=$work xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    bash "$here/fenetre-serveur.sh" "$serveur" 2>&1
  rc=$?
  if [ ! -e "$work/started" ]; then
    echo "SKIPPED: no X server could be started (xvfb-run exit $rc)"
    exit 77
  fi
  exit $rc
fi

# Inside the X server.
work=$FENETRE_WORK
touch "$work/started"
export KORVALE_REGISTRE=$work/registre
pid=
fail() { echo "FAILED: $*"; [ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 1; }
# Starts the server with the arguments given; waits until it serves.
demarrer() {
  : >"$work/out"
  "$serveur" --donnees "$work/donnees" --port 0 --port-udp 0 "$@" </dev/null >"$work/out" 2>"$work/err" &
  pid=$!
  for _ in $(seq 1 300); do
    grep -q "listening on" "$work/out" "$work/err" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || fail "the server ended early: $(cat "$work/out" "$work/err")"
    sleep 0.1
  done
  fail "the server never served: $(cat "$work/out" "$work/err")"
}
arreter() {
  kill -TERM "$pid"
  wait "$pid" || fail "the server ended with $?: $(cat "$work/err")"
  pid=
}
sdl() { grep -c 'libSDL2' "/proc/$pid/maps"; }

# With a display: the main window shows, SDL is loaded.
demarrer --demo
timeout 30 xdotool search --sync --name "Radirir KORVALE" >/dev/null 2>&1 || fail "no main window: $(cat "$work/out" "$work/err")"
[ "$(sdl)" -gt 0 ] || fail "SDL is not loaded with the window"
# The establishment's screens stand beside it as soon as a base is served: a second window
# named after the product and the base.
fenetres=0
for _ in $(seq 1 300); do
  fenetres=$(xdotool search --name "KORVALE.*Korvale.KOR" 2>/dev/null | wc -l)
  [ "$fenetres" -ge 1 ] && break
  sleep 0.1
done
[ "$fenetres" -ge 1 ] || fail "no screens window beside the main window"
arreter

# As a daemon, on the same data: no window, no SDL.
demarrer -svc
[ "$(sdl)" -eq 0 ] || fail "SDL is loaded by the daemon"
xdotool search --name "Radirir KORVALE" >/dev/null 2>&1 && fail "the daemon shows a window"
arreter

# Without a display: likewise.
DISPLAY= demarrer
[ "$(sdl)" -eq 0 ] || fail "SDL is loaded without a display"
arreter
echo "OK"
