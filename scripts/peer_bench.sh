#!/bin/bash
# The same navigation workload on our engine (BM_PeerNav in game_bench) and,
# where Debian's godot3-server is installed, on Godot 3.2 (scripts/peer/peer_nav.gd):
# map 1's mesh and boxes, N agents walking point to point, one eye-to-player ray
# each a frame. Each round runs ours and Godot's one after the other for each N
# (paired rounds, so that both see the same load), FRAMES frames each, timed in
# CPU time on both sides; it prints each row's median over the rounds with its
# spread (lowest-highest) and the ratios of the medians. "ours" is the game's
# crowd with its avoidance; Godot's agents avoid nothing, so two rows of equal
# work stand beside it: "no_avoid" (our crowd, no velocity sampling) and
# "paths" (no crowd: a path per leg walked corner to corner, as Godot's are).
#   scripts/peer_bench.sh [BUILD folder, default build] [ROUNDS, default 5] [FRAMES, default 3000]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
reps=${2:-5}
frames=${3:-3000}
bench=$build/bench/game_bench
[ -x "$bench" ] || { echo "peer_bench: no $bench (make build first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Our run writes the scene the peer loads, once.
ZK_PEER_DIR=$work ZK_PEER_FRAMES=1 "$bench" --benchmark_filter='BM_PeerNav/30/' >/dev/null 2>&1
godot=$(command -v godot3-server || true)
[ -n "$godot" ] || echo "peer_bench: godot3-server is not installed (apt-get install godot3-server); ours only"
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
spread() { sort -g | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%.1f-%.1f", lo, hi}'; }
cell() { printf "%.1f (%s)" "$(median <"$1")" "$(spread <"$1")"; }
ours() { # BENCHMARK N: CPU time of one whole frame in microseconds, over FRAMES frames
  ZK_PEER_FRAMES=$frames "$bench" --benchmark_filter="$1/$2/" --benchmark_format=csv 2>/dev/null |
    awk -F, -v b="\"$1/$2/iterations:$frames\"" '$1 == b {print $4}'
}
echo "CPU time a frame in µs, median (lowest-highest) of $reps paired rounds of $frames frames; load $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%6s %-22s %-22s %-22s %-22s %10s %10s %10s\n" agents ours no_avoid paths godot godot/ours godot/no_av godot/paths
declare -A per_agent
for n in 30 100 300; do
  : >"$work/ours" ; : >"$work/noavoid" ; : >"$work/paths" ; : >"$work/godot"
  for _ in $(seq "$reps"); do
    ours BM_PeerNav "$n" >>"$work/ours"
    ours BM_PeerNavNoAvoidance "$n" >>"$work/noavoid"
    ours BM_PeerPath "$n" >>"$work/paths"
    if [ -n "$godot" ]; then
      (cd "$work" && "$godot" --fixed-fps 60 --script "$here/scripts/peer/peer_nav.gd" --scene="$work/peer_map1.txt" \
        --agents="$n" --frames="$frames" 2>/dev/null) | sed -n 's/.*cpu_us=\([0-9.]*\).*/\1/p' >>"$work/godot"
    fi
  done
  a=$(median <"$work/ours"); b=$(median <"$work/noavoid"); c=$(median <"$work/paths")
  per_agent[$n]=$(echo "$a / $n" | bc -l)
  if [ -n "$godot" ]; then
    g=$(median <"$work/godot")
    printf "%6d %-22s %-22s %-22s %-22s %10.2f %10.2f %10.2f\n" "$n" "$(cell "$work/ours")" "$(cell "$work/noavoid")" \
      "$(cell "$work/paths")" "$(cell "$work/godot")" \
      "$(echo "$g / $a" | bc -l)" "$(echo "$g / $b" | bc -l)" "$(echo "$g / $c" | bc -l)"
  else
    printf "%6d %-22s %-22s %-22s %-22s %10s %10s %10s\n" "$n" "$(cell "$work/ours")" "$(cell "$work/noavoid")" \
      "$(cell "$work/paths")" - - - -
  fi
done
printf "ours a frame an agent: %.3f µs at 30, %.3f µs at 300 (300 over 30: %.2f)\n" "${per_agent[30]}" \
  "${per_agent[300]}" "$(echo "${per_agent[300]} / ${per_agent[30]}" | bc -l)"
