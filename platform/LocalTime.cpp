/*
 * Takes the date and time from the current backend, or from the C library without one.
 */
#include "platform/LocalTime.h"

#include <ctime>

#include "platform/Backend.h"

namespace platform {

LocalDateTime SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return {};
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return LocalDateTime{static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
                       static_cast<uint16_t>(local.tm_mday), static_cast<uint16_t>(local.tm_hour),
                       static_cast<uint16_t>(local.tm_min)};
}

LocalDateTime LocalTimeNow() {
  if (Backend* b = CurrentBackend()) return b->LocalTime();
  return SystemLocalTime();
}

}  // namespace platform
