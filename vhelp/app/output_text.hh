// The text that copying and printing write: a topic's lines, with code page 437
// bytes turned into UTF-8 when the locale is UTF-8 (as the screen shows them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vhelp {

// The lines as one text, each ended by a line feed.
std::string output_text(const std::vector<std::string>& lines, bool utf8);

// Appends the text to the copy file, creating it when missing. existed tells
// whether the file was there before. False on any failure.
bool append_to_copy_file(const std::string& path, std::string_view text, bool& existed);

}  // namespace vhelp
