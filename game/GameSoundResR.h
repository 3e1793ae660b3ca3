#pragma once
// The menu scene's sound registry, on the object tagged "Games": clicks and
// the buy, equip, unlock and upgrade sounds, and the menu music clip. Its two
// channels are added to its own object on its first frame. Nothing plays
// while sound is off (GameR::bSound).
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class GameSoundResR : public engine::Component {
    ZK_COMPONENT(GameSoundResR, engine::Component)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static engine::Handle<GameSoundResR> gameSoundRes;  // published on its first frame

    Clip button, kehuanBtn, menuSound, upgrade, buyBullet, back, equip, unlock, upgrading;
    engine::Handle<engine::AudioSource> commonAudio, commonAudio2;

    static void bind(engine::ClassBinder<GameSoundResR>& b);
    void onStart() override;
    void onDestroy() override;

    void ButtonClick();
    void PlayButtonClick();
    void PlayBack();
    void PlayEquip();
    void PlayUnlock();
    void PlayUpgrading();  // only while commonAudio is idle
    void PlayUpgrade();
    void PlayBuyBullet();
};
