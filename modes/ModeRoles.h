#pragma once
// Which manager a mode starts: the mode catalogue (game/ModeManagerR) is
// data; starting a mode's first wave needs the mode managers, which live here.

namespace ModeRoles {
// Starts `mode`'s first wave through its manager on the level's game rig.
// MixedMode has no manager and starts nothing; so does a rig without the
// mode's manager.
void Create(int mode);
}  // namespace ModeRoles
