/*
 * Sets the starting package id and game state for the process.
 */
#include "bridge/GameZk.h"

#include "engine/core/ProcessState.h"

std::string GameZk::packageName = "test";
int GameZk::gameState = GameStateZk::MENU;

ZK_PROCESS_STATE_VALUES(GameZk, GameZk::packageName, GameZk::gameState);
