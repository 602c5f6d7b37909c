#!/usr/bin/env bash
# Builds one layering case: "ok" must build, "refused" must fail because the
# header is not found from that layer.
set -uo pipefail
cmake="$1" build="$2" target="$3" expected="$4" header="$5"
output="$("$cmake" --build "$build" --target "$target" 2>&1)"
status=$?
if [ "$expected" = ok ]; then
  [ "$status" -eq 0 ] || { echo "$output"; echo "expected $target to build"; exit 1; }
  exit 0
fi
[ "$status" -ne 0 ] || { echo "$target built: $header is reachable from its layer"; exit 1; }
grep -q "$header: No such file or directory" <<<"$output" || { echo "$output"; echo "failed for another reason"; exit 1; }
echo "refused: $header"
