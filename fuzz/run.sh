#!/usr/bin/env bash
# Runs every harness of the fuzz build for FUZZ_SECONDS each (FUZZ_JOBS at a
# time), starting from its seeds and the regression corpus. An input that
# crashes a harness or trips a sanitizer is written to
# fuzz/regressions/<harness>/, where the ordinary tests replay it.
#
#   fuzz/run.sh [harness...]      default: every *_fuzz program in the build
# Environment: BUILD_FUZZ (build-fuzz), FUZZ_SECONDS (60), FUZZ_JOBS (4),
# FUZZ_RUNS to stop each harness after that many inputs instead, and
# FUZZ_SEED to make a pass draw the same inputs every time (CI's does).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_FUZZ:-build-fuzz}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
seconds="${FUZZ_SECONDS:-60}"
jobs="${FUZZ_JOBS:-4}"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in "$root"/fuzz/*_fuzz.cpp; do
    n="$(basename "$src" .cpp)"
    names+=("${n%_fuzz}")
  done
fi

export ZKGAME_ASSETS="$root/assets"
export ZKGAME_DATA="$build/fuzz/data"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$ZKGAME_DATA"

run_one() {
  local name="$1"
  local program="$build/fuzz/${name}_fuzz"
  local corpus="$build/fuzz/corpus/$name"
  local found="$root/fuzz/regressions/$name"
  local log="$build/fuzz/$name.log"
  if [ ! -x "$program" ]; then
    echo "fuzz: $name: no program $program (run make fuzz)" >&2
    return 1
  fi
  mkdir -p "$corpus" "$found"
  # The seeds the harness names on its "Seeds:" line.
  local seeds
  seeds="$(sed -n 's|^// Seeds: *||p' "$root/fuzz/${name}_fuzz.cpp" | head -n 1)"
  (cd "$root" && shopt -s nullglob && for f in $seeds; do cp -f "$f" "$corpus/"; done)
  local rc=0
  local limit=()
  if [ -n "${FUZZ_RUNS:-}" ]; then limit=(-runs="$FUZZ_RUNS"); fi
  if [ -n "${FUZZ_SEED:-}" ]; then limit+=(-seed="$FUZZ_SEED"); fi
  "$program" -max_total_time="$seconds" "${limit[@]}" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$found/" "$corpus" "$found" >"$log" 2>&1 || rc=$?
  local runs
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  if [ "$rc" -eq 0 ]; then
    echo "fuzz: $name: ${runs:-?} inputs, no fault"
  elif [ "$rc" -eq 72 ]; then
    # libFuzzer's exit code when it is interrupted (Ctrl-C): stopped, not a fault.
    echo "fuzz: $name: interrupted after ${runs:-?} inputs, no fault"
  else
    echo "fuzz: $name: FAULT after ${runs:-?} inputs (exit $rc); input kept in fuzz/regressions/$name/, log $log"
    grep -m 5 -E 'ERROR: |runtime error|terminate|deadly signal' "$log" | sed 's/^/fuzz:   /' || true
  fi
  return "$rc"
}

running=0
failed=0
for name in "${names[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
