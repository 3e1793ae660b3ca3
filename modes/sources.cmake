# Sources of modes/, built into the game library (game/CMakeLists.txt).
set(ZK_MODES_SOURCES
  BreakBomb.cpp
  BreakBombModeManager.cpp
  EliteQModeManager.cpp
  GameManagerR.cpp
  GameRStart.cpp
  GamePlayR.cpp
  GangsterQModeManager.cpp
  GangsterWaveManager.cpp
  HostageRescueModeManager.cpp
  LoadGame.cpp
  ModeRoles.cpp
  NumericalFactory.cpp
  NumericalModeManagers.cpp
  WaveRules.cpp
  ZombieQModeManager.cpp
)
