// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/error.h"

namespace platform {

namespace {
// Joins the three parts into one message; the reserve fits the total exactly, so the appends do
// not reallocate.
Error withText(std::string_view prefix, std::string_view subject, std::string_view suffix = {}) {
    std::string text;
    text.reserve(prefix.size() + subject.size() + suffix.size());
    text.append(prefix).append(subject).append(suffix);
    return Error(text);
}
}  // namespace

Error cannotOpenFile(std::string_view path) {
    return withText("Cannot open file ", path);
}

Error cannotCreateFile(std::string_view path) {
    return withText("Cannot create file ", path);
}

// Example: index -1 gives "List index out of bounds (-1)".
Error listIndexOutOfBounds(long long index) {
    return withText("List index out of bounds (", std::to_string(index), ")");
}

Error notAValidInteger(std::string_view value) {
    return withText("'", value, "' is not a valid integer value");
}

// The test compares unsigned codes. A text ending in a letter, a digit, '?' or any non-ASCII byte
// gets a period; one ending in '.', '!' or ')' does not. An empty text stays empty.
std::string reportText(std::string_view errorText) {
    std::string text(errorText);
    if (!text.empty() &&
        static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
        text += '.';
    }
    return text;
}

}  // namespace platform
