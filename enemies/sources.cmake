# Sources of enemies/, built into the game library (game/CMakeLists.txt).
set(ZK_ENEMIES_SOURCES
  Egg.cpp
  EnemyRifleSounds.cpp
  GangsterManagerS.cpp
  GangsterS.cpp
  HLocomotion.cpp
  Hostage.cpp
  QGangsterSoundController.cpp
  RoleBase.cpp
  RoleI.cpp
  RoleImp.cpp
  TLocomotion.cpp
  Terrorist.cpp
  TerroristForBreakBomb.cpp
  TerroristForResuedHostage.cpp
)
