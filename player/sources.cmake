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
