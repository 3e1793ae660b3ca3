# Runs UI scripts one after another on one data folder, fresh for the first: each later script is a new
# start of the game on what the earlier ones saved. Each must pass.
#   -DZKGAME=<program> -DDATA=<folder> "-DSCRIPTS=a.txt;b.txt" [-DSCENE=<menu scene>]
file(REMOVE_RECURSE "${DATA}")
set(scene_args)
if(DEFINED SCENE AND NOT SCENE STREQUAL "")
  set(scene_args --scene "${SCENE}")
endif()
foreach(script IN LISTS SCRIPTS)
  execute_process(COMMAND "${ZKGAME}" --script "${script}" --data "${DATA}" --seed 1 ${scene_args}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "zkgame: [^\n]*\n[^\n]*" why "${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed (exit ${rc}):\n${why}")
  endif()
endforeach()
