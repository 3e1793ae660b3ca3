# play_game(<what> <arguments of zkgame play>...): plays one level on ${DATA} with ${ZKGAME} and sets
# `line` to its summary line, `out` to its whole output and got_<field> to each of its fields; stops, naming <what> and the
# program's reason, when it exits without a result.
function(play_game what)
  execute_process(COMMAND "${ZKGAME}" play ${ARGN} --data "${DATA}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  string(REGEX MATCH "mode=[^\n]*" summary "${out}")
  if(NOT rc EQUAL 0 OR summary STREQUAL "")
    string(REGEX MATCH "zkgame play:[^\n]*" why "${err}")
    message(FATAL_ERROR "${what} exited ${rc}: ${why}")
  endif()
  message(STATUS "${summary}")
  set(line "${summary}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  foreach(name result kills coins seconds balance spent saved mixed)
    string(REGEX MATCH " ${name}=([^ ]*)" _m " ${summary}")
    set(got_${name} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endforeach()
endfunction()
