// SPDX-License-Identifier: GPL-3.0-or-later
// make_hostile_pictures DIR: writes the pictures made to cost (hostile_pictures.h) into DIR, to
// be measured with picture_probe --area 489x383 as the game's background loads them.
#include <cstdio>
#include <string>

#include "hostile_pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    for (const auto& file : hostile_pictures::all()) {
        const std::string path = std::string(argv[1]) + "/" + file.name;
        if (!picture_writers::writeFile(path, file.bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %zu\n", file.name.c_str(), file.bytes.size());
    }
    return 0;
}
