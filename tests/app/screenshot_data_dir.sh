#!/usr/bin/env bash
# screenshot --data-dir D plays on D's files (its accepted consent here) and
# leaves its save, preferences and event log there; without the flag it plays
# on a throwaway folder, removes it, and never touches the player's folder.
set -euo pipefail
ragduel="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/player" "$scratch/tmp" "$scratch/home"
echo '{ "PolicyPanel": 1 }' > "$scratch/player/prefs.json"

"$ragduel" screenshot --scene Splash --frames 5 --data-dir "$scratch/player" --out "$scratch/a.png"
grep -q '"Splash_Screen"' "$scratch/player/events.log"
grep -q '"isSplashScreen": 1' "$scratch/player/prefs.json"
grep -q '"PolicyPanel": 1' "$scratch/player/prefs.json"
[ -f "$scratch/player/GameData.txt" ]

TMPDIR="$scratch/tmp" RAGDUEL_DATA_DIR="$scratch/home" \
  "$ragduel" screenshot --scene Splash --frames 5 --out "$scratch/b.png"
[ -z "$(ls -A "$scratch/tmp")" ] || { echo "left behind: $(ls -A "$scratch/tmp")"; exit 1; }
[ -z "$(ls -A "$scratch/home")" ] || { echo "wrote into the player's folder: $(ls -A "$scratch/home")"; exit 1; }
