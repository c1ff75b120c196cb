#!/usr/bin/env bash
# The batch computation against the CSV export: TAMBRO computing every row
# of a CSV of 1,000,000 readings (the CSV export of a gas data file, computed
# again with --base-psia) beside `tambro --csv` exporting that file, in one
# hyperfine run of paired runs; then the computation's peak memory at
# 10,000 and 1,000,000 rows and its instructions per row (callgrind, on
# 10,000 rows). It prints the times, the ratio and the memory, and fails
# when a sample of the computed rows differs from an independent computation
# in Python of the factor method, when the same rows with every field in
# quotes give other bytes, or when the peak memory passes 8 MiB.
#
#   bash bench/compute.sh           the full benchmark
#   bash bench/compute.sh ROWS      the same with ROWS rows
#   bash bench/compute.sh --tiny    a few rows and two runs: proves the
#                                   script still works (CI); its figures mean
#                                   nothing
set -euo pipefail
cd "$(dirname "$0")/.."

large=1000000 small=10000 runs=11 warmup=2 memory_runs=3
if [ "${1:-}" = "--tiny" ]; then
  large=300 small=30 runs=2 warmup=0 memory_runs=1
elif [ -n "${1:-}" ]; then
  large=$1
fi

source bench/common.sh
bench_start python3 hyperfine time valgrind

# A gas data file of $1 records of March 1991, each with a tube and bore of
# the orifice factor table and readings of every size a meter gives, as
# storeMeasurement writes them; and its CSV export, the rows to compute.
make_rows() {
  python3 - "$1" "$work/$2.dat" src/flow/orifice_factor_table.cc <<'PY'
import random, re, sys
count, path, table = int(sys.argv[1]), sys.argv[2], sys.argv[3]
pairs = re.findall(r"\{(\d+), ([\d.]+), [\d.]+, [\d.]+\}", open(table).read())
random.seed(1991)
with open(path, "w", newline="") as f:
    f.write("Ann Smith\r\nWell 7\r\nDate          Tube     Orifice   Psia  "
            "Diff   Temp   Gravity     Mcfd\r\n")
    for i in range(count):
        tube, bore = random.choice(pairs)
        f.write("%d-%d-%d    %2.0f        %5.3f   %5.0f   %3.0f    %3.0f   "
                "%5.3f     %6.0f\r\n" % (
                    3, 1 + i * 31 // count, 1991, float(tube), float(bore),
                    15 + random.random() * 1500, 5 + random.random() * 200,
                    20 + random.random() * 100, 0.55 + random.random() * 0.35,
                    random.random() * 50000))
PY
  "$program" --csv "$work/$2.dat" >"$work/$2.csv"
}
make_rows "$large" large
make_rows "$small" small

compute="'$program' --compute '$work/large.csv' --base-psia 14.73 > '$work/computed.csv' 2> '$work/refused'"
csv="'$program' --csv '$work/large.dat' > '$work/export.csv'"

# The rows are computed on as many threads as the processors the program
# may run on allow: `taskset -c 0,1 bash bench/compute.sh` measures two.
echo "== $large rows, $runs paired runs, $(nproc) processors"
hyperfine --style basic --warmup "$warmup" --runs "$runs" -i \
  --export-json "$work/times.json" -n compute "$compute" -n csv "$csv"

# Every factor, C' and the flow of a sample of the rows, computed again in
# Python from the readings by the factor method and the Z-factor
# correlation; and each left-out row one whose readings give no flow.
python3 - "$work/large.csv" "$work/computed.csv" "$work/refused" \
  src/flow/orifice_factor_table.cc <<'PY'
import csv, math, re, sys
rows_path, computed_path, refused_path, table = sys.argv[1:]
factors = {(float(t), float(o)): (float(fb), float(b)) for t, o, fb, b in
           re.findall(r"\{(\d+), ([\d.]+), ([\d.]+), ([\d.]+)\}",
                      open(table).read())}
BANDS = [  # A, B, C, D by pressure block and temperature band
    [(1.6643, -2.2114, -0.3647, 1.4385), (0.5222, -0.8511, -0.0364, 1.049),
     (0.1391, -0.2988, 0.0007, 0.9969), (0.0295, -0.0825, 0.0009, 0.9967)],
    [(-1.357, 1.4942, 4.6315, -4.7009), (0.1717, -0.3232, 0.5869, 0.1229),
     (0.0984, -0.2053, 0.0621, 0.858), (0.0211, -0.0527, 0.0127, 0.9549)],
    [(-0.3278, 0.4752, 1.8223, -1.9036), (-0.2521, 0.3871, 1.6087, -1.6635),
     (-0.0284, 0.0625, 0.4714, -0.0011), (0.0041, 0.00391, 0.0607, 0.7927)]]

