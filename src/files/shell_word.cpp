/*
 * Quotes a word by trying three forms in order: bare, then Escaped when a control character is
 * present, then single quotes.
 */
#include "files/shell_word.h"

#include <algorithm>

namespace velmot {

namespace {

// The word in the $'…' quotes of the shells (bash, zsh, ksh, POSIX.1-2024).
std::string Escaped(std::string_view word) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "$'";
    for (char c : word) {
        // Unsigned, since bytes of UTF-8 letters may be negative as char and would pass for
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '\'') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            // Two digits even for small values, so byte 0x01 before "2" gives \x012 and the 2
            // stays separate.
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

}  // namespace

std::string ShellWord(std::string_view word) {
    // An empty word ends as '', since bare it would vanish from the command.
    if (!word.empty() &&
        word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                               "0123456789._/=:+,-@%") == std::string_view::npos)
        return std::string(word);
    const auto control = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    };
    if (std::find_if(word.begin(), word.end(), control) != word.end()) return Escaped(word);
    std::string quoted = "'";
    // A quote closes, is escaped and reopens: it's becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace velmot
