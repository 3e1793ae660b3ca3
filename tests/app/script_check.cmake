# Runs one UI script against a fresh data folder; fails with the script's own message.
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${ZKGAME}" --script "${SCRIPT}" --data "${DATA}" --headless
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  string(REGEX MATCH "zkgame: [^\n]*\n[^\n]*" why "${err}")
  message(FATAL_ERROR "the script failed (exit ${rc}):\n${why}")
endif()
