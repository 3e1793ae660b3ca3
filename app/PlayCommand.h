#pragma once
// `zkgame play`: plays one level to its result with the scripted player.
//
//   zkgame play --mode M --map N [--level L] [--path arm|fps] [--seed S] [--seconds T]
//               [--kills K] [--ai A] [--trace N] [--log] [--data DIR] [--ads SCENARIO] [--verbose]
//
// (`zkgame play --help` describes each.) It starts the menu scene (the game
// root builds the catalogues and the profile), makes the choices a selection
// screen makes (the mode, the map, the level of the modes that have levels:
// zombie, sniper, hostage rescue and break bomb; for the competitive and knife
// modes the store's target of kills and difficulty), loads the map's scene
// behind the progress state as the selection screens do, and lets the
// scripted player play it headless until the level ends. It then waits for the
// level-end screen to pay the level's coins and prints two lines:
//
//   mode=competitive map=1 path=arm result=won kills=6 headshots=2 coins=520 seconds=43.0 balance=15000 spent=0
//   saved=15520 level end: showed its interstitial; ads: interstitial shown=1 rewarded shown=0 banner=on screen
//
// (`level=L` follows the map in the modes that have levels; `balance` is the
// saved coin balance before the level, `saved` the one on disk after it).
// Exit 0 with a result, won or lost; 1 on an error (a level that never ends,
// a store that cannot be used); 2 on a bad command line (with what to type
// instead), and a mode that does not play yet; 3 when the progress could not
// be saved (the preferences store refused the level's saves to its end).
int runPlay(int argc, char** argv);
