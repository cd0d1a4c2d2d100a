#include "core/Globals.h"
