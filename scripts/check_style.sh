#!/usr/bin/env bash
# The house style, checked: every C++ file as clang-format (.clang-format)
# would write it, and no clang-tidy finding (.clang-tidy) in the product or
# its tests. Usage: check_style.sh format | tidy BUILD_DIR
# (tidy reads BUILD_DIR/compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  format)
    git ls-files -z -- '*.cc' '*.h' | xargs -0 clang-format --dry-run -Werror
    ;;
  tidy)
    build=${2:?usage: check_style.sh tidy BUILD_DIR}
    # One process per file, side by side; any finding fails the check.
    git ls-files -z -- 'src/*.cc' 'fuzz/*.cc' 'tests/*.cc' |
      xargs -0 -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*'
    ;;
  *)
    echo "usage: check_style.sh format | tidy BUILD_DIR" >&2
    exit 2
    ;;
esac
