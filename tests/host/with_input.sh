#!/bin/sh
# with_input.sh STEPS COMMAND...: runs COMMAND on the (virtual) display and,
# while it runs, what a person does at its window: STEPS are "SECONDS
# xdotool-arguments" separated by ';' (or '|', which a CMake list keeps
# whole), each after waiting that many seconds.
steps=$1
shift
"$@" &
pid=$!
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
