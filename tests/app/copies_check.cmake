# Two copies of the game started on one data folder: the second, started
# while the first holds the folder, is refused with exit 1 and the reason;
# a third, told to wait, starts once the first has gone. The first copy runs
# MENU_SECONDS of wall-clock time; the others start a second after it.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(
  COMMAND "${ZKGAME}" --data "${DATA}" --scene UI2 --seconds 6
  COMMAND sh -c "sleep 1; \"$0\" --data \"$1\" --headless --seconds 1 --scene UI2 2>&1 >/dev/null; echo \"second=$?\";
                 \"$0\" --data \"$1\" --data-wait 60 --headless --seconds 1 --scene UI2 >/dev/null 2>&1; echo \"third=$?\""
          "${ZKGAME}" "${DATA}"
  RESULTS_VARIABLE rcs OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rcs STREQUAL "0;0")
  message(FATAL_ERROR "the copies ended with ${rcs}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "is in use by another copy of the game \\(process [0-9]+\\)" OR NOT out MATCHES "second=1\n")
  message(FATAL_ERROR "the second copy was not refused:\n${out}")
endif()
if(NOT out MATCHES "third=0\n")
  message(FATAL_ERROR "the waiting copy did not start:\n${out}")
endif()
