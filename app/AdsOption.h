#pragma once
// `--ads SCENARIO`: how the phone's ad packages behave in this run (the
// scenario format is in assets/ads/README.md). Any zkgame run uses the
// stand-ins; without the option they follow the default scenario, which
// fills every request after a short delay.
#include <string>

namespace engine {
class World;
}

namespace app {

// Reads the scenario (a file path, else the name of one in assets/ads/) and
// installs stand-ins that follow it. False, with the reason on stderr, when
// it cannot be read.
bool useAdsScenario(const std::string& scenario);
// The phone's side lives on the world's real time: its packages answer as
// the world steps. Call once per world.
void followWorldTime(engine::World& world);
// One line of the ads that opened on the screen, for the run's output:
//   ads: interstitial shown=1 rewarded shown=0 banner=on screen
std::string adsRecord();
// How the last full-screen request ended: "shown", "failed", "timed out",
// "skipped", "still waiting", or "none" when nothing was asked.
std::string interstitialResult();

}  // namespace app
