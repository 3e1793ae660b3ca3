# Sources of bridge/, built into the game library (game/CMakeLists.txt).
set(ZK_BRIDGE_SOURCES
  Ads.cpp
  AdsManager.cpp
  AdsWL.cpp
  GameInterface.cpp
  GameZk.cpp
)
