#pragma once
// The program's global objects live from window creation to window destruction, and
// every frame and message runs in between, so their users do not test for them. One
// that is missing is a fault in whoever made the objects: it stops the program at once,
// naming the object, instead of letting a screen quietly do nothing.
#include <memory>

[[noreturn]] void MissingGlobalObject(const char* name);

template <class T>
T& Need(const std::unique_ptr<T>& object, const char* name) {
  if (!object) MissingGlobalObject(name);
  return *object;
}
