#!/usr/bin/env bash
# The month's statement against the CSV export, its peer, timed in one
# hyperfine run: the statement of one 1,000,000-record file, and of 1,000
# files of 1,000 records each, beside `tambro --csv` of the one file that
# holds all their records. Then the statement's peak memory for one small
# file, the large one, the 1,000 files and 20,000 names of one small file. It prints the times, the ratios
# (of the medians, with the smallest and largest of the runs taken
# pairwise) and the memory, and fails only when the statement's figures
# are not mawk's of the same records.
#
#   bash bench/statement.sh           the full benchmark
#   bash bench/statement.sh --tiny    a few records and two runs: proves the
#                                     script still works; its figures mean
#                                     nothing
set -euo pipefail
cd "$(dirname "$0")/.."

files=1000 per_file=1000 small=10000 links=20000 runs=20 warmup=3 memory_runs=5
if [ "${1:-}" = "--tiny" ]; then
  files=5 per_file=40 small=20 links=50 runs=2 warmup=0 memory_runs=1
fi

source bench/common.sh
bench_start python3 hyperfine mawk time

# Gas data files as storeMeasurement writes them: $1 files (well1.dat ...)
# of $2 records of March 1991 each, in day order, the days spread over the
# month with some days read twice, and a record of February and of April at
# either end; then every record of them under one header in all.dat.
make_files() {
  mkdir -p "$work/wells"
  mawk -v files="$1" -v n="$2" -v dir="$work/wells" -v all="$work/all.dat" '
    function header(file) {
      printf "Ann Smith\r\nWell %d\r\n", file_number >file
      printf "Date          Tube     Orifice   Psia  Diff   Temp   Gravity     Mcfd\r\n" >file
    }
    function record(month, day, tube) {
      return sprintf("%d-%d-%d    %2.0f        %5.3f   %5.0f   %3.0f    %3.0f   %5.3f     %6.0f\r\n",
        month, day, 1991, tube, 0.25 + rand() * tube * 0.6,
        14.73 + rand() * 1500, 5 + rand() * 200, 20 + rand() * 100,
        0.55 + rand() * 0.35, rand() * 50000)
    }
    BEGIN {
      srand(1991)
      split("2 3 4 6 8 10 12 16", tubes, " ")
      file_number = 0
      header(all)
      for (f = 1; f <= files; f++) {
        file_number = f
        name = dir "/well" f ".dat"
        header(name)
        for (i = 0; i < n; i++) {
          month = i == 0 ? 2 : (i == n - 1 ? 4 : 3)
          line = record(month, 1 + int(i * 31 / n), tubes[1 + int(rand() * 8)])
          printf "%s", line >name
          printf "%s", line >all
        }
        close(name)
      }
    }'
  printf 'Ann Smith\r\nWell 0\r\n' >"$work/small.dat"
  sed -n '3p' "$work/all.dat" >>"$work/small.dat"
  sed -n "4,$((small + 3))p" "$work/all.dat" >>"$work/small.dat"
}

make_files "$files" "$per_file"
records=$((files * per_file))

# The statement's figures of March 1991 as mawk works them out from the
# same records: each day's mean in file order, the days summed in date
# order; the days, the missing days and the whole volume.
mawk_figures='FNR > 3 && $1 ~ /^3-[0-9]+-1991$/ {
  split($1, date, "-"); sum[date[2]] += $8; count[date[2]]++; records++
}
END {
  for (day = 1; day <= 31; day++)
    if (day in count) { volume += sum[day] / count[day]; days++ }
  printf "%d %d %.0f\n", records, days, volume
}'
mawk "$mawk_figures" "$work/all.dat" >"$work/expected"
"$program" --statement 1991-03 "$work/all.dat" >"$work/statement.out"
# The well's line: the days, the missing days, the mean and the volume.
mawk 'NR == 4 { print $(NF - 3), $NF }' "$work/statement.out" >"$work/got"
mawk '{ print $2, $3 }' "$work/expected" >"$work/want"
if ! cmp -s "$work/got" "$work/want"; then
  echo "bench: the statement's figures differ from mawk's:" >&2
  cat "$work/statement.out" "$work/expected" >&2
  exit 1
fi
"$program" --statement 1991-03 --format csv "$work/all.dat" |
  mawk -F, 'NR == 2 { print $5 }' >"$work/records"
if [ "$(cat "$work/records")" != "$(mawk '{ print $1 }' "$work/expected")" ]; then
  echo "bench: the statement counts other records than mawk" >&2
  exit 1
fi

one="'$program' --statement 1991-03 '$work/all.dat' > '$work/one.out'"
many="'$program' --statement 1991-03 '$work'/wells/*.dat > '$work/many.out'"
csv="'$program' --csv '$work/all.dat' > '$work/csv.out'"

echo "== $records records: one file of $(($(stat -c %s "$work/all.dat") / 1000000)) MB, and $files files of $per_file; $runs runs each"
hyperfine --style basic --warmup "$warmup" --runs "$runs" \
  --export-json "$work/times.json" \
  -n statement-1 "$one" -n "statement-$files" "$many" -n csv "$csv"

python3 bench/hyperfine_ratios.py "$work/times.json" -- \
  statement-1/csv "statement-$files/csv"

# Peak resident memory of the statement, in KiB (/usr/bin/time -f %M).
peak_memory() {
  local what=$1 kib=()
  shift
  for ((n = 0; n < memory_runs; n++)); do
    /usr/bin/time -f %M -o "$work/memory" "$program" --statement 1991-03 "$@" >/dev/null
    kib+=("$(tail -n 1 "$work/memory")")
  done
  printf '%s\n' "${kib[@]}" | report_peak_memory "$what"
}
peak_memory "$small records" "$work/small.dat"
peak_memory "$records records" "$work/all.dat"
peak_memory "$files files" "$work"/wells/*.dat
# Many names on the command line: each is one more file to read in turn.
mkdir "$work/links"
for ((n = 0; n < links; n++)); do ln "$work/wells/well1.dat" "$work/links/$n.dat"; done
peak_memory "$links names of one file" "$work"/links/*.dat
