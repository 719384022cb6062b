// Must not compile: the module cannot see the stand-in's internal headers.
#include "corvmodel/HostStore.h"
