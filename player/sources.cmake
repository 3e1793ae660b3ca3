# Sources of player/, built into the game library (game/CMakeLists.txt).
set(ZK_PLAYER_SOURCES
  ArmR.cpp
  Bomb.cpp
  EffectsManagerR.cpp
  FireBtnClick.cpp
  Joystick.cpp
  MoveR.cpp
  PlayerRManager.cpp
  ShotDispatch.cpp
  SmoothMouseLook.cpp
  WeaponAnimR.cpp
)
# The first-person path: body, player, weapons, weapon set, pickups, the weapon view
# (sights, sway, bob, camera, footsteps) and the impact effects and shells.
list(APPEND ZK_PLAYER_SOURCES
  CameraKick.cpp
  FPSPlayer.cpp
  FPSRigidBodyWalker.cpp
  FPSTexts.cpp
  Footsteps.cpp
  GunSway.cpp
  HeadBob.cpp
  Ironsights.cpp
  PlayerWeapons.cpp
  ShellEjection.cpp
  WeaponBehavior.cpp
  WeaponEffects.cpp
  WeaponPickup.cpp
)
# The arm-model weapons' sound controllers.
list(APPEND ZK_PLAYER_SOURCES
  WeaponSoundController.cpp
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
