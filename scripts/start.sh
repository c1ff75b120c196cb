#!/usr/bin/env bash
# Installs what is missing, builds TAMBRO and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target tambro
exec build/src/tambro
