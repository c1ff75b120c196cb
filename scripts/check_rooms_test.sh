#!/usr/bin/env bash
# The room check, checked: a copy of the sources with one include that the
# map forbids, and one system header in a room that may not call the system,
# must fail, naming both.
set -euo pipefail
cd "$(dirname "$0")/.."
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r src HACKING.md "$copy"
printf '#include "dialogue/main_driver.h"\n' >>"$copy/src/flow/flow_equation.cc"
printf '#include <unistd.h>\n' >>"$copy/src/numbers/decimal_number.cc"
if output=$(/usr/bin/python3 scripts/check_rooms.py "$copy"); then
  echo "the planted includes passed the room check" >&2
  exit 1
fi
grep -q "room 'flow' may not include 'dialogue/main_driver.h'" <<<"$output"
grep -q "room 'numbers' may not call the operating system (<unistd.h>)" <<<"$output"
