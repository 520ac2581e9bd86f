/*
 * Keeps a bounded history of received orders in a deque and turns each entry into the texts of a
 * six-column list. Recording an order ends with the refresh hook, whose owner can then read the
 * rows back by rank.
 */
#include "network/transport/VclProtocole.h"

namespace korvale {

namespace {
constexpr size_t LongueurMaximaleNom = 50;
constexpr const char* Titres[TTraceProtocole::NombreColonnes] = {"Heure", "Ordre", "Sens", "Proto.", "IP", "Processus"};
constexpr int Largeurs[TTraceProtocole::NombreColonnes] = {50, 220, 50, 70, 100, 100};
}  // namespace

void TTraceProtocole::TracerOrdreRecu(std::optional<std::string_view> nomDeclare, std::string_view adresseIp,
                                      uint32_t numeroConnexion, uint8_t sens, uint32_t code) {
  // An absent name changes nothing and does not call the hook. Room is made before the entry is
  // added, so the count never passes the capacity: at 2000 entries, one is dropped and rank 0
  // becomes the next oldest.
  if (!nomDeclare) return;
  while (entrees_.size() >= Capacite) entrees_.pop_front();
  TEntreeTraceProtocole entree;
  entree.heure = murale_.Maintenant();
  entree.code = code;
  entree.nom.assign(nomDeclare->substr(0, LongueurMaximaleNom));
  entree.adresseIp.assign(adresseIp);
  entree.numeroConnexion = numeroConnexion;
  entree.sens = sens;
  entrees_.push_back(std::move(entree));
  if (surActualiser_) surActualiser_();
}

// Ranks shift once the trace is full, so a rank should not be kept across new entries.
std::string TTraceProtocole::TexteCellule(size_t rang, int colonne) const {
  const TEntreeTraceProtocole* e = DonnerEntree(rang);
  if (!e) return {};
  switch (colonne) {
    case 0: return TexteHeureLongue(e->heure);
    case 1: return e->nom + " (" + std::to_string(e->code) + ")";
    case 2: return e->sens == SensEntrant ? "<--" : "-->";
    case 3: return "???";
    case 4: return e->adresseIp;
    case 5: return std::to_string(e->numeroConnexion);
    default: return {};
  }
}

const char* TTraceProtocole::TitreColonne(int colonne) {
  return colonne >= 0 && colonne < NombreColonnes ? Titres[colonne] : "";
}

int TTraceProtocole::LargeurColonne(int colonne) {
  return colonne >= 0 && colonne < NombreColonnes ? Largeurs[colonne] : 0;
}

TTraceProtocole& DonnerTraceProtocole() {
  static TTraceProtocole trace;
  return trace;
}

}  // namespace korvale
