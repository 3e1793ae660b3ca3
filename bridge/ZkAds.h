#pragma once
// The white-list promotion overlay: a scene component that asks the
// white-list service for its list at start, and on every GUI pass draws the
// row of promotion buttons where the SDK-side game state puts it, and the
// timed full-screen promotion with its close button.
//
// Both axes scale by the screen width against an 800-pixel-wide design.
#include <memory>

#include "bridge/AdsWL.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProcessState.h"

class ZkAds : public engine::Component {
    ZK_COMPONENT(ZkAds, engine::Component)
public:
    static engine::Handle<ZkAds> zkAds;  // the last started overlay
    static AdsWL adsWL;
    static float xScale;
    static float yScale;

    // Fallback picture of a button and the close button's picture (scene data).
    std::shared_ptr<engine::Texture> gameImg;
    std::shared_ptr<engine::Texture> gameClose;
    std::shared_ptr<engine::Texture> gameImgTmp;
    std::shared_ptr<engine::Texture> gameCloseTmp;
    float startx = 20;
    float starty = 10;
    float space = 10;
    bool bSwitchPage = true;
    double preShowTime = 0;
    bool bShowFullAds = false;

    void CheckZk();
    void ShowAdsBtn(GameWL& gamewl);
    void ShowAdsFullads(GameWL& gamewl);
    void DownloadImg(const GameWL& gamewl);
    void DownloadImg();

    void onStart() override;
    void onGui() override;
    static void bind(engine::ClassBinder<ZkAds>& b);

private:
    ZK_PROCESS_STATE_ACCESS(ZkAds);
    static void Open(const GameWL& gamewl);
    static std::shared_ptr<engine::Texture> Scaled(const std::shared_ptr<engine::Texture>& image, int w, int h);
};
