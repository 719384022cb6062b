#pragma once
// Moved to the simulation library.
#include "sim/DemoHost.h"
