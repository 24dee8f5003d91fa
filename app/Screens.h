#pragma once

#include "screen/ScreenRegistry.h"

// Every simulation the program offers, in the order of its menu.
const ScreenRegistry& Screens();
