// ball.h -- a level header.
#pragma once
