// The line reader on any bytes: splitting, joining with CR LF and splitting again gives the
// same lines, and no line holds a line break or a NUL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::Lines lines = platform::splitLines(text);
    for (const auto& line : lines) {
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) std::abort();
    }
    if (platform::splitLines(platform::joinLines(lines)) != lines) std::abort();
    return 0;
}
