#pragma once

// The application object under the name outside harnesses include it by; it
// lives with the window platform.
#include "vinduer/tapplikation.h"
