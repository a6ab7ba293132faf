// SPDX-License-Identifier: GPL-3.0-or-later
// The line reader and the settings list on any bytes, against a simple model of the lines.
// The bytes are a Config.ini: ConfigList loads it, must hold the model's lines and values, takes
// one write (a line number and value drawn from the first bytes), saves, and loads back the same
// lines. splitLines and joinLines on their own: clean lines and a stable round trip.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/text_file.h"
#include "settings/config_list.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The model: a line ends at CR LF, CR or LF; the text ends at a NUL or at its last byte.
std::vector<std::string> modelLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.push_back(line);
            line.clear();
            open = false;
        } else {
            line += bytes[i];
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

std::string modelValue(const std::string& line) {
    const auto equals = line.find('=');
    return equals == std::string::npos ? line : line.substr(equals + 1);
}

std::string modelFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return bytes;
}

// A folder of our own in memory where there is one, so the run does not wear the disk.
const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = (base / "fuzz-lines-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return std::filesystem::path(pattern);
    }();
    return path;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto model = modelLines(bytes);

    const platform::Lines lines = platform::splitLines(bytes);
    check(lines == model);
    for (const auto& line : lines)
        check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    check(platform::joinLines(lines) == modelFile(model));
    check(platform::splitLines(platform::joinLines(lines)) == lines);

    const std::string config = (folder() / "Config.ini").string();
    {
        std::ofstream out(config, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    settings::ConfigList list;
    list.LoadConfig(config);
    check(list.lines() == model);
    for (std::size_t n = 1; n <= model.size(); ++n) {
        check(list.ReadConfigLine(static_cast<int>(n)) == modelValue(model[n - 1]));
    }
    check(model.empty() || [&] {
        try {
            list.ReadConfigLine(static_cast<int>(model.size()) + 1);
        } catch (const platform::Error& e) {
            return std::string(e.what()) ==
                   "List index out of bounds (" + std::to_string(model.size()) + ")";
        }
        return false;
    }());

    // One write: the line number from the first byte, the value from the next few bytes.
    auto expected = model;
    if (size >= 2) {
        const int n = data[0] % 24 + 1;
        const std::string value(bytes.substr(1, data[1] % 8));
        const bool storable =
            value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
        bool refused = false;
        try {
            list.WriteConfigLine(n, value);
        } catch (const platform::Error&) {
            refused = true;
        }
        if (!storable) {
            check(refused);
        } else if (expected.empty()) {
            check(!refused);
            expected.push_back("=" + value);
        } else if (static_cast<std::size_t>(n) > expected.size()) {
            check(refused);
        } else {
            check(!refused);
            std::string& line = expected[static_cast<std::size_t>(n - 1)];
            const auto equals = line.find('=');
            line = (equals == std::string::npos ? std::string() : line.substr(0, equals)) + "=" +
                   value;
        }
        check(list.lines() == expected);
    }

    list.SaveConfig(config);
    check(readAll(config) == modelFile(expected));
    settings::ConfigList again;
    again.LoadConfig(config);
    check(again.lines() == expected);
    return 0;
}
