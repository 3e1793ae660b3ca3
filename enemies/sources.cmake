# Sources of enemies/, built into the game library (game/CMakeLists.txt).
set(ZK_ENEMIES_SOURCES
  EnemyRifleSounds.cpp
  GangsterManagerS.cpp
  QGangsterSoundController.cpp
  RoleBase.cpp
  RoleI.cpp
  RoleImp.cpp
  TLocomotion.cpp
  Terrorist.cpp
  TerroristForBreakBomb.cpp
  TerroristForResuedHostage.cpp
)
