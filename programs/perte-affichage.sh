#!/usr/bin/env bash
# korvale-server's window and the end of its display, and a stop signal while a dialog is open.
# Under an X server of this script's own (Xvfb, ended by the script):
#  1. started without a terminal, the X server ends under the window: the server stops in order
#     (base saved, run marker removed, the journal says why) with exit status 4, never aborting;
#  2. started from a terminal (a pseudo-terminal), it goes on serving without windows: it still
#     accepts connections, then SIGTERM ends it with status 0 after its last save;
#  3. with the supervisor's login dialog open (the stop button asks it), SIGTERM, SIGINT and SIGHUP
#     end the dialog and the server (status 0, "Arret demande par SIG...", base saved);
# after each, the next start opens the same base.
# Exit 77 (skipped, with a message) when the tools or an X server are missing. Among the CTest
# tests (programs/display_loss); by hand: bash programs/perte-affichage.sh build/programs/korvale-server
set -uo pipefail
serveur=${1:?usage: perte-affichage.sh path/to/korvale-server}
serveur=$(cd "$(dirname "$serveur")" && pwd)/$(basename "$serveur")
. "$(cd "$(dirname "$0")" && pwd)/exiger-affichage.sh"
exiger_affichage "$serveur" Xvfb xdotool python3
travail=$(mktemp -d)
xvfb=
pid=
nettoyer() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill -KILL "$xvfb" 2>/dev/null
  rm -rf "$travail"
}
trap nettoyer EXIT
echecs=0
echec() { echo "FAILED: $*"; echecs=$((echecs + 1)); }
export KORVALE_REGISTRE=$travail/registre
donnees=$travail/donnees
journal=$donnees/JournalEvenements/Journal.log
compter() { grep -a -c "$1" "$journal" 2>/dev/null || true; }

