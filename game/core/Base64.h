#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) of byte strings.

#include <optional>
#include <string>
#include <string_view>

namespace Base64 {

std::string Encode(std::string_view bytes);
// None when the text is not Base64; blanks and line breaks between the characters are skipped.
std::optional<std::string> Decode(std::string_view text);

}  // namespace Base64
