/*
 * Holds the current base pointer and four file entries in file-scope variables, and turns a change
 * to the base into either a modified mark on its entry or an update of the to-be-saved flag.
 */
#include "server/FicheGlobale.h"

#include <array>

#include "netbase/NetBase.h"
#include "netbase/NetXiKor.h"

namespace korvale {

namespace {
TNetBase* g_base = nullptr;
std::array<TEntreeFichierBase, 4> g_entrees;
}  // namespace

std::string TFicheGlobale::NomBaseCourante;

void TFicheGlobale::DefinirBaseCourante(TNetBase* base) { g_base = base; }
TNetBase* TFicheGlobale::DonnerBaseCourante() { return g_base; }

TEntreeFichierBase& TFicheGlobale::DonnerEntree(int32_t indice) {
  // An index outside 0 to 3 falls back to entry 0 instead of failing: 5 and -1 both give entry 0.
  return g_entrees[static_cast<size_t>(indice >= 0 && indice < 4 ? indice : 0)];
}

void TFicheGlobale::SignalerBaseModifiee() {
  if (!g_base) return;
  ISessionDeTravail& session = g_base->DonnerSession();
  session.Ouvrir();
  if (session.EstOuverte())
    DonnerEntree(g_base->DonnerIndex()).Modifiee = true;
  else
    DefinirBaseAEnregistrer(!g_base->DonnerControle().EstEnService());
}

void TFicheGlobale::FermerSessionBaseCourante() {
  if (!g_base) return;
  g_base->DonnerSession().Fermer();
  DonnerEntree(g_base->DonnerIndex()).Modifiee = false;
}

}  // namespace korvale
