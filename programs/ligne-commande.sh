#!/usr/bin/env bash
# The server program as a person meets it: "--help" and refused command lines create nothing
# (no data folder, no base), "--demo" makes its demonstration base once, the program installs to a prefix with "cmake --install", and the
# systemd unit that the installed program prints passes "systemd-analyze verify" (that step is
# skipped, with a message, where the command does not exist).
set -uo pipefail
serveur=${1:?usage: ligne-commande.sh path/to/korvale-server build-folder}
construction=${2:?usage: ligne-commande.sh path/to/korvale-server build-folder}
serveur=$(cd "$(dirname "$serveur")" && pwd)/$(basename "$serveur")
construction=$(cd "$construction" && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
echecs=0
echec() { echo "FAILED: $*"; echecs=$((echecs + 1)); }

# Each case runs with a home of its own, empty, and no data folder in the environment.
essayer() {  # expected-exit-code text-expected-in-output arguments...
  local attendu=$1 texte=$2; shift 2
  rm -rf "$travail/home"; mkdir -p "$travail/home"
  local sortie code
  sortie=$(cd "$travail/home" && env -u KORVALE_DONNEES HOME="$travail/home" "$serveur" "$@" 2>&1 </dev/null)
  code=$?
  [ "$code" = "$attendu" ] || echec "korvale-server $*: exit $code, expected $attendu: $sortie"
  case "$sortie" in *"$texte"*) ;; *) echec "korvale-server $*: output lacks '$texte': $sortie" ;; esac
  [ -z "$(ls -A "$travail/home")" ] || echec "korvale-server $*: created $(ls -A "$travail/home")"
}
essayer 0 "Usage : korvale-server" --help
essayer 0 "de 8 à 12 caractères" -h
essayer 2 "Option inconnue : --frobnicate" --frobnicate
essayer 2 "L'option --donnees attend une valeur" --donnees
essayer 2 "L'option --donnees attend une valeur" --donnees --port 0
essayer 2 "Argument inattendu : dossier" dossier
essayer 0 "User=korvale" --installer-service --donnees /srv/korvale
# Ports are digits only, at most 65535: refused before a data folder, a base or the demonstration's
# password is made.
essayer 2 "Valeur invalide pour l'option --port : abc" --port abc
essayer 2 "Valeur invalide pour l'option --port : 70000" --demo --port 70000
essayer 2 "Valeur invalide pour l'option --port-udp : 70000" --donnees "$travail/home/d" --demo --port-udp 70000
essayer 2 "Valeur invalide pour l'option --port : -1" --port -1

# "--demo" on a fresh data folder, without a terminal: the demonstration base is made and served,
# the supervisor's password drawn and shown once; a second start serves the same base, made once.
demarrer() {  # output-file arguments...: runs until it listens, then SIGTERM (or the signal $arret)
  local sortie=$1; shift
  (cd "$travail" && exec env -u KORVALE_DONNEES HOME="$travail/home" "$serveur" --donnees "$travail/demo" \
     --port 0 --port-udp 0 --adresse 127.0.0.1 "$@" </dev/null >"$sortie" 2>&1) &
  local pid=$! n=0
  until grep -q "listening on" "$sortie" 2>/dev/null || ! kill -0 "$pid" 2>/dev/null || [ $n -ge 600 ]; do
    sleep 0.1; n=$((n + 1))
  done
  kill -"${arret:-TERM}" "$pid" 2>/dev/null
  wait "$pid"
}
mkdir -p "$travail/home"
demarrer "$travail/demo1.log" --demo || echec "--demo, first start: exit $?: $(cat "$travail/demo1.log")"
grep -q "le mot de passe du superviseur (SPR) est [A-Za-z0-9]\{10\} " "$travail/demo1.log" ||
  echec "--demo, first start: no password shown: $(cat "$travail/demo1.log")"
grep -q "Base de démonstration .* créée : .*8 classes, 14 professeurs, 192 élèves" "$travail/demo1.log" ||
  echec "--demo, first start: no demonstration base: $(cat "$travail/demo1.log")"
[ -f "$travail/demo/Korvale.KOR" ] || echec "--demo: no base file"
demarrer "$travail/demo2.log" --demo || echec "--demo, second start: exit $?: $(cat "$travail/demo2.log")"
grep -q "listening on" "$travail/demo2.log" || echec "--demo, second start: not in service: $(cat "$travail/demo2.log")"
grep -q "démonstration\|(SPR) est" "$travail/demo2.log" &&
  echec "--demo, second start: made again: $(cat "$travail/demo2.log")"

