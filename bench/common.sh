# What every benchmark starts with, sourced from the project's root:
# `bench_start TOOL...` installs the tools it names, builds the release
# program ($program) and makes a scratch folder ($work), removed at the end.
# shellcheck shell=bash
source scripts/setup.sh

bench_start() {
  install_program_tools
  install_missing "$@"
  cmake --preset default >/dev/null
  cmake --build --preset default -j6 --target tambro >/dev/null
  # shellcheck disable=SC2034  # for the benchmark that sources this
  program=$PWD/build/src/tambro
  work=$(mktemp -d "${TMPDIR:-/tmp}/tambro-bench.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}
