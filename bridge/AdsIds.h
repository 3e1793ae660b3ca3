#pragma once
// The store package id of one of the maker's other games; nothing reads it.
class AdsIds {
public:
    static constexpr const char* game1 = "com.zkgames.sniper2";
};
