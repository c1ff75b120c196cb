#!/usr/bin/env bash
# Installs what building and running TAMBRO need and is missing (not the
# test tools), builds the program in the checkout and starts it in this
# terminal, in the folder this script was called from, so a data file
# stored by name lands there. Arguments go to the program; what the build
# says goes to standard error, so `start.sh --csv FILE > FILE.csv` works.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
(
  cd "$checkout"
  source scripts/setup.sh
  install_program_tools
  cmake --preset default >/dev/null
  cmake --build --preset default -j"$(nproc)" --target tambro
) >&2
exec "$checkout/build/src/tambro" "$@"
