// SPDX-License-Identifier: GPL-3.0-or-later
// An interaction seam that answers everything at once and shows nothing, for benchmarks.
#pragma once

#include "platform/interaction.h"

namespace bench {

class SilentInteraction final : public platform::Interaction {
public:
    SilentInteraction() : Interaction("generator_bench") {}
    void messageBox(std::string_view, std::string_view, platform::MessageIcon) override {}
    std::optional<platform::FileChoice> chooseFile(const platform::FileDialog&) override {
        return std::nullopt;
    }
    std::optional<platform::Colour> chooseColour(platform::Colour) override { return std::nullopt; }
    void showModal(platform::ModalWindow&) override {}
    void applyCursor(platform::CursorShape) override {}
};

}  // namespace bench
