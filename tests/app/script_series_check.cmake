# Runs UI scripts one after another on one data folder, fresh for the first: each later script is a new
# start of the game on what the earlier ones saved. Each must pass.
#   -DZKGAME=<program> -DDATA=<folder> "-DSCRIPTS=a.txt;b.txt" [-DSCENE=<menu scene>] [-DADS=<ad scenario>]
#   [-DLOG_LACKS=<text>]  no run's game log (zkgame.log in the data folder) may hold the text
#   [-DOUTPUT=<regex>]    every run's output must match
file(REMOVE_RECURSE "${DATA}")
set(scene_args)
if(DEFINED SCENE AND NOT SCENE STREQUAL "")
  set(scene_args --scene "${SCENE}")
endif()
if(DEFINED ADS AND NOT ADS STREQUAL "")
  list(APPEND scene_args --ads "${ADS}")
endif()
foreach(script IN LISTS SCRIPTS)
  execute_process(COMMAND "${ZKGAME}" --script "${script}" --data "${DATA}" --seed 1 ${scene_args}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "zkgame: [^\n]*\n[^\n]*" why "${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed (exit ${rc}):\n${why}")
  endif()
  if(DEFINED OUTPUT AND NOT out MATCHES "${OUTPUT}")
    message(FATAL_ERROR "${script}: the output does not match '${OUTPUT}':\n${out}")
  endif()
endforeach()
if(DEFINED LOG_LACKS AND NOT LOG_LACKS STREQUAL "")
  file(READ "${DATA}/zkgame.log" log)
  string(FIND "${log}" "${LOG_LACKS}" at)
  if(NOT at EQUAL -1)
    string(SUBSTRING "${log}" ${at} 200 around)
    message(FATAL_ERROR "the game log holds '${LOG_LACKS}': ${around}")
  endif()
endif()
