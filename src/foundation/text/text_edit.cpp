/*
 * Implements the in-place field edits. Most functions first drop the trailing blanks, so the
 * result is the field's trimmed form, and then rewrite characters. Case work maps the ASCII
 * letters only. Quote removal goes through without_enclosing and copies its view back.
 * quote_spaces and remove_0 also write their input and output to the console.
 */
#include "foundation/text/text_edit.h"

#include "foundation/text/fixed_text.h"
#include "platform/console.h"

#include <algorithm>

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Drops the trailing blanks in place.
void drop_trailing_blanks(std::string& text) { text.erase(trimmed_length(text)); }

void remove_enclosing(std::string& buff, char quote) { buff.assign(without_enclosing(buff, quote)); }

}  // namespace

void majusc(std::string& strng) {
    drop_trailing_blanks(strng);
    std::transform(strng.begin(), strng.end(), strng.begin(), upper_letter);
}

void minusc(std::string& strng) {
    drop_trailing_blanks(strng);
    std::transform(strng.begin(), strng.end(), strng.begin(), lower);
}

bool case_blind_compare(std::string_view s1, std::string_view s2) {
    // Lengths are compared first: "ab  " and "AB" match, while "ab" and "abc" fail before any
    // character is compared.
    const std::size_t length = trimmed_length(s1);
    if (length != trimmed_length(s2)) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (upper_letter(s1[i]) != upper_letter(s2[i])) {
            return false;
        }
    }
    return true;
}

void remove_quotes(std::string& buff) { remove_enclosing(buff, '"'); }

void remove_simple_quotes(std::string& buff) { remove_enclosing(buff, '\''); }

void quote_spaces(std::string& strng, std::size_t capacity) {
    strng = fit_field(strng, capacity);
    console_line("quote_spaces in : [" + strng + "]");
    // fit_field has already dropped the trailing blanks, so only a blank inside the text or before
    // it leads to quoting.
    if (strng.find(' ') != std::string::npos) {
        strng = fit_field("\"" + strng + "\"", capacity);
    }
    console_line("quote_spaces out: [" + strng + "]");
}

std::string without_spaces_and_tabs(std::string_view text) {
    constexpr std::string_view kSpaceAndTab = " \t";
    const std::size_t first = text.find_first_not_of(kSpaceAndTab);
    if (first == std::string_view::npos) {
        return {};
    }
    // Once a first non-blank exists, find_last_not_of finds one too: "\t a b \t" gives "a b".
    return std::string(text.substr(first, text.find_last_not_of(kSpaceAndTab) - first + 1));
}

void make_printable(std::string& str) {
    drop_trailing_blanks(str);
    std::replace(str.begin(), str.end(), '\n', '/');
}

void remove_trail_0(std::string& buff) {
    const std::size_t nul = buff.find('\0');
    // The text is cut before it is trimmed: "ab \0xy" becomes "ab " and then "ab".
    if (nul != std::string::npos) {
        buff.erase(nul);
    }
    drop_trailing_blanks(buff);
}

void remove_0(std::string& buff) {
    drop_trailing_blanks(buff);
    console_line("remove_0 in : " + std::to_string(buff.size()) + " [" + buff + "]");
    std::erase(buff, '\0');
    // Trimmed again because blanks that stood before trailing NULs become trailing: "a \0" gives
    // "a " and then "a".
    drop_trailing_blanks(buff);
    console_line("remove_0 out: " + std::to_string(buff.size()) + " [" + buff + "]");
}
