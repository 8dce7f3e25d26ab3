#pragma once
// Text from outside (a feed, an address, an error that quotes one) made safe for one log
// line: it can neither start a line of its own nor put bytes on a terminal that are not text.
#include <string>
#include <string_view>

namespace tl {

// Valid UTF-8 is kept as it is, except control characters: \n, \r and \t become those two
// characters, a backslash becomes "\\", and every other control character and every byte
// that is not part of valid UTF-8 becomes \xHH.
std::string escapeForLog(std::string_view text);

}  // namespace tl
