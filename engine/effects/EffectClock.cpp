/*
 * Reads milliseconds from a replaceable source held in a function-local static, which is built on
 * first use whatever the start-up order.
 */
#include "engine/effects/EffectClock.h"

#include "platform/Clock.h"

namespace EffectClock {
namespace {
std::function<uint32_t()>& Source() {
  static std::function<uint32_t()> source;
  return source;
}
}  // namespace

uint32_t Now() {
  auto& source = Source();
  return source ? source() : platform::TimeMs();
}

void Set(std::function<uint32_t()> source) { Source() = std::move(source); }

}  // namespace EffectClock
