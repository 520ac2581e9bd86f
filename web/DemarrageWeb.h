#pragma once
// The web publication's tables, started after the domain (whose tables they refer to and whose
// deletions they hang their cascades on): the agenda, then the canteen.

namespace korvale {

void InitialiserTablesWeb();

}  // namespace korvale
