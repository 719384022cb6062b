// Must not compile: the module cannot see the simulation's headers.
#include "sim/DeviceControl.h"
