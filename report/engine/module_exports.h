#pragma once
// The entry points of the engine module, for code that links the module directly (its tests
// and benchmarks); the program itself finds them by name (engine_interface.h).
#include "report/engine/engine_interface.h"

#define GREGN6_EXPORT extern "C" __attribute__((visibility("default")))

GREGN6_EXPORT const char* gregn6_class_name();
GREGN6_EXPORT gregn6::IGridppReport* gregn6_create_report();
