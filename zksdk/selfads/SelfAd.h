#pragma once
// One promoted game of the maker's and the pictures it shows.
#include <memory>
#include <string>

namespace engine {
class CanvasRawImage;
class Texture;
}  // namespace engine

namespace ZkSDK::SelfAds {

struct SelfAd {
    static constexpr const char* DefaultIcon = "DefaultIcon";
    static constexpr const char* DefaultImage1 = "DefaultImage1";
    static constexpr const char* DefaultImage2 = "DefaultImage2";
    static constexpr const char* ImagePath = "SelfAds/Image/";
    // The kind of a remote game's downloaded pictures in the cache folder:
    // their files are named by it, apart from the list's own cache file.
    static constexpr const char* PictureKind = "SelfAdsPicture";
    // Where a remote game's picture `fileName` is cached; empty when the name is refused.
    static std::string PicturePath(const std::string& fileName);

    int Id = 0;
    std::string Name;
    std::string Pacakge;
    std::string Icon;
    std::string IconURL;
    std::string Image;
    std::string ImageURL;
    float Weight = 0;
    // The game's half-open range [WeightStart, WeightEnd) on the weight scale.
    float WeightStart = 0;
    float WeightEnd = 0;
    bool IsRemote = false;

    bool IsInWeight(float weight) const { return weight >= WeightStart && weight < WeightEnd; }
    // The game's store page; a game without a package has none, and nothing opens.
    void OpenStorePage() const;

    // The square icon, else the default icon; nullptr when neither loads. A
    // remote game's downloaded picture is never decoded here, on the main
    // thread: this gives the default until ShowIcon's picture is decoded.
    std::shared_ptr<engine::Texture> GetSpriteIcon() const;
    // Shows the icon in `image`: the default at once, a remote game's
    // downloaded picture once it is decoded (off the main thread, within the
    // promotion pictures' budget: zksdk/tools/PictureDecoder.h), if `image` still
    // shows what this call put there.
    void ShowIcon(engine::CanvasRawImage& image) const;
    // The same for the large picture, else `defaultImage`.
    void ShowImage(engine::CanvasRawImage& image, const std::string& defaultImage) const;
    // A shipped game's picture is the resource ImagePath + fileName; a remote
    // game's is its downloaded file in the cache folder (none while the
    // download is pending or has failed), shown as above. Without one, the
    // resource ImagePath + defaultFileName. Failures are logged.
    static void ShowSprite(engine::CanvasRawImage& image, bool isRemote, const std::string& fileName,
                           const std::string& defaultFileName);
};

}  // namespace ZkSDK::SelfAds
