# The game in a window under a virtual display (Xvfb, through xvfb-run), as a person plays it.
#   -DZKGAME=<program> -DXVFB_RUN=<xvfb-run> -DDATA=<fresh folder> -DCHECK=<what> ...
# same:      `zkgame play ARGS --window --size SIZE` gives the result line the same seed gives
#            headless (a second fresh folder): the scripted fingers go down in layout units and
#            the window only paces the steps.
# script:    the UI script SCRIPT, on the rig RIG, in a window (--scene Kor1) passes while a person's keys and mouse
#            (INPUT: "SECONDS xdotool-arguments;...", tests/host/with_input.sh) reach it.
# interrupt: Ctrl-C (SIGINT) after SECONDS on `zkgame ARGS` ends it with 130, the message
#            EXPECT on stderr, no result line, and the store closed (no -wal or -shm beside it).
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${DATA}" "${DATA}.headless")
separate_arguments(_args UNIX_COMMAND "${ARGS}")
set(_xvfb ${XVFB_RUN} -a -s "-screen 0 2400x1200x24 -nolisten tcp")

# Several runs at once may pick the same free display number; such a run fails
# to start its server and is tried again.
macro(on_display)
  foreach(_try 1 2 3)
    execute_process(COMMAND ${_xvfb} ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
    if(NOT _err MATCHES "Xvfb failed|server already running|Cannot establish")
      break()
    endif()
  endforeach()
endmacro()

if(CHECK STREQUAL "same")
  execute_process(COMMAND ${ZKGAME} play ${_args} --data ${DATA}.headless
                  RESULT_VARIABLE _hrc OUTPUT_VARIABLE _hout ERROR_VARIABLE _herr)
  string(REGEX MATCH "mode=[^\n]*" _want "${_hout}")
  if(NOT _hrc EQUAL 0 OR NOT _want)
    message(FATAL_ERROR "headless: zkgame play ${ARGS} exited ${_hrc}:\n${_hout}\n${_herr}")
  endif()
  on_display(${ZKGAME} play ${_args} --window --size ${SIZE} --data ${DATA})
  string(REGEX MATCH "mode=[^\n]*" _got "${_out}")
  if(NOT _rc EQUAL 0 OR NOT _got STREQUAL _want)
    message(FATAL_ERROR "in a ${SIZE} window zkgame play ${ARGS} exited ${_rc} with\n  '${_got}'\n"
                        "where headless it gave\n  '${_want}'\n${_err}")
  endif()
  message(STATUS "${SIZE}: ${_got}")
elseif(CHECK STREQUAL "script")
  # The levels the screens start are played on RIG (the script's own first step).
  file(READ ${SCRIPT} _steps)
  file(WRITE ${DATA}.txt "rig ${RIG}\n${_steps}")
  on_display(sh ${CMAKE_CURRENT_LIST_DIR}/../host/with_input.sh "${INPUT}" ${ZKGAME} --script ${DATA}.txt --scene Kor1
             --data ${DATA} --seed 1 ${_args})
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "zkgame --script ${SCRIPT} ${ARGS} in a window exited ${_rc}:\n${_out}\n${_err}")
  endif()
elseif(CHECK STREQUAL "interrupt")
  if(WINDOW)
    # On the display the signal goes to the game itself, not to xvfb-run.
    on_display(sh ${CMAKE_CURRENT_LIST_DIR}/interrupt_after.sh ${SECONDS} ${ZKGAME} ${_args} --data ${DATA})
  else()
    # timeout sends SIGINT to the run and, with --preserve-status, exits as it did.
    execute_process(COMMAND timeout --preserve-status -s INT ${SECONDS} ${ZKGAME} ${_args} --data ${DATA}
                    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  endif()
  file(GLOB _journal "${DATA}/*-wal" "${DATA}/*-shm")
  if(NOT _rc EQUAL 130 OR NOT _err MATCHES "${EXPECT}" OR _out MATCHES "mode=" OR _journal)
    message(FATAL_ERROR "Ctrl-C on zkgame ${ARGS} after ${SECONDS} s: exit ${_rc} (not 130), stdout\n${_out}\n"
                        "stderr\n${_err}\njournal files left: ${_journal}")
  endif()
else()
  message(FATAL_ERROR "window_check.cmake: unknown CHECK '${CHECK}'")
endif()
