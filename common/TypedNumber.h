#pragma once

// Reading a number a person typed into a field. Like the display formats, it never
// consults the C, C++ or Qt locale: "." is the decimal separator everywhere, and "," is
// taken as one too, since a coordinate never needs a thousands separator and a teacher used
// to decimal commas types "1,5".

#include <string_view>

// Why a text could not be read as a number.
enum class TypedNumberProblem {
    None,
    Empty,      // nothing but spaces
    NotANumber, // anything but an optionally signed decimal, possibly with an exponent
    NotFinite,  // "nan", "inf", "infinity" in any case, with or without a sign
    TooLarge,   // a decimal whose magnitude no double holds, such as "1e400"
};

struct TypedNumber {
    TypedNumberProblem problem = TypedNumberProblem::None;
    double value = 0.0; // the nearest double, when problem is None
};

// Accepts leading and trailing spaces, an optional sign ("+", "-" or the minus sign U+2212
// in UTF-8), digits with at most one decimal separator ("." or ","), and an optional
// exponent ("1e-1", "2.5E3"). A magnitude below the smallest double reads as 0.
TypedNumber ReadTypedNumber(std::string_view text);

// The number in a text that may repeat the words a readout shows around its value: with the
// prefix "v = " and the unit "c", the texts "v = 0.3 c", "v=0.3c", "0.3 c" and " 0.3" all
// give "0.3". Spaces in and around the prefix and the unit never matter, and their ASCII
// letters match in either case; a prefix or unit that is not there completely is left in
// the text, which then reads as no number. Texts and words are UTF-8 ("φ₁ = ", "°").
std::string_view TypedNumberPart(std::string_view text, std::string_view prefix,
                                 std::string_view unit);
