/*
 * Names the absent object on stderr and aborts, so callers never regain control.
 */
#include "engine/core/GlobalObject.h"

#include <cstdio>
#include <cstdlib>

void MissingGlobalObject(const char* name) {
  std::fprintf(stderr, "global object %s is missing: it is made at window creation\n", name);
  std::abort();
}
