/*
 * Turns a JSON scenario into an AdScenario by laying the file's values over the default one. read
 * loads the text and hands it to parse, which takes the common delay first, builds the default
 * from it, then visits each section that is present. Each object's keys are checked against a
 * fixed list before its values are read. Whatever the file leaves out keeps its default, so a
 * short file is a full scenario.
 */
#include "platform/AdScenarioFile.h"

#include "engine/io/Files.h"

#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/data/AssetCheck.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonReader.h"

namespace platform {

using engine::JsonReader;
using Limit = JsonReader::Limit;
using K = ScriptedAnswer::Kind;

namespace {

// Serves both spellings of an answer, the bare string and the "answer" key. A new kind needs an
// entry here and a mention in the error text of readAnswer.
constexpr std::pair<std::string_view, K> kAnswers[] = {{"fill", K::Fill},   {"fail", K::Fail}, {"timeout", K::TimeOut},
                                                       {"never", K::Never}, {"skip", K::Skip}, {"click", K::Click}};

// A typing slip in a scenario must not pass silently as the default.
void onlyKeys(const JsonReader& r, std::initializer_list<std::string_view> keys) {
    for (auto it = r.json().begin(); it != r.json().end(); ++it) {
        bool known = false;
        for (auto k : keys) known = known || it.key() == k;
        if (!known) r.fail(it.key(), "unknown key");
    }
}

// Reads one answer in either form: a bare word such as "fail", which sets only the kind, or an
// object that may set every field. Both start from the scenario's common delay, which an object's
// own "delay" replaces.
ScriptedAnswer readAnswer(const JsonReader& parent, const JsonReader::Json& j, const std::string& step, double delay) {
    ScriptedAnswer a;
    a.delay = delay;
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        // step carries a leading dot for joining child paths, while fail is given a bare key, so
        // ".banner[1]" is reported as "banner[1]".
        if (!JsonReader::enumFromName(kAnswers, text, a.kind))
            parent.fail(step.front() == '.' ? step.substr(1) : step,
                        "unknown answer \"" + text + "\" (fill, fail, timeout, never, skip, click)");
        return a;
    }
    JsonReader r = parent.child(j, step);
    onlyKeys(r, {"answer", "delay", "watch", "code", "name", "message"});
    r.choice("answer", kAnswers, a.kind);
    // The reader delivers a float and the fields are double, hence the detour; f is copied only
    // when the key was read, as it has no value otherwise.
    float f;
    if (r.number("delay", f, Limit::NonNegative)) a.delay = f;
    if (r.number("watch", f, Limit::NonNegative)) a.watch = f;
    r.integer("code", a.code, Limit::NonNegative);
    r.string("name", a.name);
    r.string("message", a.message);
    return a;
}

// One answer, or a list of them (one per attempt).
void readList(const JsonReader& r, const char* key, AnswerList& out, double delay) {
    // An absent key keeps the single fill entry that Default put in the list.
    if (!r.has(key)) return;
    const auto& j = r.json().at(key);
    // Without this the default fill would stay as attempt 0 and push the file's answers one
    // attempt back.
    out.attempts.clear();
    if (!j.is_array()) {
        // A lone answer becomes a list of one, which AnswerList::at repeats for every attempt.
        out.attempts.push_back(readAnswer(r, j, std::string(".") + key, delay));
        return;
    }
    // An empty list would otherwise be answered by AnswerList::at with a fill after 0.5 s,
    // whatever the file's delay.
    if (j.empty()) r.fail(key, "expects at least one answer");
    for (std::size_t i = 0; i < j.size(); ++i)
        out.attempts.push_back(readAnswer(r, j[i], std::string(".") + key + "[" + std::to_string(i) + "]", delay));
}

// The scenarios shipped with the game are checked with the other assets.
const bool shippedScenariosChecked = [] {
    for (const char* name : {"ads/fill.json", "ads/fail.json"})
        engine::AssetCheck::addValidator(name, [](const std::string& rel, const std::string& text) -> std::string {
            try {
                (void)AdScenarioFile::parse(text, rel);
                return {};
            } catch (const engine::DataError& e) {
                return e.what();
            }
        });
    return true;
}();

}  // namespace

