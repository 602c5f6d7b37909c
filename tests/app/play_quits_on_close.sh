#!/usr/bin/env bash
# The game opens its window (offscreen here) and quits cleanly when asked to
# close; SDL turns SIGTERM into the same quit request as the close button.
set -euo pipefail
ragduel="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=offscreen "$ragduel" --data-dir "$data" &
pid=$!
sleep 1
kill -TERM "$pid"
wait "$pid"
grep -q "data folder" "$data/log.txt"
