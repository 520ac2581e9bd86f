#pragma once
// The messaging tables, started after the domain (whose records name them and whose
// deletions clear them): the letter types with their documents' service and the mail-merge
// state, the SMS types, the sent SMS.

namespace korvale {

void InitialiserMessagerie();

}  // namespace korvale
