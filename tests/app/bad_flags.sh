#!/usr/bin/env bash
# Bad flags and a content folder that cannot serve are refused at once, before
# any window or run: the flag and the reason on stderr, exit status 2. A run
# that started anyway would outlast the timeout (10000 matches, 100000
# frames, a window), so "before" is checked too.
set -uo pipefail
ragduel="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/empty" "$scratch/out" "$scratch/charted/chart.svg"
export RAGDUEL_DATA_DIR="$scratch/data"  # a command that ran anyway never reaches the player's files
touch "$scratch/file"
many_levels="$(printf -- '--level classic:1 %.0s' $(seq 101))"
shot="screenshot --scene Splash --out @OUT@/a.png"
sim="simulate --level classic:1 --matches 10000 --threads 1"

# exit status | message | command and flags
cases="$(cat <<TABLE
2 | --assets: no folder @MISSING@ | check-assets --assets @MISSING@
2 | --assets: the folder @EMPTY@ holds no assets | check-assets --assets @EMPTY@
2 | --assets: @FILE@ is not a folder | check-assets --assets @FILE@
2 | --assets: the folder @EMPTY@ holds no assets | play --assets @EMPTY@
2 | --assets: no folder @MISSING@ | --assets @MISSING@
2 | --assets: no folder @MISSING@ | $shot --frames 100000 --assets @MISSING@
2 | --assets: the folder @EMPTY@ holds no assets | $sim --assets @EMPTY@
2 | --assets: no folder @MISSING@ | report --assets @MISSING@
2 | --matches: Value 2000000000 not in range 1 to 10000 | simulate --level classic:1 --matches 2000000000
2 | --matches: Value 0 not in range 1 to 10000 | simulate --level classic:1 --matches 0
2 | --matches: 101 levels of 10000 matches are more than the 1000000 a run holds | simulate $many_levels --matches 10000
2 | --threads: Value -1 not in range 0 to 256 | simulate --level classic:1 --matches 10000 --threads -1
2 | --threads: Value 257 not in range 0 to 256 | simulate --level classic:1 --matches 10000 --threads 257
2 | --player-difficulty: nan is not in (0, 100] | $sim --player-difficulty nan
2 | --player-difficulty: inf is not in (0, 100] | $sim --player-difficulty inf
2 | --player-difficulty: -1 is not in (0, 100] | $sim --player-difficulty -1
2 | --player-difficulty: 0 is not in (0, 100] | $sim --player-difficulty 0
2 | --player-difficulty: 101 is not in (0, 100] | $sim --player-difficulty 101
2 | --player-style: walk is not one of computer, hold, rhythm, specials | $sim --player-style walk
2 | --player-style: HOLD is not one of computer, hold, rhythm, specials | $sim --player-style hold --player-style HOLD
2 | --matches: 2 player styles of 101 levels of 10000 matches are more than the 1000000 a run holds | simulate $many_levels --matches 10000 --player-style hold --player-style rhythm
2 | Could not convert: --seed = -1 | $sim --seed -1
2 | --json: cannot make the folder @FILE@ | $sim --json @FILE@/run.json
2 | --json: @OUT@ is a folder | $sim --json @OUT@
2 | --report: cannot make the folder @FILE@ | $sim --report @FILE@/balance.md
2 | --report: @CHARTED@/chart.svg is a folder | $sim --report @CHARTED@/chart.md
2 | --dt: nan is not in [0.0001, 1] | $shot --dt nan
2 | --dt: inf is not in [0.0001, 1] | $shot --dt inf
2 | --dt: -0.5 is not in [0.0001, 1] | $shot --dt -0.5
2 | --dt: 0 is not in [0.0001, 1] | $shot --dt 0
2 | --dt: 2 is not in [0.0001, 1] | $shot --dt 2
2 | --dt: 1e-300 is not in [0.0001, 1] | $shot --dt 1e-300
2 | --frames: Value -1 not in range 1 to 100000 | $shot --frames -1
2 | --frames: Value 100001 not in range 1 to 100000 | $shot --frames 100001
2 | --frames: Value nan not in range 1 to 100000 | $shot --frames nan
2 | --size wants WIDTHxHEIGHT, each 16 to 4096 | $shot --size -1280x720
2 | --size wants WIDTHxHEIGHT, each 16 to 4096 | $shot --size 1280x-720
2 | --size wants WIDTHxHEIGHT, each 16 to 4096 | $shot --size 99999999999x720
2 | --size wants WIDTHxHEIGHT, each 16 to 4096 | $shot --size 8192x720
2 | --size wants WIDTHxHEIGHT, each 16 to 4096 | $shot --size 1280x720x3
2 | --size wants WIDTHxHEIGHT, each 16 to 4096 | $shot --size nanxnan
2 | --sheet: Value 33 not in range 1 to 32 | $shot --sheet 33
2 | --sheet: Value 0 not in range 1 to 32 | $shot --sheet 0
2 | --sheet-from: nan is not in [0, 100000] | $shot --sheet 2 --sheet-from nan
2 | --sheet-from: -1 is not in [0, 100000] | $shot --sheet 2 --sheet-from -1
2 | --touch wants TIME:X:Y[:SECONDS] | $shot --touch nan:640:360
2 | --touch wants TIME:X:Y[:SECONDS] | $shot --touch -1:640:360
2 | --touch wants TIME:X:Y[:SECONDS] | $shot --touch 1:inf:360
2 | --touch wants TIME:X:Y[:SECONDS] | $shot --touch 1:640:360:-2
2 | --drag wants TIME:X1:Y1:X2:Y2:SECONDS | $shot --drag 0:100:360:nan:360:0.5
2 | --send wants TIME:OBJECT:OPERATION[:NUMBER] | $shot --send inf:Left:Knockout
2 | --send wants TIME:OBJECT:OPERATION[:NUMBER] | $shot --send -1:Left:Knockout
2 | --send wants TIME:OBJECT:OPERATION[:NUMBER] | $shot --send 1:Left:Move:nan
2 | --out: cannot make the folder @FILE@ | screenshot --scene Splash --frames 100000 --out @FILE@/a.png
2 | --out: @OUT@ is a folder | screenshot --scene Splash --frames 100000 --out @OUT@
2 | --background: Value 6 not in range 0 to 5 | play --level classic:1 --background 6
2 | --throwing: Value 3 not in range 0 to 2 | screenshot --level classic:1 --frames 100000 --out @OUT@/a.png --throwing 3
2 | The following argument was not expected: --bogus | $sim --bogus
TABLE
)"

failed=0
while IFS='|' read -r status message command; do
  status="${status// /}"
  message="$(echo "$message" | sed -e 's/^ *//' -e 's/ *$//')"
  fill() { sed -e "s|@MISSING@|$scratch/missing|g" -e "s|@EMPTY@|$scratch/empty|g" -e "s|@FILE@|$scratch/file|g" \
               -e "s|@OUT@|$scratch/out|g" -e "s|@CHARTED@|$scratch/charted|g" <<<"$1"; }
  message="$(fill "$message")"
  read -r -a args <<<"$(fill "$command")"
  output="$(SDL_VIDEODRIVER=offscreen timeout -k 5 20 "$ragduel" "${args[@]}" 2>&1)"
  got=$?
  if [ "$got" -ne "$status" ] || ! grep -qF -- "$message" <<<"$output"; then
    echo "FAIL: ragduel ${args[*]}"
    echo "  wanted exit $status and: $message"
    echo "  got exit $got and: $output"
    failed=1
  fi
done <<<"$cases"
[ -z "$(ls -A "$scratch/out")" ] || { echo "a refused run left files: $(ls -A "$scratch/out")"; failed=1; }
exit "$failed"
