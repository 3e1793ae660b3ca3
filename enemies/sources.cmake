# Sources of enemies/, built into the game library (game/CMakeLists.txt).
set(ZK_ENEMIES_SOURCES
  Egg.cpp
  EnemyRifleSounds.cpp
  GangsterAnimS.cpp
  GangsterManagerS.cpp
  GangsterNew.cpp
  GangsterS.cpp
  GangsterSoundControllerS.cpp
  HLocomotion.cpp
  Hostage.cpp
  QGangsterSoundController.cpp
  RoleBase.cpp
  RoleI.cpp
  RoleImp.cpp
  TLocomotion.cpp
  TargetCamera.cpp
  Terrorist.cpp
  TerroristForBreakBomb.cpp
  TerroristForResuedHostage.cpp
  ZBSound.cpp
  ZombieQ.cpp
  ZombieQAnim.cpp
)
# The older gangster line, and the world around the enemies: ambushes and street traffic.
list(APPEND ZK_ENEMIES_SOURCES
  GangsterQ.cpp
  GangsterQSpawn.cpp
  MonsterTrigger.cpp
  SpawnPool.cpp
)
