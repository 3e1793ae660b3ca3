#!/bin/bash
# Runs every example command of the README as a reader would type it, and
# checks what it prints against the README.
#   readme_check.sh README.md BUILD_DIR WORK_DIR
# A command is a line of a ``` block that starts with "build/" (its trailing
# "  # comment" dropped; "build/" is the build folder under test). The lines
# right after it that are neither commands, comments nor other commands
# ("make ...", "ctest ...") are its output: each must be a whole line of what
# it prints. Every command runs from the source tree, must exit 0, and gets a
# data folder of its own (ZKGAME_DATA; mktemp makes folders in WORK_DIR), so
# no run touches the player's own folder or sees another's progress.
set -u
readme=$1 build=$2 work=$3
source_dir=$(cd "$(dirname "$readme")" && pwd)
rm -rf "$work" && mkdir -p "$work" || exit 1
export TMPDIR=$work

commands=() expected=()
in_block=0 current=-1
while IFS= read -r line || [[ -n $line ]]; do
    if [[ $line == '```'* ]]; then
        in_block=$((1 - in_block)) current=-1
        continue
    fi
    ((in_block)) || continue
    if [[ $line == build/* ]]; then
        commands+=("$(sed -E 's/[[:space:]]{2,}#.*$//' <<<"$line")")
        expected+=("")
        current=$((${#commands[@]} - 1))
    elif ((current >= 0)) && [[ -n $line && $line != '#'* && $line != make* && $line != ctest* ]]; then
        expected[current]+="$line"$'\n'
    else
        current=-1
    fi
done <"$readme"

if ((${#commands[@]} == 0)); then
    echo "no example commands found in $readme"
    exit 1
fi
failed=0
for i in "${!commands[@]}"; do
    command=${commands[i]}
    run="$(printf %q "$build")/${command#build/}"
    ok=1
    mkdir -p "$work/data.$i"
    out=$(cd "$source_dir" && ZKGAME_DATA="$work/data.$i" bash -c "$run" 2>"$work/stderr.$i")
    rc=$?
    if ((rc != 0)); then
        echo "FAILED (exit $rc): $command"
        tail -n 5 "$work/stderr.$i"
        failed=1
        continue
    fi
    while IFS= read -r want; do
        [[ -z $want ]] && continue
        if ! grep -Fxq -- "$want" <<<"$out"; then
            echo "FAILED: $command"
            echo "  the README shows: $want"
            echo "  it printed:"
            sed 's/^/    /' <<<"$out" | head -n 20
            failed=1 ok=0
        fi
    done <<<"${expected[i]}"
    ((ok)) && echo "ok: $command"
done
exit $failed
