#include "web/DemarrageWeb.h"

#include "web/tables/KorAgenda.h"
#include "web/tables/KorCantine.h"

namespace korvale {

void InitialiserTablesWeb() {
  // Registering again (a domain started anew) replaces each unit's tables, rows and hooks.
  InitialiserAgenda();
  InitialiserCantine();
}

}  // namespace korvale
