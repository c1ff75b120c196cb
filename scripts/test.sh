#!/usr/bin/env bash
# Installs what is missing, builds TAMBRO and runs the whole test suite:
# the unit tests and the end-to-end tests in a pseudo-terminal. With
# --sanitize it runs the suite again on a build with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
run_suite() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j"$(nproc)"
  ctest --preset "$1" -j"$(nproc)"
}
run_suite default
if [ "${1:-}" = "--sanitize" ]; then
  run_suite sanitize
fi
