#!/usr/bin/env bash
# check-assets must fail, naming file and place, on a copy of the content with
# a broken file in it; the shipped content must pass.
set -euo pipefail
ragduel="$1"
assets="$2"
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT

"$ragduel" check-assets --assets "$assets"

cp -r "$assets"/. "$copy"/
printf '{ "scene": [ { "name": "Broken", "components": [ { "NoSuchComponent": {} } ] } ] }' > "$copy/scenes/Broken.json"
printf '{ "scene": [ ' > "$copy/scenes/Truncated.json"
set +e
output="$("$ragduel" check-assets --assets "$copy" 2>&1)"
status=$?
set -e
echo "$output"
[ "$status" -eq 1 ] || { echo "expected exit status 1, got $status"; exit 1; }
grep -q 'scenes/Broken.json: at Broken:NoSuchComponent: unknown component type "NoSuchComponent"' <<<"$output"
grep -q 'scenes/Truncated.json: not valid JSON at line 1' <<<"$output"
grep -q '2 problems in' <<<"$output"
