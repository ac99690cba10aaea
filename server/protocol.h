// The messages between a room's screens and the server: shared with the game's room client.
#pragma once

#include "protocol/rooms.h"
