#!/usr/bin/env bash
# The monthly listing and the CSV export of a gas data file against their
# peers: TAMBRO listing one month of a 1,000,000-record file (a script
# through a pipe, the listing into a file) and exporting it as CSV, timed
# in one hyperfine run beside the copy floor (bench/copy_floor.c: read(2)
# and write(2) of 64 KiB blocks), mawk finding the month's lines, cat
# copying the file and mawk rewriting its fields as the CSV rows; then the
# start-up beside /bin/true, and the listing's peak memory for that file and
# for a 10,000-record one. It prints the times, the ratios and the memory,
# and fails only when the listing's lines are not the file's own or the CSV
# is not mawk's rewrite of the same fields.
#
#   bash bench/listing.sh           the full benchmark
#   bash bench/listing.sh RECORDS   the same with RECORDS records
#   bash bench/listing.sh --tiny    a few records and two runs: proves the
#                                   script still works (CI); its figures mean
#                                   nothing
set -euo pipefail
cd "$(dirname "$0")/.."

large=1000000 small=10000 runs=20 warmup=3 memory_runs=5 startup_runs=200
if [ "${1:-}" = "--tiny" ]; then
  large=200 small=20 runs=2 warmup=0 memory_runs=1 startup_runs=2
elif [ -n "${1:-}" ]; then
  large=$1
fi

source bench/common.sh
bench_start python3 hyperfine mawk time gcc
floor=$work/copy_floor
gcc -O2 -o "$floor" bench/copy_floor.c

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

# The CSV rows as mawk writes them from the same fields: its numbers come
# out as "%.6g" and whole numbers as integers, which for the readings of
# make_file is the shortest text that reads back, as TAMBRO writes it.
csv_rewrite='NR == 1 { sub(/\r$/, ""); operator = $0 }
NR == 2 { sub(/\r$/, ""); well = $0 }
NR == 3 { printf "operator,well,date,tube_in,orifice_in,static_psia,differential_inh2o,temperature_f,gravity,flow_mcfd\r\n" }
NR > 3 {
  split($1, date, "-")
  printf "%s,%s,%04d-%02d-%02d,%s,%s,%s,%s,%s,%s,%s\r\n", operator, well,
    date[3], date[1], date[2], $2 + 0, $3 + 0, $4 + 0, $5 + 0, $6 + 0,
    $7 + 0, $8 + 0
}'

listing="cat '$work/large.keys' | '$program' > '$work/listing.out'"
copy_floor="'$floor' < '$large_file' > '$work/floor.out'"
match="mawk '\$1 ~ /^3-[0-9]+-1991\$/' '$large_file' > '$work/mawk.out'"
copy="cat '$large_file' > '$work/cat.out'"
csv="'$program' --csv '$large_file' > '$work/csv.out'"
mawk_csv="mawk '$csv_rewrite' '$large_file' > '$work/mawk.csv'"

echo "== $large records, $(($(stat -c %s "$large_file") / 1000000)) MB, $runs runs each"
hyperfine --style basic --warmup "$warmup" --runs "$runs" \
  --export-json "$work/times.json" \
  -n listing "$listing" -n floor "$copy_floor" -n mawk-match "$match" \
  -n cat "$copy" -n csv "$csv" -n mawk-csv "$mawk_csv"

# The listing shows the month's lines byte for byte as the file holds them,
# without their CR; the CSV export writes the rows that mawk does.
grep -a '^3-[0-9]*-1991 ' "$work/listing.out" >"$work/listed" || true
tr -d '\r' <"$work/mawk.out" >"$work/matched"
if ! cmp -s "$work/listed" "$work/matched"; then
  echo "bench: the listing's lines differ from the file's" >&2
  exit 1
fi
if ! cmp -s "$work/csv.out" "$work/mawk.csv"; then
  echo "bench: the CSV export differs from mawk's rewrite of the fields" >&2
  exit 1
fi

echo "== start-up, $startup_runs runs each"
hyperfine --style basic --shell=none --warmup "$warmup" --runs "$startup_runs" \
  --export-json "$work/startup.json" \
  -n startup "$program --version" -n true /bin/true

python3 bench/hyperfine_ratios.py "$work/times.json" "$work/startup.json" -- \
  listing/floor listing/mawk-match listing/cat csv/floor csv/mawk-csv \
  startup/true

# Peak resident memory of the listing alone, in KiB (/usr/bin/time -f %M).
peak_memory() {
  local kib=()
  for ((n = 0; n < memory_runs; n++)); do
    cat "$work/$1.keys" | /usr/bin/time -f %M -o "$work/memory" "$program" >/dev/null
    kib+=("$(tail -n 1 "$work/memory")")
  done
  printf '%s\n' "${kib[@]}" | report_peak_memory "$2 records"
}
peak_memory large "$large"
peak_memory small "$small"
