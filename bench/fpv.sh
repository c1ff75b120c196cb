#!/usr/bin/env bash
# The supercompressibility methods of the batch computation against the
# default: `tambro --compute` over one file of 1,000,000 readings with the
# 21 analysis columns, one analysis per 24 rows (a meter's hourly rows of a
# day), timed in one hyperfine run with the default Fpv (the gravity
# correlation), `--fpv detail` and `--fpv gross`. It prints the times, ns
# per row and the ratios of each AGA-8 method to the default, and fails
# only when a run refuses a row or writes another number of rows.
#
#   bash bench/fpv.sh         the full benchmark
#   bash bench/fpv.sh ROWS    the same with ROWS rows
#   bash bench/fpv.sh --tiny  a few rows and two runs: proves the script
#                             still works (CI); its figures mean nothing
set -euo pipefail
cd "$(dirname "$0")/.."

rows=1000000 runs=11 warmup=2
if [ "${1:-}" = "--tiny" ]; then
  rows=240 runs=2 warmup=0
elif [ -n "${1:-}" ]; then
  rows=$1
fi

source bench/common.sh
bench_start python3 hyperfine mawk

# $1 rows of readings of meters whose sizes are in the table, each day's
# 24 rows with one analysis: a sweet gas whose methane, ethane, propane,
# nitrogen and carbon dioxide move from analysis to analysis, the other
# components fixed, and the gravity of the analysis.
make_file() {
  mawk -v n="$1" 'BEGIN {
    srand(2017)
    printf "tube_in,orifice_in,base_psia,gravity,temperature_f,static_psia,differential_inh2o"
    printf ",methane_pct,nitrogen_pct,co2_pct,ethane_pct,propane_pct,isobutane_pct"
    printf ",n_butane_pct,isopentane_pct,n_pentane_pct,n_hexane_pct,n_heptane_pct"
    printf ",n_octane_pct,n_nonane_pct,n_decane_pct,hydrogen_pct,oxygen_pct,co_pct"
    printf ",water_pct,h2s_pct,helium_pct,argon_pct\r\n"
    split("4 2.0 4 1.5 6 3.0 8 4.0 3 1.25", sizes, " ")
    for (i = 0; i < n; i++) {
      if (i % 24 == 0) {
        n2 = sprintf("%.4f", 0.2 + rand() * 3)
        co2 = sprintf("%.4f", 0.1 + rand() * 2)
        c2 = sprintf("%.4f", 1 + rand() * 6)
        c3 = sprintf("%.4f", 0.2 + rand() * 1.5)
        c1 = sprintf("%.4f", 100 - n2 - co2 - c2 - c3 - 0.37)
        gravity = sprintf("%.4f", 0.57 + (c2 * 0.45 + c3 * 0.97 + n2 * 0.41 + co2 * 0.97) / 100)
        meter = 1 + 2 * int(rand() * 5)
      }
      printf "%s,%s,14.73,%s,%.1f,%.1f,%.1f,%s,%s,%s,%s,%s,0.1,0.1,0.05,0.04,0.03,0.01,0,0,0,0,0,0,0,0.005,0.01,0.025\r\n",
        sizes[meter], sizes[meter + 1], gravity, 30 + rand() * 60,
        100 + rand() * 1200, 5 + rand() * 150, c1, n2, co2, c2, c3
    }
  }' >"$2"
}

input=$work/readings.csv
make_file "$rows" "$input"

default="'$program' --compute '$input' > '$work/default.csv' 2> '$work/default.err'"
detail="'$program' --compute '$input' --fpv detail > '$work/detail.csv' 2> '$work/detail.err'"
gross="'$program' --compute '$input' --fpv gross > '$work/gross.csv' 2> '$work/gross.err'"

echo "== $rows rows, $(($(stat -c %s "$input") / 1000000)) MB, $runs runs each"
hyperfine --style basic --warmup "$warmup" --runs "$runs" \
  --export-json "$work/times.json" \
  -n default "$default" -n detail "$detail" -n gross "$gross"

# Every row computed by every method: nothing refused, a header and a row
# for each reading.
for method in default detail gross; do
  if [ -s "$work/$method.err" ]; then
    echo "bench: --fpv $method refused rows:" >&2
    head -n 3 "$work/$method.err" >&2
    exit 1
  fi
  lines=$(wc -l <"$work/$method.csv")
  if [ "$lines" -ne $((rows + 1)) ]; then
    echo "bench: --fpv $method wrote $lines lines for $rows rows" >&2
    exit 1
  fi
done

python3 bench/hyperfine_ratios.py --rows "$rows" "$work/times.json" -- \
  detail/default gross/default
