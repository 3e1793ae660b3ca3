/*
 * Draws the promotion overlay from a shared list: a row of small buttons and a centred large
 * picture with a close button. Start-up sets the scale, reads the cached list, starts the list
 * routine and then makes scaled copies of the scene's pictures, which need the scale. Each GUI
 * pass reloads textures if a download asked for it, chooses position and entries by
 * GameZk::gameState, and walks the list. A press opens the entry's store page through HostCall.
 */
#include "bridge/ZkAds.h"

#include <filesystem>

#include "bridge/FileManager.h"
#include "bridge/GameInterface.h"
#include "bridge/GameZk.h"
#include "bridge/HostCall.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiSystem.h"

using engine::Log;

ZK_REGISTER_COMPONENT(ZkAds)

engine::Handle<ZkAds> ZkAds::zkAds;
AdsWL ZkAds::adsWL;
float ZkAds::xScale = 1;
float ZkAds::yScale = 1;

ZK_PROCESS_STATE_VALUES(ZkAds, ZkAds::zkAds, ZkAds::xScale, ZkAds::yScale);

void ZkAds::bind(engine::ClassBinder<ZkAds>& b) {
    b.field("gameImg", &ZkAds::gameImg);
    b.field("gameClose", &ZkAds::gameClose);
}

void ZkAds::CheckZk() {
    if (GameZk::packageName == "test") Log::error("Package Name Not Set");
    if (!GameInterface::gameInterface) Log::error("GameInterface Not Set");
}

std::shared_ptr<engine::Texture> ZkAds::Scaled(const std::shared_ptr<engine::Texture>& image, int w, int h) {
    if (!image) return nullptr;
    // The resize changes a texture in place, so it is done on a copy and not on the scene's
    // picture.
    auto copy = std::make_shared<engine::Texture>(*image);
    copy->resizeBilinear(w, h);
    return copy;
}

void ZkAds::onStart() {
    CheckZk();
    // Positions and sizes are given for a screen 800 wide, and height uses the same factor to keep
    // shapes. At 1200 wide the scale is 1.5: 60 by 60 becomes 90 by 90, and 45 by 46 becomes 67 by
    // 69, as the fraction is cut off.
    xScale = static_cast<float>(engine::Device::screenWidth()) / 800.0f;
    yScale = xScale;
    zkAds = this;
    // The GUI passes draw through the UI system: make sure it runs from the first frame.
    world().system<engine::UiSystem>();
    FileManager files;
    const std::string cache = files.PathForFile(AdsWL::CacheFile);
    try {
        AdsWL::ParseWeaponsXml(files.ReadFile(cache));
        AdsWL::gameWLManager.loadTextures();
    } catch (const std::exception& e) {
        // Before the first list has come there is no cache: that is how every first start begins.
        if (std::filesystem::exists(cache)) Log::error(e.what());
        else Log::info(e.what());
    }
    startRoutine("getAds", adsWL.getAds());
    gameImgTmp = Scaled(gameImg, static_cast<int>(60 * xScale), static_cast<int>(60 * yScale));
    gameCloseTmp = Scaled(gameClose, static_cast<int>(45 * xScale), static_cast<int>(46 * yScale));
}

void ZkAds::DownloadImg(const GameWL& gamewl) {
    FileManager files;
    startRoutine("DownloadImg", files.DownloadFile(gamewl.img, AdsWL::PicturePath(gamewl)));
}

void ZkAds::DownloadImg() {
    for (const GameWL& g : AdsWL::gameWLManager.gameWLS) DownloadImg(g);
}

void ZkAds::Open(const GameWL& gamewl) {
    // Only entries with a store package id are ever taken into the list.
    HostCall::OpenDownload(gamewl.package);
}

