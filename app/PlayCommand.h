#pragma once
// `zkgame play`: plays one level to its result with the scripted player.
//
//   zkgame play --mode M --map N --level L [--path arm|fps] [--seed S] [--seconds T]
//               [--kills K] [--ai A] [--data DIR] [--ads SCENARIO]
//
// It starts the menu scene (the game root builds the catalogues and the
// profile), makes the choices a selection screen makes (the mode, the map,
// the level (read by the zombie, hostage-rescue and break-bomb modes), and for the
// competitive and knife modes the store's target of kills and difficulty),
// loads the map's scene behind the progress state as the selection screens
// do, and lets the scripted player play it headless
// until the level ends. It then waits for the level-end screen to pay the
// level's coins and prints one line:
//
//   mode=competitive map=1 level=1 path=arm result=won kills=2 headshots=1 coins=120 seconds=41.5
//   balance=15000 saved=15120
//   level end: showed its interstitial; ads: interstitial shown=1 rewarded shown=0 banner=on screen
//
// (one line; `balance` is the saved coin balance before the level, `saved`
// the one on disk after it). Exit 0 with a result, won or lost; 1 on an error
// (a bad option, a mode that does not play yet, a level that never ends),
// 3 when the progress could not be saved (the preferences store refused the
// level's saves to its end),
// with the reason on stderr.
int runPlay(int argc, char** argv);
