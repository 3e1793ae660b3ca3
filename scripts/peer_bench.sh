#!/bin/bash
# The same navigation workload on our engine (BM_PeerNav in game_bench) and,
# where Debian's godot3-server is installed, on Godot 3.2 (scripts/peer/peer_nav.gd):
# map 1's mesh and boxes, N agents walking point to point, one eye-to-player ray
# each a frame. Runs ours and Godot's turn about REPS times for each N and
# prints the medians of the whole-frame times and their ratios. "ours" is the
# game's crowd with its avoidance; Godot's agents avoid nothing, so two rows of
# equal work stand beside it: "no_avoid" (our crowd, no velocity sampling) and
# "paths" (no crowd: a path per leg walked corner to corner, as Godot's are).
#   scripts/peer_bench.sh [BUILD folder, default build] [REPS, default 5]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
reps=${2:-5}
bench=$build/bench/game_bench
[ -x "$bench" ] || { echo "peer_bench: no $bench (make build first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Our run writes the scene the peer loads.
ZK_PEER_DIR=$work "$bench" --benchmark_filter='BM_PeerNav/30$' --benchmark_min_time=0.01 >/dev/null 2>&1
godot=$(command -v godot3-server || true)
[ -n "$godot" ] || echo "peer_bench: godot3-server is not installed (apt-get install godot3-server); ours only"
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
printf "%8s %10s %10s %10s %10s %12s %12s %12s\n" agents ours_us no_avoid paths godot_us godot/ours godot/no_av godot/paths
ours() { # BENCHMARK N: one whole-frame time in microseconds
  "$bench" --benchmark_filter="$1/$2\$" --benchmark_min_time=1 --benchmark_format=csv 2>/dev/null |
    awk -F, -v b="\"$1/$2\"" '$1 == b {print $3}'
}
for n in 30 100 300; do
  : >"$work/ours" ; : >"$work/noavoid" ; : >"$work/paths" ; : >"$work/godot"
  for _ in $(seq "$reps"); do
    ours BM_PeerNav "$n" >>"$work/ours"
    ours BM_PeerNavNoAvoidance "$n" >>"$work/noavoid"
    ours BM_PeerPath "$n" >>"$work/paths"
    if [ -n "$godot" ]; then
      (cd "$work" && "$godot" --fixed-fps 60 --script "$here/scripts/peer/peer_nav.gd" --scene="$work/peer_map1.txt" \
        --agents="$n" --frames=600 2>/dev/null) | sed -n 's/.*frame_us=\([0-9.]*\).*/\1/p' >>"$work/godot"
    fi
  done
  a=$(median <"$work/ours"); b=$(median <"$work/noavoid"); c=$(median <"$work/paths")
  if [ -n "$godot" ]; then
    g=$(median <"$work/godot")
    printf "%8d %10.1f %10.1f %10.1f %10.1f %12.2f %12.2f %12.2f\n" "$n" "$a" "$b" "$c" "$g" \
      "$(echo "$g / $a" | bc -l)" "$(echo "$g / $b" | bc -l)" "$(echo "$g / $c" | bc -l)"
  else
    printf "%8d %10.1f %10.1f %10.1f %10s %12s %12s %12s\n" "$n" "$a" "$b" "$c" - - - -
  fi
done
