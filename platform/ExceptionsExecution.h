#pragma once
// The run-time library's own exceptions: conversion errors, string-list errors and
// file-open errors. They are not part of the system's common exception family; callers
// that parse outside input catch them where the design says "the run time's conversion
// error". Thread-safety: plain values.
#include <stdexcept>
#include <string>

namespace korvale {

// A text that is not a number, a date that does not exist.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A sorted list that refuses duplicates was given one.
class EStringListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be opened.
class EFOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace korvale

namespace korvale {

// An object is not of the class a conversion expects.
class EInvalidCast : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace korvale
