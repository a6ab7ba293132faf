// SPDX-License-Identifier: GPL-3.0-or-later
// The error type every layer raises, with the texts of file access, list access, number
// conversion and setting storage (the picture loader keeps its own in pictures/errors.h).
// Such an error ends the handler or start-up step in progress at the failing point; what was
// done before stays done. The texts are fixed: players and tests see exactly these words.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The texts are UTF-8; a path or value stands in them as it was given.
Error cannotOpenFile(std::string_view path);
Error cannotCreateFile(std::string_view path);
Error listIndexOutOfBounds(long long index);
Error notAValidInteger(std::string_view value);
// The text the error report shows: the error's text, with "." appended when the code of its
// last character is greater than that of ".".
std::string reportText(std::string_view errorText);

}  // namespace platform
