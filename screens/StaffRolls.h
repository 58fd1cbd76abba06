#pragma once
// The first program's three staff rolls, one for each ending (modes 26, 27 and 28): the
// same pictures, each with its own music, skip flag and times.
#include <memory>

#include "screens/StuffRoll.h"

class ModeTable;

inline constexpr StuffRollVariant kStuffRoll1Values{"m23.ogg", 3, 3000, 15000, 259500, true};
inline constexpr StuffRollVariant kStuffRoll2Values{"m19.ogg", 2, 3000, 21000, 184000, true};
inline constexpr StuffRollVariant kStuffRoll3Values{"m21.ogg", 1, 5000, 13980, 137020, false};

class StuffRoll1 : public StuffRoll {
 public:
  void Tick(WindowHandle window) { RunStaffRoll(kStuffRoll1Values, window); }
};
class StuffRoll2 : public StuffRoll {
 public:
  void Tick(WindowHandle window) { RunStaffRoll(kStuffRoll2Values, window); }
};
class StuffRoll3 : public StuffRoll {
 public:
  void Tick(WindowHandle window) { RunStaffRoll(kStuffRoll3Values, window); }
};

extern std::unique_ptr<StuffRoll1> TheStuffRoll1;
extern std::unique_ptr<StuffRoll2> TheStuffRoll2;
extern std::unique_ptr<StuffRoll3> TheStuffRoll3;

// The first program's modes 26, 27 and 28.
void RegisterStaffRolls(ModeTable& table);
