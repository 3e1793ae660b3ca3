# Plays competitive level 1 of several maps in a row with `zkgame play` on ONE data folder, as a player
# coming back day after day: the kits, armour and spare clips used up in one game are gone in the next,
# and the enemies hit harder once games have been finished.
#   -DZKGAME=<program> -DDATA=<folder, emptied first> -DMAPS=1,2,3 "-DARGS=--path fps --seed 10"
# Every game is won with kills, starts from the balance the game before it saved, and saves that
# balance less what was spent in the level plus the coins it earned.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
include(${CMAKE_CURRENT_LIST_DIR}/play_game.cmake)
separate_arguments(ARGS UNIX_COMMAND "${ARGS}")
string(REPLACE "," ";" MAPS "${MAPS}")
set(previous "")
set(game 0)
foreach(map IN LISTS MAPS)
  math(EXPR game "${game} + 1")
  play_game("game ${game} (map ${map})" --mode competitive --map ${map} ${ARGS})
  if(NOT got_result STREQUAL "won" OR got_kills LESS 1)
    message(FATAL_ERROR "game ${game} (map ${map}): expected a won level with kills, got: ${line}")
  endif()
  if(NOT previous STREQUAL "" AND NOT got_balance EQUAL previous)
    message(FATAL_ERROR "game ${game} (map ${map}): started from ${got_balance}, the game before saved ${previous}")
  endif()
  math(EXPR want "${got_balance} - ${got_spent} + ${got_coins}")
  if(NOT got_saved EQUAL want)
    message(FATAL_ERROR "game ${game} (map ${map}): expected the saved balance ${got_balance} - ${got_spent} + "
                        "${got_coins} = ${want}, got ${got_saved}")
  endif()
  set(previous "${got_saved}")
endforeach()
