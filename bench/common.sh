# What every benchmark shares, sourced from the project's root:
# `bench_start TOOL...` installs the tools it names, builds the release
# program ($program) and makes a scratch folder ($work), removed at the end;
# `report_peak_memory` gives the peak memory of its runs.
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

# The peak resident memory of a benchmark's runs, read as KiB a line from
# standard input (/usr/bin/time -f %M): its median, least and greatest as
# "peak memory, LABEL: ...". With LIMIT_KIB, fails when a run took more.
report_peak_memory() {
  sort -n | python3 -c '
import sys
label, limit = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else None
v = [int(x) for x in sys.stdin]
print("peak memory, %s: %.2f MiB (min %.2f, max %.2f over %d runs)" % (
    label, v[(len(v) - 1) // 2] / 1024, v[0] / 1024, v[-1] / 1024, len(v)))
if limit is not None and v[-1] > limit:
    sys.exit("bench: a run took more than %.2f MiB" % (limit / 1024))' "$@"
}