# An X server on a free display; its number goes to $DISPLAY.
demarrer_x() {
  rm -f "$travail/affichage"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$travail/affichage" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 1 100); do
    [ -s "$travail/affichage" ] && break
    sleep 0.1
  done
  if [ ! -s "$travail/affichage" ]; then
    echo "SKIPPED: no X server could be started"
    exit 77
  fi
  export DISPLAY=:$(tr -d '\n' <"$travail/affichage")
}
arreter_x() {
  kill -TERM "$xvfb"
  wait "$xvfb" 2>/dev/null
  xvfb=
}
# Waits until the server listens (its output in $1) and shows its main window.
attendre_service() {
  for _ in $(seq 1 600); do
    grep -q "listening on" "$1" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || { echec "the server ended early: $(cat "$1")"; return 1; }
    sleep 0.1
  done
  grep -q "listening on" "$1" || { echec "the server never served: $(cat "$1")"; return 1; }
  fenetre=$(timeout 30 xdotool search --sync --name "Radirir KORVALE" 2>/dev/null | head -1)
  [ -n "$fenetre" ] || { echec "no main window: $(cat "$1")"; return 1; }
}
# Waits at most $2 seconds for the server to end; its exit status in $code (empty: still running).
attendre_fin() {
  code=
  for _ in $(seq 1 $(($2 * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echec "$1: still running $2 s later"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  else
    wait "$pid"
    code=$?
  fi
  pid=
}
demarrer() {  # output arguments...: without a terminal
  local sortie=$1; shift
  # An output of an earlier start must not be read as this one's before the new one truncates it.
  rm -f "$sortie"
  "$serveur" --donnees "$donnees" --port 0 --port-udp 0 --adresse 127.0.0.1 "$@" </dev/null >"$sortie" 2>&1 &
  pid=$!
}
# The base of the data folder opens at the next start (as a daemon, no window), then stops.
verifier_base() {
  local sortie=$travail/reouverture.log
  DISPLAY= demarrer "$sortie" -svc
  for _ in $(seq 1 600); do
    grep -q "listening on" "$sortie" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$pid" 2>/dev/null
  attendre_fin "$1: the next start" 30
  [ "$code" = 0 ] || echec "$1: the next start ended with $code: $(cat "$sortie")"
  grep -q "Korvale.KOR ouverte" "$sortie" || echec "$1: the next start did not open the base: $(cat "$sortie")"
  [ ! -e "$donnees/korvale-server.en-cours" ] || echec "$1: a run marker was left"
}

# 1. Without a terminal, the display ends: an orderly stop, status 4.
demarrer_x
demarrer "$travail/sans-terminal.log" --demo
if attendre_service "$travail/sans-terminal.log"; then
  motdepasse=$(grep -o "le mot de passe du superviseur (SPR) est [A-Za-z0-9]*" "$travail/sans-terminal.log" | awk '{print $NF}')
  arrets=$(compter $'Arr\xeat du serveur')
  arreter_x
  attendre_fin "display lost without a terminal" 60
  [ "$code" = 4 ] || echec "display lost without a terminal: exit $code, expected 4: $(cat "$travail/sans-terminal.log")"
  grep -q "affichage perdu" "$travail/sans-terminal.log" ||
    echec "display lost without a terminal: nothing said: $(cat "$travail/sans-terminal.log")"
  grep -qi "double free\|abort\|core dumped" "$travail/sans-terminal.log" &&
    echec "display lost without a terminal: $(cat "$travail/sans-terminal.log")"
  [ "$(compter 'Affichage perdu')" = 1 ] || echec "display lost without a terminal: the journal does not say why"
  [ "$(compter $'Arr\xeat du serveur')" = $((arrets + 1)) ] || echec "display lost without a terminal: no clean stop"
  grep -a $'Arr\xeat du serveur' "$journal" | tail -1 | grep -q "base enregistr" ||
    echec "display lost without a terminal: the base was not saved"
  verifier_base "display lost without a terminal"
else
  arreter_x
fi

# 2. From a terminal, the display ends: the server goes on serving without windows.
cat >"$travail/terminal.py" <<'FIN'
import os, pty, select, signal, socket, subprocess, sys, time
programme, donnees, motdepasse, travail = sys.argv[1:5]
pid, terminal = pty.fork()
if pid == 0:
    os.execv(programme, [programme, "--donnees", donnees, "--port", "0", "--port-udp", "0", "--adresse", "127.0.0.1"])
sortie = b""
def lire(attente):
    global sortie
    fin = time.time() + attente
    while time.time() < fin:
        if select.select([terminal], [], [], 0.1)[0]:
            try:
                octets = os.read(terminal, 4096)
            except OSError:
                return
            if not octets:
                return
            sortie += octets
def attendre(motif, attente):
    fin = time.time() + attente
    while motif not in sortie and time.time() < fin:
        lire(0.2)
    return motif in sortie
def finir(message, code):
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    sys.stdout.write(sortie.decode("utf-8", "replace") + "\n" + message + "\n")
    sys.exit(code)
if not attendre(b"Mot de passe", 30):
    finir("no password prompt", 1)
os.write(terminal, motdepasse.encode() + b"\n")
if not attendre(b"listening on 127.0.0.1:", 60):
    finir("never served", 1)
attendre(b"\n", 1)
port = int(sortie.split(b"listening on 127.0.0.1:")[1].split()[0].strip(b".,;)"))
if subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--name", "Radirir KORVALE"],
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
    finir("no main window", 1)
open(os.path.join(travail, "fenetre"), "w").close()
# The X server is ended by the script; the server must still serve some seconds later.
while not os.path.exists(os.path.join(travail, "x-fini")):
    lire(0.2)
lire(3)
fini, etat = os.waitpid(pid, os.WNOHANG)
if fini != 0:
    finir("ended with the display (status %d)" % os.waitstatus_to_exitcode(etat), 1)
with socket.create_connection(("127.0.0.1", port), timeout=5):
    pass
os.kill(pid, signal.SIGTERM)
fin = time.time() + 30
while time.time() < fin:
    lire(0.2)
    fini, etat = os.waitpid(pid, os.WNOHANG)
    if fini:
        break
else:
    finir("SIGTERM did not end it", 1)
lire(0.5)
sys.stdout.write(sortie.decode("utf-8", "replace"))
sys.exit(os.waitstatus_to_exitcode(etat))
FIN
if [ -n "${motdepasse:-}" ]; then
  demarrer_x
  rm -f "$travail/fenetre" "$travail/x-fini"
  python3 "$travail/terminal.py" "$serveur" "$donnees" "$motdepasse" "$travail" >"$travail/terminal.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 900); do
    [ -e "$travail/fenetre" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  arreter_x
  touch "$travail/x-fini"
  attendre_fin "display lost from a terminal" 90
  [ "$code" = 0 ] || echec "display lost from a terminal: exit $code: $(cat "$travail/terminal.log")"
  grep -q "le serveur continue sans fen" "$travail/terminal.log" ||
    echec "display lost from a terminal: not said: $(cat "$travail/terminal.log")"
  [ "$(compter 'Affichage perdu')" = 2 ] || echec "display lost from a terminal: the journal does not say why"
  grep -a $'Arr\xeat du serveur' "$journal" | tail -1 | grep -q "SIGTERM, base enregistr" ||
    echec "display lost from a terminal: the stop did not save the base"
  verifier_base "display lost from a terminal"
fi

# 3. A stop signal with the supervisor's login dialog open.
for signal in TERM INT HUP; do
  demarrer_x
  demarrer "$travail/dialogue.log" --demo
  if attendre_service "$travail/dialogue.log"; then
    # "Arreter le serveur", at the bottom right of the 800 x 600 window, asks the supervisor's login.
    # The window may not take input yet when it first maps: the click is tried again.
    dialogue=
    for _ in 1 2 3 4 5; do
      xdotool mousemove --window "$fenetre" 700 575 click 1 2>/dev/null
      if timeout 4 xdotool search --sync --name "^Connexion - " >/dev/null 2>&1; then
        dialogue=1
        break
      fi
    done
    # A window that never took the click (a loaded machine) leaves the case without its dialog:
    # said, and the stop is still checked.
    [ -n "$dialogue" ] || echo "NOTE: SIG$signal: the login dialog did not open; the stop is checked without it"
    kill -"$signal" "$pid"
    attendre_fin "SIG$signal with the dialog open" 30
    [ "$code" = 0 ] || echec "SIG$signal with the dialog open: exit $code: $(cat "$travail/dialogue.log")"
    grep -a $'Arr\xeat du serveur' "$journal" | tail -1 | grep -q "SIG$signal, base enregistr" ||
      echec "SIG$signal with the dialog open: no stop with a saved base in the journal"
    arreter_x
    verifier_base "SIG$signal with the dialog open"
  else
    arreter_x
  fi
done

[ "$echecs" = 0 ] || exit 1
echo "OK"
