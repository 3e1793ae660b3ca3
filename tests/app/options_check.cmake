# Command lines that must be refused before anything runs: each case is
# "ARGS|EXIT|TEXT", run against a fresh data folder; the refusal must exit
# EXIT with TEXT (which names the option or step) on stderr, and end at once.
file(REMOVE_RECURSE "${DATA}")
set(failures "")
foreach(c IN LISTS CASES)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 args)
  list(GET parts 1 expect_rc)
  list(GET parts 2 expect_text)
  separate_arguments(args UNIX_COMMAND "${args}")
  execute_process(COMMAND "${ZKGAME}" --data "${DATA}" ${args} TIMEOUT 60
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${err}" "${expect_text}" at)
  if(NOT rc STREQUAL expect_rc OR at EQUAL -1)
    string(REGEX MATCH "zkgame[^\n]*" why "${err}")
    string(APPEND failures "\n  zkgame ${c}: exit ${rc}: ${why}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "command lines not refused as they should be:${failures}")
endif()
