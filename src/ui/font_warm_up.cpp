// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace ui {

// Qt asks fontconfig the same way when it first needs a font; a failure here is met there.
FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

void FontConfigWarmUp::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace ui
