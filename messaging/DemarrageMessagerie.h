#pragma once
// The messaging tables, started after the domain (whose records name them and whose
// deletions clear them): the letter types with their documents' service and the mail-merge
// state, the SMS types, the sent SMS.

namespace korvale {

void InitialiserMessagerie();
// For a program with windows: the messaging forms' descriptions registered, and the windows
// installed where the sequences ask for them (the support window, the SMS edition dialog).
void InitialiserFichesMessagerie();

}  // namespace korvale
