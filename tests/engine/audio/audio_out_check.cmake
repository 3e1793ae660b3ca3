# `zkgame --audio-out` end to end, in a fresh folder DATA:
#   the menu scene run headless for 2 s writes exactly 2 s of its music;
#   a level played by `zkgame play` writes its whole run, sound in it;
#   a bad value is refused with the reason, and no file is left behind.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")

# 44-byte header, then 4 bytes a frame (two 16-bit sides) at 44100 Hz.
function(check_wav file min_bytes exact)
  if(NOT EXISTS "${file}" OR EXISTS "${file}.part")
    message(FATAL_ERROR "expected ${file} written whole (and no ${file}.part)")
  endif()
  file(SIZE "${file}" size)
  file(READ "${file}" head LIMIT 12 HEX)
  if(NOT head MATCHES "^52494646........57415645$")
    message(FATAL_ERROR "${file} is not a RIFF WAVE file: ${head}")
  endif()
  if((exact AND NOT size EQUAL min_bytes) OR size LESS min_bytes)
    message(FATAL_ERROR "${file}: ${size} bytes, expected ${min_bytes}${exact}")
  endif()
  # Sound in it: some 16-bit sample past the header is not silence.
  file(READ "${file}" body OFFSET 44 LIMIT 400000 HEX)
  string(REGEX REPLACE "0" "" loud "${body}")
  if(loud STREQUAL "")
    message(FATAL_ERROR "${file} holds only silence")
  endif()
endfunction()

execute_process(COMMAND ${ZKGAME} --headless --scene UI2 --seconds 2 --data ${DATA}/menu --audio-out ${DATA}/menu.wav
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zkgame --scene UI2 --audio-out: exit ${rc}\n${err}")
endif()
math(EXPR two_seconds "44 + 2 * 44100 * 4")
check_wav(${DATA}/menu.wav ${two_seconds} " exactly")

execute_process(COMMAND ${ZKGAME} play --mode competitive --map 1 --level 1 --seed 1 --data ${DATA}/play
                        --audio-out ${DATA}/level.wav
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "result=won")
  message(FATAL_ERROR "zkgame play --audio-out: exit ${rc}\n${out}\n${err}")
endif()
math(EXPR twenty_seconds "44 + 20 * 44100 * 4")
check_wav(${DATA}/level.wav ${twenty_seconds} "")

foreach(case "x.mp3|ending in .wav" "none/x.wav|cannot write" "|needs a file name")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 reason)
  set(arg "${DATA}/${name}")
  if(name STREQUAL "")
    set(arg "")
  endif()
  execute_process(COMMAND ${ZKGAME} --headless --seconds 1 --audio-out ${arg} RESULT_VARIABLE rc OUTPUT_QUIET
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${reason}")
    message(FATAL_ERROR "--audio-out '${name}': expected exit 2 saying '${reason}', got ${rc}: ${err}")
  endif()
endforeach()
