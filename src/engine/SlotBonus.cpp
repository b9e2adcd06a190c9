#include "engine/Slot.h"
