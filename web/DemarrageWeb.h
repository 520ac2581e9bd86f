#pragma once
// The web publication's tables, started after the domain (whose tables they refer to and whose
// deletions they hang their cascades on): the agenda, the canteen, the news categories,
// the news items with their answers, their publications to classes and groups, then the web
// spaces' layout tree.

namespace korvale {

void InitialiserTablesWeb();
// The web-server settings ("Client.cfg" read once) and the input buffer, created at start and
// freed at the end of the program.
void InitialiserReglagesWeb();
void FinaliserReglagesWeb();

}  // namespace korvale
