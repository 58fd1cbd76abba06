#pragma once
#include <string>

#include "platform/Backend.h"

namespace platform {

// Shows a box over the main window. Without a backend it writes the text to
// standard error and answers Ok.
BoxResult ShowMessageBox(const std::string& textSjis, const std::string& captionSjis,
                         BoxButtons buttons = BoxButtons::Ok, BoxIcon icon = BoxIcon::None);

}  // namespace platform
