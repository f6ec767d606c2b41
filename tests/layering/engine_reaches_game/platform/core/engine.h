// engine.h -- an engine header that reaches into the game.
#pragma once

#include "level/ball.h"
