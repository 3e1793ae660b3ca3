#pragma once
// The screen or play state every screen and actor consults
// (GameR::gameState). States are stored and compared as plain integers, so
// the names live in a struct and convert to int without casts.
struct GameState {
    enum Value : int {
        GAMEPLAY,  // 0: the only state in which input, player damage and enemy thinking run
        MAP,
        WEAPON,
        EQUIP,
        SHOP2,
        Attribute,
        QGAMEOVER,  // 6: the level-end screen
        RECOMMANDEQUIPED,
        SETTING,
        LEVEL,  // 9: the level-select screens
        MODE,
        QAICOUNTSETTING,
        PAUSE,     // 12
        PROGRESS,  // 13: any scene-load progress screen
        UPGRADEDEFENSE,
        SHOPCOINS,
        LEVELSELECT,
        UPGRADETJ,
        WPTJ,
        GIFT,
        KEFU,
        EXCHANGE,
        NEWPGIFT,
        MENU,  // 23: the main menu and the value at process start
        LEVELINFO,
        EXIT,
        RATE,
        SHOP,
        PRE,
        GOLDEN,
        SET,
        COST,
        NATURE,
        LEVELINFOR,
        WEAPONINFOR,
        GAME,
        GAMEPAUSE,
        BALANCE,
        UPDATE,
        CODE,
        RANK,
        DEFENSE,
        LOADING,  // 42: the start-up loading screen
        WPRECOMMEND,
        NONE,
    };
};
