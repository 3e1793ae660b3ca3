# Sources of enemies/, built into the game library (game/CMakeLists.txt).
set(ZK_ENEMIES_SOURCES
  GangsterManagerS.cpp
)
