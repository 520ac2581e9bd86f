/*
 * Starts the web publication's table units in a fixed order and, through a separate pair of
 * functions, creates and frees the web-server settings with the request buffer.
 */
#include "web/DemarrageWeb.h"

#include "web/settings/KorHttpBufferRequete.h"
#include "web/settings/KorParametreRadirirHTTP.h"
#include "web/streams/EcritureSurRadirir.h"
#include "web/tables/KorAgenda.h"
#include "web/tables/KorCantine.h"
#include "web/tables/KorCategorieActualite.h"
#include "web/tables/KorInfosDiverses.h"
#include "web/tables/KorNoeudPublication.h"
#include "web/tables/KorPublicationInfosDiverses.h"

namespace korvale {

void InitialiserTablesWeb() {
  // Registering again (a domain started anew) replaces each unit's tables, rows and hooks.
  InitialiserAgenda();
  InitialiserCantine();
  InitialiserCategoriesActualite();
  InitialiserInfosDiverses();
  InitialiserPublicationsInfosDiverses();
  InitialiserNoeudsPublication();
  InitialiserEcritureSurRadirir();
}

void InitialiserReglagesWeb() {
  InitialiserParametresRadirirHTTP();
  InitialiserBufferRequetesKorVale();
}

// Undoes InitialiserReglagesWeb in reverse order: the buffer, created after the settings, is freed
// before them.
void FinaliserReglagesWeb() {
  FinaliserBufferRequetesKorVale();
  FinaliserParametresRadirirHTTP();
}

}  // namespace korvale
