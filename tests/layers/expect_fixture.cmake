# Runs the include check on the fixture tree: it must fail (exit 1) and name
# exactly the two wrong includes, each by file and line; the exception the
# modes README names and the includes down the layers pass.
execute_process(COMMAND ${PYTHON} ${CHECK} --root ${ROOT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected
  "game/Tally.h:3: game/ includes \"modes/Rules.h\": modes/ is above it (may include: engine, platform, zksdk)\n"
  "modes/Rules.h:4: modes/ includes \"screens/Hud.h\": screens/ is never included here (may include: bridge, enemies, engine, game, platform, player, zksdk)\n")
string(JOIN "" expected ${expected})
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the check should fail with 1 on the fixture, gave ${rc}:\n${out}${err}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "the check named\n${out}\ninstead of\n${expected}")
endif()
