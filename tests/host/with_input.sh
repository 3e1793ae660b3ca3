#!/bin/sh
# with_input.sh STEPS COMMAND...: runs COMMAND on the (virtual) display and,
# while it runs, what a person does at its window: STEPS are "SECONDS
# xdotool-arguments" separated by ';' (or '|', which a CMake list keeps
# whole), each after waiting that many seconds. The seconds count from the
# moment the game's window is on the display, so a slow start-up on a loaded
# machine does not move the person's timeline against the game's.
steps=$1
shift
"$@" &
pid=$!
timeout 60 xdotool search --sync --name '^zkgame$' >/dev/null 2>&1 || true
IFS=';|'
for step in $steps; do
    IFS=' '
    # shellcheck disable=SC2086
    set -- $step
    sleep "$1"
    shift
    xdotool "$@"
    IFS=';|'
done
wait $pid
