// SPDX-License-Identifier: GPL-3.0-or-later
// The first font anything asks for makes fontconfig read and parse the system's whole font
// configuration: some 80 XML files on a stock Debian, longer than anything else the game does
// before its window appears. A thread does it while the application connects to the display,
// so the window's first text finds it done. Fontconfig loads its configuration once per
// process and may be asked from any thread, so nothing a player sees changes.
#pragma once

#include <thread>

namespace ui {

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp() { wait(); }
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is loaded (or fontconfig has given up on it).
    void wait();

private:
    std::thread thread_;
};

}  // namespace ui
