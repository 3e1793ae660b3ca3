# Sources of bridge/, built into the game library (game/CMakeLists.txt).
set(ZK_BRIDGE_SOURCES
  Ads.cpp
  AdsManager.cpp
  AdsWL.cpp
  ZkAds.cpp
  AndroidRecMsg.cpp
  ConsentAdmob.cpp
  GameImp.cpp
  GameInterface.cpp
  GameManager.cpp
  GameZk.cpp
  HostCall.cpp
  LoadLevelUnDestroyZk.cpp
  LogsZk.cpp
  SDKImp.cpp
)
