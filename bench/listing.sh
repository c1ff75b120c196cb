#!/usr/bin/env bash
# The monthly listing of a gas data file against its peers: TAMBRO listing
# one month of a 1,000,000-record file (a script through a pipe, the listing
# into a file), timed in one hyperfine run beside mawk finding the month's
# lines of the same file and beside cat copying it; then the listing's peak
# memory for that file and for a 10,000-record one. It prints the times, the
# ratios and the memory, and fails only when the listing's lines are not the
# file's own.
#
#   bash bench/listing.sh           the full benchmark
#   bash bench/listing.sh --tiny    a few records and two runs: proves the
#                                   script still works (CI); its figures mean
#                                   nothing
set -euo pipefail
cd "$(dirname "$0")/.."

large=1000000 small=10000 runs=20 warmup=3 memory_runs=5
if [ "${1:-}" = "--tiny" ]; then
  large=200 small=20 runs=2 warmup=0 memory_runs=1
fi

source scripts/setup.sh
install_program_tools
install_missing python3 hyperfine mawk time
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target tambro >/dev/null
program=$PWD/build/src/tambro

work=$(mktemp -d "${TMPDIR:-/tmp}/tambro-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A gas data file as storeMeasurement writes it: the three header lines and
# then $1 records of March 1991, in day order, with readings of every size a
# meter gives.
make_file() {
  mawk -v n="$1" 'BEGIN {
    srand(1991)
    printf "Ann Smith\r\nWell 7\r\n"
    printf "Date          Tube     Orifice   Psia  Diff   Temp   Gravity     Mcfd\r\n"
    split("2 3 4 6 8 10 12 16", tubes, " ")
    for (i = 0; i < n; i++) {
      tube = tubes[1 + int(rand() * 8)]
      printf "%d-%d-%d    %2.0f        %5.3f   %5.0f   %3.0f    %3.0f   %5.3f     %6.0f\r\n",
        3, 1 + int(i * 31 / n), 1991, tube, 0.25 + rand() * tube * 0.6,
        14.73 + rand() * 1500, 5 + rand() * 200, 20 + rand() * 100,
        0.55 + rand() * 0.35, rand() * 50000
    }
  }' >"$2"
}

# The keys of a scripted run: past the notices, 'y' for a listing of March
# 1991, a key after it, no print-out; then one measurement, which ends the
# run from the edit menu with exit status 0.
make_keys() {
  printf 'aby%s\n03\n1991\nkn' "$1"
  printf 'nOp\nWell\n4\n2.0\n14.73\n0.6\n60\n100\n25\n0'
}

large_file=$work/large.dat small_file=$work/small.dat
make_file "$large" "$large_file"
make_file "$small" "$small_file"
make_keys "$large_file" >"$work/large.keys"
make_keys "$small_file" >"$work/small.keys"

listing="cat '$work/large.keys' | '$program' > '$work/listing.out'"
match="mawk '\$1 ~ /^3-[0-9]+-1991\$/' '$large_file' > '$work/mawk.out'"
copy="cat '$large_file' > '$work/cat.out'"

echo "== $large records, $(($(stat -c %s "$large_file") / 1000000)) MB, $runs runs each"
hyperfine --style basic --warmup "$warmup" --runs "$runs" \
  --export-json "$work/times.json" \
  -n listing "$listing" -n mawk-match "$match" -n cat "$copy"

# The listing shows the month's lines byte for byte as the file holds them,
# without their CR.
grep -a '^3-[0-9]*-1991 ' "$work/listing.out" >"$work/listed" || true
tr -d '\r' <"$work/mawk.out" >"$work/matched"
if ! cmp -s "$work/listed" "$work/matched"; then
  echo "bench: the listing's lines differ from the file's" >&2
  exit 1
fi

python3 - "$work/times.json" <<'EOF'
import json, statistics, sys
times = {r["command"]: r["times"] for r in json.load(open(sys.argv[1]))["results"]}
for name, runs in times.items():
    print("%-10s median %6.1f ms (min %6.1f, max %6.1f)" % (
        name, 1000 * statistics.median(runs), 1000 * min(runs), 1000 * max(runs)))
def ratio(peer):
    pairs = [a / b for a, b in zip(times["listing"], times[peer])]
    return "listing/%-10s %5.2f (ratio of medians; per run min %.2f, max %.2f)" % (
        peer, statistics.median(times["listing"]) / statistics.median(times[peer]),
        min(pairs), max(pairs))
print(ratio("mawk-match"))
print(ratio("cat"))
EOF

# Peak resident memory of the listing alone, in KiB (/usr/bin/time -f %M).
peak_memory() {
  local kib=()
  for ((n = 0; n < memory_runs; n++)); do
    cat "$work/$1.keys" | /usr/bin/time -f %M -o "$work/memory" "$program" >/dev/null
    kib+=("$(tail -n 1 "$work/memory")")
  done
  printf '%s\n' "${kib[@]}" | sort -n | mawk -v size="$2" '
    { v[NR] = $1 }
    END { printf "peak memory, %d records: %.2f MiB (min %.2f, max %.2f over %d runs)\n",
          size, v[int((NR + 1) / 2)] / 1024, v[1] / 1024, v[NR] / 1024, NR }'
}
peak_memory large "$large"
peak_memory small "$small"
