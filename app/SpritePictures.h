#pragma once
// The asset check's part for the atlases' pictures: for every atlas under the
// asset folder, each of its sprites has its picture beside it (UI/Hud.atlas.json's
// "coin" is UI/Hud/coin.png, drawn by scripts/make_pictures.py) at the size the
// atlas gives, and no picture is left over without its sprite.

namespace app {

// Call before engine::AssetCheck::run().
void addSpritePictureChecks();

}  // namespace app