def z_factor(g, t, p):
    tpr = (t + 460) / (332.5754 * g + 158.051)
    ppr = p / (671.468 + 19.733 * g - 33.61 * (g * g))
    if ppr < 0.2:
        return 1.0
    if ppr > 5.4:
        if not 1.05 <= tpr <= 3.0:
            return None
        return (ppr * math.pow(3.66 * tpr + 0.711, -1.4667)
                - 1.637 / (0.319 * tpr + 0.522) + 2.071)
    block = 0 if ppr <= 1.2 else 1 if ppr <= 2.8 else 2
    if 1.05 <= tpr <= 1.2: band = 0
    elif 1.2 < tpr <= 1.4: band = 1
    elif 1.4 < tpr <= 2.0: band = 2
    elif 2.0 < tpr <= 3.0: band = 3
    else: return None
    a, b, c, d = BANDS[block][band]
    return ppr * (a * tpr + b) + c * tpr + d

def expected(row):
    tube, bore = float(row["tube_in"]), float(row["orifice_in"])
    p, hw = float(row["static_psia"]), float(row["differential_inh2o"])
    t, g = float(row["temperature_f"]), float(row["gravity"])
    if (tube, bore) not in factors:
        return None
    fb, b = factors[(tube, bore)]
    fpb, fg = 14.73 / 14.73, math.sqrt(1 / g)
    ftf = math.sqrt(520 / (460 + t))
    z = z_factor(g, t, p)
    if z is None:
        return None
    fpv = math.sqrt(1 / z)
    fr = 1 + b / math.sqrt(hw * p) if b != 0 else 1.0
    c = fb * fpb * ftf * fg * fpv * 1.0 * fr
    flow = c * 24 * math.sqrt(hw) * math.sqrt(p) / 1000
    return [fb, fpb, ftf, fg, fpv, 1.0, fr, c, flow]

names = ["fb", "fpb", "ftf", "fg", "fpv", "y", "fr", "c_prime", "flow_mcfd"]
refused = {int(line.split(":")[2]) for line in open(refused_path)}
computed = csv.DictReader(open(computed_path, newline=""))
checked = exact = 0
worst = 0.0
for line, row in enumerate(csv.DictReader(open(rows_path, newline="")), 2):
    want = expected(row)
    if want is None:
        if line not in refused:
            sys.exit("bench: line %d gives no flow but was computed" % line)
        continue
    if line in refused:
        sys.exit("bench: line %d has a flow but was left out" % line)
    got = next(computed)
    if line % 97 and line > 1000:
        continue  # a sample: the first rows and every 97th
    for name, value in zip(names, want):
        have = float(got[name])
        worst = max(worst, abs(have - value) / abs(value))
        exact += have == value
        checked += 1
if worst > 1e-12:
    sys.exit("bench: a computed number differs from Python's by %.3g" % worst)
print("checked %d numbers of the sampled rows against Python: %d the same "
      "double, the largest difference %.2g relative; %d rows without flow "
      "left out" % (checked, exact, worst, len(refused)))
PY

# The same rows with every field in quotes go through the reading and
# writing of any field instead of a plain line's: the same bytes must come
# out.
python3 - "$work/large.csv" "$work/quoted.csv" <<'PY'
import csv, sys
with open(sys.argv[1], newline="") as rows, \
        open(sys.argv[2], "w", newline="") as quoted:
    csv.writer(quoted, quoting=csv.QUOTE_ALL, lineterminator="\r\n").writerows(
        csv.reader(rows))
PY
"$program" --compute "$work/quoted.csv" --base-psia 14.73 \
  >"$work/computed-quoted.csv" 2>/dev/null || true
cmp -s "$work/computed.csv" "$work/computed-quoted.csv" ||
  { echo "bench: the quoted rows gave other bytes than the plain ones"; exit 1; }
echo "the same rows in quotes gave the same bytes"

python3 bench/hyperfine_ratios.py --rows "$large" "$work/times.json" -- \
  compute/csv

# Instructions per row on the small file, counted by callgrind.
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
  "$program" --compute "$work/small.csv" --base-psia 14.73 >/dev/null \
  2>"$work/callgrind.log" || true
instructions=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/callgrind.log")
echo "compute: $((instructions / small)) instructions per row ($small rows)"

# Peak resident memory of the computation, in KiB (/usr/bin/time -f %M).
peak_memory() {
  local kib=()
  for ((n = 0; n < memory_runs; n++)); do
    /usr/bin/time -f %M -o "$work/memory" "$program" --compute \
      "$work/$1.csv" --base-psia 14.73 >/dev/null 2>&1 || true
    kib+=("$(tail -n 1 "$work/memory")")
  done
  printf '%s\n' "${kib[@]}" | report_peak_memory "$2 rows" $((8 * 1024))
}
peak_memory large "$large"
peak_memory small "$small"
