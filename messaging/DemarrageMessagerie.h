#pragma once
// The messaging tables, started after the domain (whose records name them and whose
// deletions clear them): the letter types, the SMS types.

namespace korvale {

void InitialiserMessagerie();

}  // namespace korvale
