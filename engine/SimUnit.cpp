#include "engine/SimUnit.h"
// (engine implementation in progress)
