# Runs a check script on its fixture: it must fail with exit RC and print exactly the text of the
# file EXPECTED on STREAM (out or err).
#   -DPYTHON=<python> -DCHECK=<script> "-DARGS=<its arguments>" -DRC=<exit> -DSTREAM=out|err -DEXPECTED=<file>
cmake_minimum_required(VERSION 3.20)
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${PYTHON} ${CHECK} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${EXPECTED} expected)
if(STREAM STREQUAL "err")
  set(got "${err}")
else()
  set(got "${out}")
endif()
if(NOT rc EQUAL RC)
  message(FATAL_ERROR "${CHECK} should fail with ${RC} on its fixture, gave ${rc}:\n${out}${err}")
endif()
if(NOT got STREQUAL expected)
  message(FATAL_ERROR "${CHECK} named\n${got}\ninstead of\n${expected}")
endif()
