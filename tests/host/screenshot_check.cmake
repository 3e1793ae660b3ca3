# One window run under a virtual display (Xvfb, through xvfb-run, which needs no
# display of its own and works as root): ZKGAME with ARGS takes a screenshot
# PICTURE at AT seconds from a fresh data folder DATA, then CHECK (picture_check)
# looks at the picture for CHECKS. With SCRIPT, the run plays that UI script with
# its levels on the rig RIG. With INPUT, the run follows the wall clock and
# a person's mouse and keys reach its window (with_input.sh, through xdotool).
if(NOT XVFB_RUN)
  message(FATAL_ERROR "xvfb-run is not installed (the xvfb package; scripts/setup.sh installs it)")
endif()
file(REMOVE_RECURSE ${DATA})
file(REMOVE ${PICTURE})
separate_arguments(_args UNIX_COMMAND "${ARGS}")
# SCRIPT: a UI script whose levels are played on the rig RIG (its first step).
if(SCRIPT)
  file(READ "${SCRIPT}" _steps)
  file(WRITE "${DATA}.txt" "rig ${RIG}\n${_steps}")
  list(APPEND _args --script "${DATA}.txt")
endif()
separate_arguments(_checks UNIX_COMMAND "${CHECKS}")
# Several runs at once may pick the same free display number; such a run fails
# to start its server and is tried again.
set(_input)
if(INPUT)
  set(_input sh ${CMAKE_CURRENT_LIST_DIR}/with_input.sh "${INPUT}")
endif()
foreach(_try 1 2 3)
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24 -nolisten tcp" ${_input} ${ZKGAME} ${_args} --data ${DATA}
            --screenshot ${PICTURE} --at ${AT}
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(_rc EQUAL 0 OR NOT _err MATCHES "Xvfb|server already running|Cannot establish")
    break()
  endif()
endforeach()
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "zkgame ${ARGS} exited ${_rc}:\n${_err}")
endif()
string(REGEX MATCH "zkgame: screenshot [^\n]*" _line "${_out}")
if(NOT _line)
  message(FATAL_ERROR "zkgame ${ARGS} took no screenshot:\n${_out}\n${_err}")
endif()
message(STATUS "${_line}")
execute_process(COMMAND ${CHECK} ${PICTURE} ${_checks} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${PICTURE}: ${_err}")
endif()
# What a level shows: the figures of the enemies in view and the map's meshes.
if(EXPECT_DRAWN AND NOT _line MATCHES "${EXPECT_DRAWN}")
  message(FATAL_ERROR "the window drew '${_line}', not '${EXPECT_DRAWN}'")
endif()
