# Sources of player/, built into the game library (game/CMakeLists.txt).
set(ZK_PLAYER_SOURCES
  ArmR.cpp
  Bomb.cpp
  EffectsManagerR.cpp
  FireBtnClick.cpp
  Joystick.cpp
  MoveR.cpp
  SmoothMouseLook.cpp
  WeaponAnimR.cpp
)
# The first-person path: body, player, weapons, weapon set, pickups and the view seams.
list(APPEND ZK_PLAYER_SOURCES
  FPSPlayer.cpp
  FPSRigidBodyWalker.cpp
  FPSTexts.cpp
  FPSViewSeams.cpp
  PlayerWeapons.cpp
  WeaponBehavior.cpp
  WeaponPickup.cpp
)
# World objects: fans, platforms and breakables, and the first-person path's explosives, water, climbing and
# hazards.
list(APPEND ZK_PLAYER_SOURCES
  AutoRotateObject.cpp
  BreakableObject.cpp
  Explosion.cpp
  ExplosiveObject.cpp
  FanRotate.cpp
  HealthPickup.cpp
  InstantDeathCollider.cpp
  Ladder.cpp
  MineExplosion.cpp
  MovingPlatform.cpp
  WaterSimple.cpp
  WaterZone.cpp
  WorldRecenter.cpp
)