// For {"delay": 2, "mobileAds": {"banner": ["fail", "fill"]}} the first banner load fails after 2
// s, later ones fill after 2 s, and every other request keeps the default fill, also after 2 s.
AdScenario AdScenarioFile::parse(std::string_view text, const std::string& file) {
    const auto doc = JsonReader::parse(text, file);
    JsonReader root(doc, "", file);
    onlyKeys(root, {"delay", "mobileAds", "videoAds", "consent", "euConsent", "androidAds"});
    float delay = 0.5f;
    // Must be read before Default is built and before any list, since both take it as their
    // starting delay.
    root.number("delay", delay, Limit::NonNegative);
    AdScenario s = AdScenario::Default(delay);

    if (const auto* m = root.object("mobileAds")) {
        JsonReader r = root.child(*m, ".mobileAds");
        onlyKeys(r, {"start", "banner", "interstitial", "rewarded", "bannerShow", "interstitialShow", "rewardedShow"});
        readList(r, "start", s.mobile.start, delay);
        readList(r, "banner", s.mobile.banner, delay);
        readList(r, "interstitial", s.mobile.interstitial, delay);
        readList(r, "rewarded", s.mobile.rewarded, delay);
        readList(r, "bannerShow", s.mobile.bannerShow, delay);
        readList(r, "interstitialShow", s.mobile.interstitialShow, delay);
        readList(r, "rewardedShow", s.mobile.rewardedShow, delay);
    }
    if (const auto* v = root.object("videoAds")) {
        JsonReader r = root.child(*v, ".videoAds");
        onlyKeys(r, {"start", "interstitial", "rewarded", "interstitialShow", "rewardedShow"});
        readList(r, "start", s.video.start, delay);
        readList(r, "interstitial", s.video.interstitial, delay);
        readList(r, "rewarded", s.video.rewarded, delay);
        readList(r, "interstitialShow", s.video.interstitialShow, delay);
        readList(r, "rewardedShow", s.video.rewardedShow, delay);
    }
    // The consent, euConsent and androidAds sections hold plain values instead of answer lists;
    // each starts from the common delay and may replace it with its own.
    if (const auto* c = root.object("consent")) {
        JsonReader r = root.child(*c, ".consent");
        onlyKeys(r, {"termsAccepted", "gdprApplies", "answer", "termsDialogCloses", "delay"});
        r.boolean("termsAccepted", s.consent.termsAccepted);
        r.boolean("gdprApplies", s.consent.gdprApplies);
        r.boolean("termsDialogCloses", s.consent.termsDialogCloses);
        // The answer is kept as text, so a misspelt one has to be caught here; the test applies
        // only when the key was read.
        if (r.string("answer", s.consent.consentAnswer) && s.consent.consentAnswer != "yes" &&
            s.consent.consentAnswer != "no" && s.consent.consentAnswer != "closed" &&
            s.consent.consentAnswer != "never")
            r.fail("answer", "unknown \"" + s.consent.consentAnswer + "\" (yes, no, closed, never)");
        float f;
        if (r.number("delay", f, Limit::NonNegative)) s.consent.delay = f;
    }
    if (const auto* e = root.object("euConsent")) {
        JsonReader r = root.child(*e, ".euConsent");
        onlyKeys(r, {"locationInEea", "answerAfter"});
        r.boolean("locationInEea", s.euPlugin.locationInEea);
        float f;
        // No NonNegative limit, unlike the other delays: a negative number is a valid setting and
        // means the update never comes.
        if (r.number("answerAfter", f)) s.euPlugin.answerAfter = f;
    }
    if (const auto* a = root.object("androidAds")) {
        JsonReader r = root.child(*a, ".androidAds");
        onlyKeys(r, {"fullScreen", "rewarded", "hasRewardAds", "hasInterstitialAds", "delay"});
        // As with the consent answer, the two bridge answers stay text and are compared with their
        // permitted words on reading.
        if (r.string("fullScreen", s.android.fullScreen) && s.android.fullScreen != "opened" &&
            s.android.fullScreen != "none" && s.android.fullScreen != "silent")
            r.fail("fullScreen", "unknown \"" + s.android.fullScreen + "\" (opened, none, silent)");
        if (r.string("rewarded", s.android.rewarded) && s.android.rewarded != "reward" && s.android.rewarded != "none")
            r.fail("rewarded", "unknown \"" + s.android.rewarded + "\" (reward, none)");
        r.boolean("hasRewardAds", s.android.hasRewardAds);
        r.boolean("hasInterstitialAds", s.android.hasInterstitialAds);
        float f;
        if (r.number("delay", f, Limit::NonNegative)) s.android.delay = f;
    }
    return s;
}

// A file that cannot be read raises the same error type that the validators above catch from
// parse, so a caller can handle both cases in one place. The path goes along to parse as the file
// name for its messages.
AdScenario AdScenarioFile::read(const std::filesystem::path& path) {
    // A scenario is a few hundred bytes; the bound keeps a device name
    // (/dev/zero) or a huge file from being read without end.
    constexpr std::size_t kMaxScenarioBytes = 1 << 20;
    std::string why;
    const std::optional<std::string> text = engine::Files::readFile(path, kMaxScenarioBytes, &why);
    if (!text) throw engine::DataError(path.string(), "", "", "cannot be read: " + why);
    return parse(*text, path.string());
}

}  // namespace platform
