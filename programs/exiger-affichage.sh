# Sourced by the scripts that test korvale-server's window: `exiger_affichage SERVEUR OUTIL...`
# exits 77 (skipped, with a message) when one of the tools or the server's windows module is missing.
exiger_affichage() {
  local serveur=$1
  shift
  for t in "$@"; do
    if ! command -v "$t" >/dev/null; then
      echo "SKIPPED: $t is not installed (scripts/install-deps installs it)"
      exit 77
    fi
  done
  if [ ! -e "$(dirname "$serveur")/korvale-fenetres-sdl.so" ]; then
    echo "SKIPPED: the windows module was not built (no SDL2)"
    exit 77
  fi
}
