#pragma once
#include <cstdint>

// Which of the two programs runs: the first game (vellmora) or its after-story, the
// second game (orvandel). Chosen once by each program's main; every difference between
// the two is a value of the chosen program, looked up by this.
enum class Program : uint8_t { First, Second };
