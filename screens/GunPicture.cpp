/*
 * Turns a laid-out picture into a scale and applies it to other sprites. Take the scale before the
 * first show, which overwrites the width and height it is taken from.
 */
#include "screens/GunPicture.h"

#include "engine/core/Log.h"
#include "engine/ui/UiWidget.h"

void GunPicture::referenceScale(const engine::UiSprite* picture, std::string_view reference, std::string_view owner,
                                float& scaleX, float& scaleY) {
    scaleX = scaleY = 1;
    const auto size = picture ? picture->nativeSize(reference) : std::nullopt;
    if (!size || size->x <= 0 || size->y <= 0) {
        engine::Log::error(engine::Log::join(owner, ": the gun picture's atlas has no '", reference,
                                             "'; gun pictures keep their atlas sizes"));
        return;
    }
    scaleX = picture->width / size->x;
    scaleY = picture->height / size->y;
}

void GunPicture::show(engine::UiSprite* picture, const std::string& spriteName, float scaleX, float scaleY) {
    if (!picture) return;
    picture->setSpriteName(spriteName);
    if (const auto size = picture->nativeSize(spriteName)) {
        // A scale of 0.5 makes a sprite 301 units wide 150, not 150.5; a sprite without a native
        // size keeps the last width and height.
        picture->width = static_cast<float>(static_cast<int>(size->x * scaleX));
        picture->height = static_cast<float>(static_cast<int>(size->y * scaleY));
    }
}
