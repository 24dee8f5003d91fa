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
