#!/usr/bin/env bash
# check-assets must fail, naming file and place, on a copy of the content with
# broken and hostile files in it, and list them all without a crash; the
# shipped content must pass.
set -euo pipefail
ragduel="$1"
assets="$2"
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT

"$ragduel" check-assets --assets "$assets"

cp -r "$assets"/. "$copy"/
printf '{ "scene": [ { "name": "Broken", "components": [ { "NoSuchComponent": {} } ] } ] }' > "$copy/scenes/Broken.json"
printf '{ "scene": [ ' > "$copy/scenes/Truncated.json"
printf '{ "scene": [ { "name": "Far", "transform": { "rotation": 1e999 } } ] }' > "$copy/scenes/Huge.json"
printf '{ "scene": [ { "name": "Long", "template": "templates/%s.json" } ] }' "$(printf 'a%.0s' {1..5000})" > "$copy/scenes/Long.json"
cp "$(dirname "$0")/../corpus/svg/gradient-coordinate-beyond-float.svg" "$copy/pictures/hostile.svg"
set +e
output="$("$ragduel" check-assets --assets "$copy" 2>&1)"
status=$?
set -e
echo "$output"
[ "$status" -eq 1 ] || { echo "expected exit status 1, got $status"; exit 1; }
grep -q 'scenes/Broken.json: at Broken:NoSuchComponent: unknown component type "NoSuchComponent"' <<<"$output"
grep -q 'scenes/Truncated.json: not valid JSON at line 1' <<<"$output"
grep -q 'scenes/Huge.json: not valid JSON at line 1, column 58: a number too large to read' <<<"$output"
grep -q 'scenes/Long.json: at Long.template: "templates/a*... (5015 characters)" cannot be looked up' <<<"$output"
grep -q 'pictures/hostile.svg: at <linearGradient>.x2: the number 1e39 is beyond' <<<"$output"
grep -q '5 problems in' <<<"$output"
