#!/usr/bin/env bash
# korvale-demo names every registered screen and renders each: every name `--list` gives is
# rendered headless to a PNG (the screens over one demonstration school, made once), and a
# rendering that fails or writes no image fails the test. The school runs on one school day, so
# that every run renders the same weeks; a day that does not exist is refused.
set -uo pipefail
demo=${1:?usage: ecrans.sh path/to/korvale-demo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$demo" --list >"$work/liste" || { echo "FAILED: --list"; exit 1; }
if "$demo" --date 31/02/2027 --list >"$work/sortie" 2>&1 || ! grep -q "takes a day that exists" "$work/sortie"; then
  echo "FAILED: --date 31/02/2027 is not refused: $(cat "$work/sortie")"
  exit 1
fi
ecrans=0 fiches=0
while IFS=$'\t' read -r nom quoi; do
  [ -n "$nom" ] || continue
  if [ -n "$quoi" ]; then
    options=(--date 14/12/2026 --donnees "$work/base")
    ecrans=$((ecrans + 1))
  else
    options=()
    fiches=$((fiches + 1))
  fi
  if ! "$demo" --snapshot "$work/$nom.png" "${options[@]}" "$nom" >"$work/sortie" 2>&1; then
    echo "FAILED: $nom is not rendered: $(cat "$work/sortie")"
    exit 1
  fi
  [ -s "$work/$nom.png" ] || { echo "FAILED: $nom rendered no image"; exit 1; }
done <"$work/liste"
[ "$ecrans" -gt 0 ] || { echo "FAILED: --list names no screen"; exit 1; }
echo "$ecrans screens and $fiches toolkit forms rendered"
