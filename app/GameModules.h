#pragma once
// The game's modules, in the one order the game is built in (see GameModules.cpp).

#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/module/GameModule.h"

namespace redoubt {

// Every module, in order.
const std::vector<const GameModule*>& GameModules();
// The modules with these names, in the list's order: a test's part of the scene. An unknown
// name is an error logged.
std::vector<const GameModule*> GameModulesNamed(std::initializer_list<std::string_view> names);

}  // namespace redoubt
