// settings_controller.h -- a menus header.
#pragma once
