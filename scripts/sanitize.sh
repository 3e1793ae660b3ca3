#!/usr/bin/env bash
# Builds the game and its tests with one set of sanitizers in a folder of its
# own and runs the suite and a few plays on it; any report fails the run.
#
#   scripts/sanitize.sh SANITIZERS BUILD_DIR JOBS [ctest -R pattern [targets...]]
# SANITIZERS: address,undefined or thread. With a pattern, only the tests it
# names run, and with targets only those are built (CI's shorter pass: a test
# program not built has no tests to run).
set -euo pipefail
cd "$(dirname "$0")/.."
sanitizers="$1"
build="$2"
jobs="${3:-$(nproc)}"
pattern="${4:-}"
targets=("${@:5}")

# A report is a failure, never a line to scroll past; leaks are reports too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp}"

# Warnings are the plain builds' business: a sanitizer's own (gcc's -Wtsan) must not stop this one.
if [ ${#targets[@]} -eq 0 ]; then
  make build BUILD="$build" BUILD_TYPE=RelWithDebInfo WERROR=OFF SANITIZE="$sanitizers" JOBS="$jobs"
else
  make configure BUILD="$build" BUILD_TYPE=RelWithDebInfo WERROR=OFF SANITIZE="$sanitizers"
  cmake --build "$build" -j "$jobs" --target "${targets[@]}"
fi
"$build"/app/zkgame --check-assets
args=(--output-on-failure --timeout 900 -j "$jobs")
if [ -n "$pattern" ]; then args+=(-R "$pattern"); fi
(cd "$build" && ctest "${args[@]}")

# A few plays through the program itself, each on a data folder of its own.
plays=("--mode competitive --map 1 --level 1 --seed 1"
       "--mode zombie --map 2 --level 1 --seed 2 --path fps"
       "--mode hostage --map 3 --level 1 --seed 3")
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
n=0
for p in "${plays[@]}"; do
  n=$((n + 1))
  # shellcheck disable=SC2086
  "$build"/app/zkgame play $p --data "$data/$n" >/dev/null
  echo "sanitize ($sanitizers): zkgame play $p: clean"
done
