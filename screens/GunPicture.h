#pragma once
// Gun pictures drawn at one scale: every gun's sprite is sized by the factor
// that turns the atlas's reference sprite into the picture's laid-out size,
// so all guns show at the proportions of that reference gun.
#include <string>
#include <string_view>

namespace engine {
class UiSprite;
}

class GunPicture {
public:
    // The picture's laid-out size over the reference sprite's, per axis. When
    // the picture or the reference is missing the scale stays 1 and an error
    // line names `owner`.
    static void referenceScale(const engine::UiSprite* picture, std::string_view reference, std::string_view owner,
                               float& scaleX, float& scaleY);
    // The picture shows `spriteName` at that sprite's size times the scale,
    // truncated to whole units. Nothing without a picture.
    static void show(engine::UiSprite* picture, const std::string& spriteName, float scaleX, float scaleY);
};
