#pragma once
// The run-time library's own exceptions: conversion errors, list and string-list errors, invalid
// casts (and the file-open error of the streams). They belong to the root exception family
// (foundation/objects/Exception.h), so they carry their Delphi class name and are caught
// with it; where the design says "the run time's conversion error", throw EConvertError.
#include "foundation/objects/Exception.h"

namespace korvale {

// A text that is not a number, a date that does not exist.
KORVALE_EXCEPTION(EConvertError, Exception);
// A sorted list that refuses duplicates was given one.
KORVALE_EXCEPTION(EStringListError, Exception);
// A list was given an index, a capacity or a count outside its bounds.
KORVALE_EXCEPTION(EListError, Exception);
// An object is not of the class a conversion expects.
KORVALE_EXCEPTION(EInvalidCast, Exception);
// EFOpenError (a file that cannot be opened) is one of the stream errors of Exception.h.

}  // namespace korvale
