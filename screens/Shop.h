#pragma once
// The one rule by which coins are spent. Every screen that sells something
// calls Buy with the goods to grant, and both are saved together.
#include <functional>

class MapR;

class Shop {
public:
    // Adds `n` bought items to what the player has (in memory and through
    // the saving setters as ever); it runs inside the purchase's one save.
    using Grant = std::function<void(int n)>;

    // Buys `count` items at `price` coins each: all of them when the balance
    // allows, else as many as it allows. `grant` adds the goods and the coins
    // are taken, and both land on disk in one save, so a process killed at
    // any moment leaves the purchase whole or not made. The one-line message
    // then reports the coins spent ("Buy Success, Spend $ Coins.") or "Not
    // Enough Coins." when not even one is affordable. Returns the number
    // bought; 0 is a refusal, and then `grant` is not called.
    //
    // A price of 0 or less returns 0 and shows nothing (free items are granted
    // by their callers), and so does a count of 0 or less, which would
    // otherwise pay the player. Without a player profile nothing is bought.
    static int Buy(int count, int price, const Grant& grant);

    // A map bought for its price and owned from then on (saved); an owned
    // map costs nothing. True when the player owns the map afterwards.
    static bool BuyMap(MapR& map);
};
