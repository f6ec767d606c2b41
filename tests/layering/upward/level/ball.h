// ball.h -- a level header that reaches up into the menus.
#pragma once

#include "menus/settings_controller.h"