# A run killed while it serves leaves its run marker: the next start writes one entry of that
# unclean end to the event journal (Windows-1252), and each clean stop one entry of its own.
journal="$travail/demo/JournalEvenements/Journal.log"
compter() { LC_ALL=C grep -c "$1" "$journal"; }
arrets=$(compter $'Arr\xeat du serveur')
arret=KILL demarrer "$travail/tue.log" --demo
[ -f "$travail/demo/korvale-server.en-cours" ] || echec "a killed run left no run marker"
[ "$(compter $'Arr\xeat anormal du serveur')" = 0 ] || echec "an unclean end told before any"
demarrer "$travail/demo3.log" --demo || echec "start after a kill: exit $?: $(cat "$travail/demo3.log")"
[ "$(compter $'Arr\xeat anormal du serveur')" = 1 ] || echec "start after a kill: no single entry of the unclean end"
[ "$(compter $'Arr\xeat du serveur')" = $((arrets + 1)) ] || echec "clean stop: no single entry of it"
[ ! -e "$travail/demo/korvale-server.en-cours" ] || echec "a clean stop left its run marker"

# At the supervisor's password prompt (the program on a terminal of its own), Ctrl-C, SIGTERM and
# SIGHUP end it cleanly: exit 0, no base made, no password stored.
cat >"$travail/invite.py" <<'FIN'
import os, pty, select, signal, sys, time
programme, donnees, nom = sys.argv[1], sys.argv[2], sys.argv[3]
pid, terminal = pty.fork()
if pid == 0:
    os.execv(programme, [programme, "--donnees", donnees, "--port", "0", "--port-udp", "0", "--adresse", "127.0.0.1"])
sortie, fin = b"", time.time() + 30
def lire():
    global sortie
    if select.select([terminal], [], [], 0.2)[0]:
        try:
            octets = os.read(terminal, 4096)
        except OSError:
            return False
        sortie += octets
        return bool(octets)
    return True
while b"Mot de passe" not in sortie and time.time() < fin and lire():
    pass
if nom == "INT":
    os.write(terminal, b"\x03")  # Ctrl-C: the terminal sends SIGINT
else:
    os.kill(pid, getattr(signal, "SIG" + nom))
while time.time() < fin and lire():
    pass
fini, etat = os.waitpid(pid, os.WNOHANG)
if fini == 0:  # still waiting at its prompt
    os.kill(pid, signal.SIGKILL)
    _, etat = os.waitpid(pid, 0)
    sortie += b"\n(still running: killed)"
sys.stdout.write(sortie.decode("utf-8", "replace"))
sys.exit(os.waitstatus_to_exitcode(etat))
FIN
invite() {  # data-folder signal: the program stopped at its prompt, then what it left
  local sortie code
  sortie=$(cd "$travail" && env -u KORVALE_DONNEES HOME="$travail/home" timeout 90 python3 "$travail/invite.py" \
           "$serveur" "$1" "$2" 2>&1)
  code=$?
  [ "$code" = 0 ] || echec "SIG$2 at the prompt: exit $code: $sortie"
  case "$sortie" in *"Mot de passe"*"Arrêt demandé : rien n'est mis en service."*) ;;
    *) echec "SIG$2 at the prompt: not stopped there: $sortie" ;; esac
}
for signal in INT TERM HUP; do
  rm -rf "$travail/invite"
  invite "$travail/invite" "$signal"
  for fichier in Korvale.KOR Superviseur.mdp; do
    [ ! -e "$travail/invite/$fichier" ] || echec "SIG$signal at the first start's prompt made $fichier"
  done
done
# A supervisor with a password (the demonstration's, drawn above) is asked for it: stopped there,
# no base is made in place of the one removed.
rm -f "$travail/demo"/Korvale*
avant=$(ls -A "$travail/demo")
invite "$travail/demo" INT
[ "$(ls -A "$travail/demo")" = "$avant" ] || echec "Ctrl-C at the prompt made: $(ls -A "$travail/demo")"

# Installed to a prefix, the program prints a unit that runs the installed program under its
# own account with a state folder of its own.
prefixe="$travail/prefixe"
if ! cmake --install "$construction" --prefix "$prefixe" --component serveur >"$travail/install.log" 2>&1; then
  echec "cmake --install: $(cat "$travail/install.log")"
elif [ ! -x "$prefixe/bin/korvale-server" ]; then
  echec "cmake --install put no program in $prefixe/bin"
else
  unite="$travail/RadirirVALE100Service.service"
  "$prefixe/bin/korvale-server" --installer-service ecole >"$unite" || echec "--installer-service failed"
  for ligne in "User=ecole" "ExecStart=\"$prefixe/bin/korvale-server\" --donnees \"/var/lib/korvale/\" -svc" \
               "StateDirectory=korvale" "StateDirectoryMode=0700"; do
    grep -qxF "$ligne" "$unite" || echec "the unit lacks the line: $ligne"
  done
  if command -v systemd-analyze >/dev/null; then
    verdict=$(systemd-analyze verify "$unite" 2>&1) || echec "systemd-analyze verify: $verdict"
    [ -z "$verdict" ] || echec "systemd-analyze verify says: $verdict"
  else
    echo "systemd-analyze is not installed: the unit's check is skipped"
  fi
fi
# The build tree's program names the installed one in its unit, never itself.
"$serveur" --installer-service | grep -q "ExecStart=\"$construction" && echec "the unit names the build tree"

if [ "$echecs" -ne 0 ]; then echo "$echecs failed"; exit 1; fi
echo "korvale-server command line: all checks passed"