void ZkAds::onGui() {
    GameWLManager& m = AdsWL::gameWLManager;
    // Several downloads that finish between two passes cost only one reload.
    if (AdsWL::bUpdateImageToBtn) {
        m.loadTextures();
        AdsWL::bUpdateImageToBtn = false;
    }
    const int state = GameZk::gameState;
    // The range test relies on PAUSE, GAMEPLAY and GAMEOVER being neighbours in the enum. NONE and
    // MORE fall through to the store position, and the choice of visible buttons below follows the
    // same order.
    const engine::Vec2 pos = state == GameStateZk::MENU                                      ? m.menuShowPos
                             : state == GameStateZk::EXIT                                    ? m.exitShowPos
                             : state >= GameStateZk::PAUSE && state <= GameStateZk::GAMEOVER ? m.playShowPos
                                                                                             : m.storeShowPos;
    // Set again on each pass, because ShowAdsBtn moves startx along the row.
    startx = pos.x * xScale;
    starty = pos.y * yScale;
    space = 5 * xScale;
    const double now = engine::Time::time();
    for (GameWL& g : m.gameWLS) {
        if (g.adtype == 1) {
            // ShowAdsFullads reads the texture without a test and relies on this check.
            if (state == GameStateZk::GAMEPLAY || !g.texture) continue;
            // A preShowTime of 0 means nothing has been shown yet. With one entry, interval 30 and
            // count 2: shown at 10 and closed at 15, it may come again once the time is past 45,
            // and after that second showing its count is used up.
            if (bSwitchPage && (preShowTime == 0 || now - preShowTime > g.showinterval) &&
                g.hasShowCount < g.showcount) {
                bShowFullAds = true;
                bSwitchPage = false;
                preShowTime = now;
                ++g.hasShowCount;
            }
            if (bShowFullAds) ShowAdsFullads(g);
        } else if (g.adtype == 0) {
            const bool shown = state == GameStateZk::MENU                                      ? g.bMenuShow
                               : state == GameStateZk::EXIT                                    ? g.bExitShow
                               : state >= GameStateZk::PAUSE && state <= GameStateZk::GAMEOVER ? g.bPlayShow
                                                                                               : g.bStoreShow;
            if (shown) ShowAdsBtn(g);
        }
    }
}

void ZkAds::ShowAdsBtn(GameWL& gamewl) {
    const auto& picture = gamewl.texture ? gamewl.texture : gameImgTmp;
    const float w = picture ? static_cast<float>(picture->width()) : 0;
    const float h = picture ? static_cast<float>(picture->height()) : 0;
    const engine::Rect rect{startx, starty, w, h};
    // The button comes first so that the picture is painted over its frame.
    if (engine::Gui::button(rect, "")) Open(gamewl);
    engine::Gui::drawTexture(rect, picture);
    // With startx 100, a picture 90 wide and scale 1.5, the next button starts at 197.5.
    startx += w + space;
}

void ZkAds::ShowAdsFullads(GameWL& gamewl) {
    const auto& picture = gamewl.texture;
    const float W = static_cast<float>(engine::Device::screenWidth());
    const float H = static_cast<float>(engine::Device::screenHeight());
    const float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
    const float cw = gameCloseTmp ? static_cast<float>(gameCloseTmp->width()) : 0;
    const float ch = gameCloseTmp ? static_cast<float>(gameCloseTmp->height()) : 0;
    const engine::Rect full{(W - w) / 2, (H - h) / 2, w, h};
    // The close button sits in the picture's top right corner. On a 1200 by 800 screen, a 600 by
    // 400 picture starts at (300, 200), and a close image 67 wide starts at (833, 200).
    const engine::Rect close{(W - w) / 2 + w - cw, (H - h) / 2, cw, ch};
    // Tested before the picture, which it overlaps, so that closing does not also open the store.
    // Closing restarts the interval from now and allows the next showing.
    if (engine::Gui::button(close, "")) {
        preShowTime = engine::Time::time();
        bShowFullAds = false;
        bSwitchPage = true;
    } else if (engine::Gui::button(full, "")) {
        Open(gamewl);
    }
    engine::Gui::drawTexture(full, picture);
    engine::Gui::drawTexture(close, gameCloseTmp);
}
