#pragma once
// The white-list promotion channel: the maker's service answers with a list
// of games to promote (cached as "WL.wat"), whose pictures the overlay ZkAds
// draws as a row of buttons and a timed full-screen picture.
//
// Everything in the list comes from outside, so an entry is taken only with
// a valid store package id, a picture address that cannot be tampered with
// on the way (HTTPS, or the loopback host) and a plain cache file name.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Texture;
}

// The service's reply.
struct RMD {
    int rc = -1;  // 0: success
    std::string msg;
    nlohmann::json data;  // on success a string holding the list's XML
    void setRc(int v) { rc = v; }
    void setMsg(std::string v) { msg = std::move(v); }
    void setData(nlohmann::json v) { data = std::move(v); }
};

struct GameWL {
    int adtype = 0;  // 0: a button of the row; 1: the timed full-screen picture
    std::string name;
    std::string package;
    std::string img;       // download address of the picture
    std::string filename;  // cache file name of the picture
    bool bMenuShow = true;
    bool bStoreShow = false;
    bool bPlayShow = true;
    bool bExitShow = false;
    int showinterval = 180;  // game seconds between full-screen showings
    int showcount = 2;       // most full-screen showings per process
    int hasShowCount = 0;
    std::shared_ptr<engine::Texture> texture;
};

struct GameWLManager {
    int id = -1;  // version of the list held
    std::vector<GameWL> gameWLS;
    // Row positions, 800-pixel-wide design units from the top-left corner.
    engine::Vec2 menuShowPos{25, 25};
    engine::Vec2 storeShowPos{0, 410};
    engine::Vec2 playShowPos{0, 410};
    engine::Vec2 exitShowPos{0, 410};

    // Replaces the entry of the same package, the new one going to the end;
    // beyond the list bound (HttpDownload::MaxListEntries) the oldest goes.
    void addGameWL(GameWL gamewl);
    // Loads every entry's picture from its cache file, scaled by the overlay's
    // scale, off the main thread and within the promotion pictures' budget
    // (zksdk/tools/PictureDecoder.h): an entry has its picture a frame or more later.
    void loadTextures();
};

class AdsWL {
public:
    static constexpr const char* Path = "/Tarvik/TarvikWL";
    static constexpr const char* CacheFile = "WL.wat";
    // The kind of the entries' downloaded pictures in the cache folder: their
    // files are named by it, so no entry can name the list's cache file.
    static constexpr const char* PictureKind = "WLPicture";
    // Where an entry's picture is cached; empty when its name is refused.
    static std::string PicturePath(const GameWL& g);
    // The service's address (scheme and host, no path); a setting. Empty: not configured.
    static std::string Server;
    static bool bTest;
    static int ret;  // rc of the last reply, -1 before one
    static RMD rmd;
    static GameWLManager gameWLManager;
    // Raised by each finished picture download: the overlay reloads its button images.
    static bool bUpdateImageToBtn;

    // Sends the request and handles the reply; a routine for the overlay's object.
    engine::Routine getAds();
    // Handles a reply text: on rc 0 the list is read, cached and its pictures downloaded.
    void getAdsRet(const std::string& postRet);
    // Reads a reply; what cannot be read stays at its default (rc -1).
    static RMD getRMD(const std::string& postRet);
    // Reads a list into gameWLManager. Throws std::runtime_error when it is no
    // list or its id is not a whole number.
    static void ParseWeaponsXml(const std::string& text);
    static void Reset2() { ret = -1; }

    // The request's JSON text.
    static std::string RequestJson();
    // The device's system language (the platform's language number), English
    // when the system cannot say.
    static int SystemLanguage();
    static constexpr int kEnglish = 10;
    // HTTPS, or plain HTTP to the loopback host only (engine::Http's rule,
    // on the parsed address's host).
    static bool IsSecureAddress(const std::string& url);
    // A store package id: two or more dot-separated parts, each a letter then
    // letters, digits or underscores.
    static bool IsPackageId(const std::string& package);
};
