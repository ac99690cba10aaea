#include "board/board_window.h"
