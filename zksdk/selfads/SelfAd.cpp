#include "zksdk/selfads/SelfAd.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/selfads/SelfAdsMgr.h"
#include "zksdk/tools/FileMgr.h"
#include "zksdk/tools/HttpDownload.h"
#include "zksdk/tools/SdkTools.h"

namespace ZkSDK::SelfAds {

using engine::Log;
using engine::Texture;

namespace {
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

std::shared_ptr<Texture> SelfAd::GetSpriteIcon() const { return GetSprite(IsRemote, Icon, DefaultIcon); }

std::shared_ptr<Texture> SelfAd::GetSpriteImage(const std::string& defaultImage) const {
    return GetSprite(IsRemote, Image, defaultImage);
}

std::shared_ptr<Texture> SelfAd::GetSprite(bool isRemote, const std::string& fileName,
                                           const std::string& defaultFileName) {
    std::shared_ptr<Texture> sprite;
    if (isRemote) {
        const std::string path = PicturePath(fileName);
        const Tools::FileMgr files;
        if (!path.empty() && files.Exists(path))
            if (auto bytes = files.ReadFile(path)) sprite = GetSprite(*bytes);
    } else {
        sprite = resourceSprite(fileName);
    }
    if (!sprite) sprite = resourceSprite(defaultFileName);
    return sprite;
}

std::string SelfAd::PicturePath(const std::string& fileName) {
    return engine::Files::cacheFile(PictureKind, fileName).generic_string();
}

std::shared_ptr<Texture> SelfAd::GetSprite(const std::string& bytes) {
    std::string error;
    auto texture = Texture::decode(bytes, error, {}, Tools::HttpDownload::MaxPicturePixels);
    if (!texture) Log::error("SelfAds: " + error);
    return texture;
}

}  // namespace ZkSDK::SelfAds
