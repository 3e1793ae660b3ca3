# Runs the reach figure on a fixture report: an accepted function that ran and a class accepted whole
# that ran must each be named with its reason, and the run must fail (exit 2); the exception that
# still fits is not named.
execute_process(COMMAND ${PYTHON} ${CHECK} --report ${FIXTURE}/report.json --exceptions ${FIXTURE}/exceptions.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected
  "\nAccepted as never run, yet run (2): correct their exceptions\n"
  "  game/Tally.cpp:4  Tally::counted() const: nothing calls it\n"
  "  player/Bomb.cpp  BombR (ran beyond its registration): an empty marker component\n")
string(JOIN "" expected ${expected})
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "the figure should fail with 2 on the fixture, gave ${rc}:\n${out}${err}")
endif()
if(NOT err STREQUAL expected)
  message(FATAL_ERROR "the figure named\n${err}\ninstead of\n${expected}")
endif()
