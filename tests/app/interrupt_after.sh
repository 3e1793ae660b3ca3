#!/bin/sh
# interrupt_after.sh SECONDS COMMAND...: runs COMMAND, sends it SIGINT (a
# person's Ctrl-C) after SECONDS, and exits as it did.
seconds=$1
shift
"$@" &
pid=$!
sleep "$seconds"
kill -INT "$pid"
wait "$pid"
