#include "screens/Shop.h"

#include "engine/core/Log.h"
#include "game/GameStringR.h"
#include "game/MapR.h"
#include "game/PlayerR.h"
#include "game/SavePrefs.h"
#include "screens/ScreenUi.h"

namespace {

// Grants `items` and takes `cost` coins (at most the balance) in one save,
// then reports it. The goods go first: a fault while granting leaves the
// coins untouched.
int spend(PlayerR& player, long long cost, int items, const Shop::Grant& grant) {
    {
        SavePrefs::Transaction purchase;
        if (grant) grant(items);
        player.setCoins(static_cast<int>(player.coins() - cost));
        // A failed save keeps the whole purchase in memory for the next one.
        purchase.commit();
    }
    screenui::message(GameStringR::Fill(GameStringR::buySuccess, "$", cost));
    return items;
}

}  // namespace

int Shop::Buy(int count, int price, const Grant& grant) {
    if (price <= 0 || count <= 0) return 0;
    PlayerR* player = PlayerR::profile.get();
    if (!player) {
        engine::Log::error("Shop::Buy: no player profile; nothing bought");
        return 0;
    }
    // In 64 bits: a large count times a large price must not wrap round into
    // an affordable total.
    long long total = static_cast<long long>(count) * price;
    long long balance = player->coins();
    if (balance >= total) return spend(*player, total, count, grant);
    long long n = balance / price;
    if (n <= 0) {
        screenui::message(GameStringR::noCoins);
        return 0;
    }
    return spend(*player, n * price, static_cast<int>(n), grant);
}

bool Shop::BuyMap(MapR& map) {
    if (map.active) return true;
    return Buy(1, map.price, [&map](int) { map.setActive(true); }) == 1;
}
