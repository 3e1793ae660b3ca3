#pragma once
// The one rule by which coins are spent. Every screen that sells something
// calls Buy and grants as many items as it returns.
class Shop {
public:
    // Buys `count` items at `price` coins each: all of them when the balance
    // allows, else as many as it allows. The coins are taken from the player's
    // balance and saved at once, and the one-line message reports the coins
    // spent ("Buy Success, Spend $ Coins.") or "Not Enough Coins." when not
    // even one is affordable. Returns the number bought; 0 is a refusal.
    //
    // A price of 0 or less returns 0 and shows nothing (free items are granted
    // by their callers), and so does a count of 0 or less, which would
    // otherwise pay the player. Without a player profile nothing is bought.
    static int Buy(int count, int price);
};
