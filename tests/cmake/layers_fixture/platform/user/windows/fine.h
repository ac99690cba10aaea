#include <chrono>
#include "backend/backend.h"
#include "gdi/display_dc.h"
#include "text/cp1252.h"
#include "user/painting/painting.h"
