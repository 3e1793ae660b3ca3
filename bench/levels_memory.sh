#!/bin/bash
# Memory over many levels in one process: a UI script that plays LEVELS
# competitive levels on map 1 from the Kor1 menu (the arm-model player wins
# each, the level end's menu button goes back), run once for a few levels and
# once for LEVELS, each on a fresh data folder. Prints each run's peak resident
# size and the growth a level between them; with "heaptrack" as the third
# argument the long run is recorded by heaptrack as well (its file is named).
#   bench/levels_memory.sh [BUILD folder, default build] [LEVELS, default 100] [heaptrack]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
levels=${2:-100}
zkgame=$build/app/zkgame
[ -x "$zkgame" ] || { echo "levels_memory: no $zkgame (make build first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The rate-us dialog comes up over the third and the sixth win: closed there.
script() { # N FILE
  {
    echo "wait 0.1"
    for i in $(seq "$1"); do
      printf '%s\n' "click MenuKor1/Menu/PlayBtn" "click mission01" "click StoreKor1/Store/Levels/PlayBtn" "wait 3" \
        "expect-state 0" "play arm" "expect-text Over/Result YOU WIN!"
      if [ "$i" = 3 ] || [ "$i" = 6 ]; then echo "click Close"; fi
      printf '%s\n' "click MenuBtn" "wait 3" "expect-state 23"
    done
  } >"$2"
}

peak() { # N: peak resident size in kB of a run of N levels
  script "$1" "$work/levels$1.txt"
  rm -rf "$work/data" && mkdir "$work/data"
  /usr/bin/time -f %M -o "$work/rss" "$zkgame" --script "$work/levels$1.txt" --data "$work/data" --seed 1 --scene Kor1 \
    >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  cat "$work/rss"
}

few=10
a=$(peak $few)
b=$(peak "$levels")
echo "peak resident: $a kB after $few levels, $b kB after $levels"
echo "growth: $(echo "($b - $a) / ($levels - $few)" | bc -l | xargs printf %.2f) kB a level"
if [ "${3:-}" = heaptrack ]; then
  rm -rf "$work/data" && mkdir "$work/data"
  heaptrack -o "$here/levels$levels.heaptrack" "$zkgame" --script "$work/levels$levels.txt" --data "$work/data" --seed 1 \
    --scene Kor1 >/dev/null 2>&1
  echo "heap profile: $(ls "$here"/levels"$levels".heaptrack*)"
fi
