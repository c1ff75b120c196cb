#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer and runs the
# five side by side, each for SECONDS seconds (60 unless given), starting
# from its seed corpus. Fails when any target finds an input that breaks
# it; such inputs are kept in build-fuzz/findings/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_program_tools
install_missing clang libclang-rt-14-dev
seconds=${1:-60}
targets=(decimal_number gas_data_file_reader key_decoder line_editor compute_rows)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target fuzz_targets

# Five sanitized processes at once: a smaller quarantine keeps each well
# under its memory limit on a small machine.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=64"

work=build-fuzz/run
rm -rf "$work"
declare -A pids
for target in "${targets[@]}"; do
  # New inputs go to a scratch corpus; the seeds in the repo stay as they are.
  mkdir -p "$work/$target" "build-fuzz/findings/$target"
  "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$target/" \
    "$work/$target" "fuzz/corpus/$target" >"$work/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=()
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    echo "fuzz $target: $(grep -m1 '^Done' "$work/$target.log")"
  else
    failed+=("$target")
    echo "fuzz $target: FOUND AN INPUT THAT BREAKS IT"
    tail -n 40 "$work/$target.log"
  fi
done
echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
if ((${#failed[@]})); then
  echo "fuzz: findings in build-fuzz/findings/ for: ${failed[*]}"
  exit 1
fi
