#!/usr/bin/env bash
# Installs what is missing of the build and test tools, builds TAMBRO with
# its tests and runs the whole test suite: the unit tests, the end-to-end
# tests in a pseudo-terminal, the crash tests, the package check and the
# scripts' check. With --sanitize it runs the suite again on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, and the batch
# computation's crew of threads under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_test_tools
run_suite() {
  cmake --preset "$1" -DTAMBRO_TESTS=ON >/dev/null
  cmake --build --preset "$1" -j"$(nproc)"
  ctest --preset "$1" -j"$(nproc)"
}
run_suite default
if [ "${1:-}" = "--sanitize" ]; then
  run_suite sanitize
  cmake --preset threads >/dev/null
  cmake --build --preset threads -j"$(nproc)" --target batch_tests
  build-threads/src/batch_tests --gtest_filter='ComputeRunTest.*'
fi
