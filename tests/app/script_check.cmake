# Runs one UI script against a fresh data folder. Without FAILS it must pass;
# with FAILS it must stop with exit 1 and a message matching FAILS. SCENE, when
# given, names the menu scene the script starts in (UI2 otherwise); ADS, when
# given, the ad scenario of the run; LOG, when given, a pattern the run's log must match. MAX_OUT, when given, is the most the run
# may print on stdout and stderr together, in bytes. Every script runs on one random sequence
# (--seed 1), so that it goes the same way on every run. SCREEN, when given, is the
# screen's size (WxH); a failing layout check then shows every fault it found.
file(REMOVE_RECURSE "${DATA}")
set(scene_args)
if(DEFINED SCENE AND NOT SCENE STREQUAL "")
  set(scene_args --scene "${SCENE}")
endif()
if(DEFINED ADS AND NOT ADS STREQUAL "")
  list(APPEND scene_args --ads "${ADS}")
endif()
if(DEFINED SCREEN AND NOT SCREEN STREQUAL "")
  list(APPEND scene_args --size "${SCREEN}")
endif()
# RIG, when given, plays the levels the script starts on that rig (arm or fps).
if(DEFINED RIG AND NOT RIG STREQUAL "")
  file(READ "${SCRIPT}" _steps)
  get_filename_component(_name "${SCRIPT}" NAME)
  set(SCRIPT "${DATA}.${_name}")
  file(WRITE "${SCRIPT}" "rig ${RIG}\n${_steps}")
endif()
execute_process(COMMAND "${ZKGAME}" --script "${SCRIPT}" --data "${DATA}" --seed 1 ${scene_args}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "zkgame: [^\n]*\n[^\n]*" why "${err}")
if(DEFINED SCREEN AND NOT SCREEN STREQUAL "")
  string(REGEX MATCH "zkgame: [^\n]*(\n  [^\n]*)*" why "${err}")
endif()
if(DEFINED FAILS)
  if(NOT rc EQUAL 1 OR NOT why MATCHES "${FAILS}")
    message(FATAL_ERROR "expected exit 1 and '${FAILS}', got exit ${rc}:\n${why}")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script failed (exit ${rc}):\n${why}")
endif()
# LOG, when given, must match the run's log (zkgame.log in the data folder).
if(DEFINED LOG AND NOT LOG STREQUAL "")
  file(READ "${DATA}/zkgame.log" _log)
  if(NOT _log MATCHES "${LOG}")
    message(FATAL_ERROR "the run's log does not show '${LOG}'")
  endif()
endif()
if(DEFINED MAX_OUT)
  string(LENGTH "${out}${err}" printed)
  if(printed GREATER MAX_OUT)
    message(FATAL_ERROR "the run printed ${printed} bytes, more than ${MAX_OUT}:\n${why}")
  endif()
endif()
