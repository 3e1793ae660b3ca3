/*
 * Finds the pictures of a promoted game and puts them into canvas images. ShowIcon and ShowImage
 * both go through ShowSprite, which takes a shipped game's picture from the resources, but for a
 * remote game puts up the default and lets a decode callback swap in the cached file later.
 */
#include "zksdk/selfads/SelfAd.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/selfads/SelfAdsMgr.h"
#include "zksdk/tools/FileMgr.h"
#include "zksdk/tools/HttpDownload.h"
#include "zksdk/tools/PictureDecoder.h"
#include "zksdk/tools/SdkTools.h"

namespace ZkSDK::SelfAds {

using engine::Log;
using engine::Texture;

namespace {
// An empty name gives nullptr without a log entry; a name that fails to load is logged.
std::shared_ptr<Texture> resourceSprite(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    std::string error;
    auto texture = std::dynamic_pointer_cast<Texture>(
        engine::Resources::tryLoad(std::string(SelfAd::ImagePath) + fileName, typeid(Texture), error));
    if (!texture) Log::error("SelfAds: " + error);
    return texture;
}
}  // namespace

void SelfAd::OpenStorePage() const {
    if (!Pacakge.empty()) SDKMgr::OpenGooglePlay(Pacakge);
}

std::shared_ptr<Texture> SelfAd::GetSpriteIcon() const {
    // A remote game's Icon names a cache file, not a resource, so looking it up here would only
    // log an error.
    if (!IsRemote) {
        if (auto icon = resourceSprite(Icon)) return icon;
    }
    return resourceSprite(DefaultIcon);
}

void SelfAd::ShowIcon(engine::CanvasRawImage& image) const { ShowSprite(image, IsRemote, Icon, DefaultIcon); }

void SelfAd::ShowImage(engine::CanvasRawImage& image, const std::string& defaultImage) const {
    ShowSprite(image, IsRemote, Image, defaultImage);
}

void SelfAd::ShowSprite(engine::CanvasRawImage& image, bool isRemote, const std::string& fileName,
                        const std::string& defaultFileName) {
    if (!isRemote) {
        auto sprite = resourceSprite(fileName);
        image.texture = sprite ? sprite : resourceSprite(defaultFileName);
        return;
    }
    // The default stands in, as a picture of this call's own, until the
    // download is decoded.
    auto standIn = resourceSprite(defaultFileName);
    // The copy gives this call a pointer no other call has, which the callback below relies on.
    image.texture = standIn ? std::make_shared<Texture>(*standIn) : nullptr;
    const std::string path = PicturePath(fileName);
    const Tools::FileMgr files;
    if (path.empty() || !files.Exists(path)) return;
    Tools::PictureDecoder::Decode(path, "SelfAds: " + fileName,
                                  [image = engine::Handle<engine::CanvasRawImage>(&image),
                                   standIn = image.texture](std::shared_ptr<Texture> picture) {
                                      engine::CanvasRawImage* shown = image.get();
                                      if (picture && shown && shown->texture == standIn)
                                          shown->texture = std::move(picture);
                                  });
}

std::string SelfAd::PicturePath(const std::string& fileName) {
    return engine::Files::cacheFile(PictureKind, fileName).generic_string();
}

}  // namespace ZkSDK::SelfAds
