# Plays one level with `zkgame play` in a fresh data folder and checks its summary line.
#   -DZKGAME=<program> -DDATA=<fresh folder> "-DARGS=--mode knife --map 1 ..." -DCHECK=result|coins|mixed|ad|zoom
# result: the level was won, with at least one kill.
# coins:  the coins the level earned reached the saved balance exactly once (less what the player spent in it).
# mixed:  an endless level ended by the player's death or its time, with a wave of gangsters and zombies both.
# ad:     the output holds -DEXPECT=<text> (the level end's ad line).
# zoom:   a won level whose play log (--log) shows the player zoomed at least once.
# shows:  a won level whose output holds every text of -DEXPECT=<text;text...> (lines of the play log).
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
separate_arguments(ARGS UNIX_COMMAND "${ARGS}")
include(${CMAKE_CURRENT_LIST_DIR}/play_game.cmake)
play_game("zkgame play ${ARGS}" ${ARGS})
if(CHECK STREQUAL "result")
  if(NOT got_result STREQUAL "won" OR got_kills LESS 1)
    message(FATAL_ERROR "expected a won level with kills, got: ${line}")
  endif()
elseif(CHECK STREQUAL "coins")
  math(EXPR want "${got_balance} - ${got_spent} + ${got_coins}")
  if(got_coins LESS 1 OR NOT got_saved EQUAL want)
    message(FATAL_ERROR "expected the saved balance ${got_balance} - ${got_spent} + ${got_coins} = ${want}, "
                        "got ${got_saved}: ${line}")
  endif()
elseif(CHECK STREQUAL "mixed")
  if(NOT (got_result STREQUAL "lost" OR got_result STREQUAL "survived") OR got_mixed LESS 1)
    message(FATAL_ERROR "expected a level lost or survived with a mixed wave, got: ${line}")
  endif()
elseif(CHECK STREQUAL "ad")
  string(FIND "${out}" "${EXPECT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${EXPECT}' in the output of zkgame play ${ARGS}:\n${out}")
  endif()
elseif(CHECK STREQUAL "shows")
  foreach(text IN LISTS EXPECT)
    string(FIND "${out}" "${text}" at)
    if(NOT got_result STREQUAL "won" OR at EQUAL -1)
      message(FATAL_ERROR "expected a won level whose output holds '${text}', got: ${line}\n${out}")
    endif()
  endforeach()
elseif(CHECK STREQUAL "zoom")
  string(REGEX MATCH "play log: [^\n]*zoomed ([0-9]+) times" log "${out}")
  if(NOT got_result STREQUAL "won" OR log STREQUAL "" OR CMAKE_MATCH_1 LESS 1)
    message(FATAL_ERROR "expected a won level whose play log shows a zoom, got: ${line}\n${log}")
  endif()
else()
  message(FATAL_ERROR "CHECK must be result, coins, mixed, ad, shows or zoom")
endif()
