#include <algorithm>
#include "base/drawing.h"
#include "engine/rules.h"
#include "score/score_geometry.h"
#include "win/user.h"
