#pragma once
// The ident counters screen's values and the counters notification after each request.
//
// Screen ("Information compteurs"): one row per entity 0 to 110 (`ENTITES_COMPTEURS`): its name,
// its word of the current base's ident counters record, the highest ident of its table (the last
// record in key 1 order, read with every table position of the base saved and restored) and the
// table's number of records. A row is red when the counter and the ident are both numbers and the
// counter is lower than the ident: a new record would then receive an ident already used.
// Entities 22 and 101 (and any value above 110) show "NC" everywhere and are never red; an entity
// whose table is not in the base (or is application-wide) shows "NC" for the ident and the count;
// an empty table shows 0. The window draws these rows later; the print action is the printing
// engine's.
//
// Notification: `EnvoyerCompteursApresRequete` is the server's end-of-request hook (the send API
// calls it before every answer). Outside the exclusive mode it writes the current base's
// parameters when they were marked modified (the mark is cleared once the write did not fail),
// and, when the request changed the base (a modification was opened since the previous hook, or
// the parameters were marked modified), sends the current base's counters record to the client
// whose request it is (0x800B0000, `EnvoyerCompteurs`); then it flushes the files written since
// the last flush (or leaves them to the server's transport, which flushes them before the
// answer leaves). A request that changed nothing sends nothing. Without a counters record (the
// domain did not install its record) nothing is sent.
//
// Main thread only, like the base.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "netbase/domain/CompteursBase.h"

namespace korvale {

class TNetBase;

struct TEntiteCompteur {
  const char* Nom;        // nullptr: no entity ("NC")
  int16_t Mot;            // word of the counters record; -1: none
  const char* Extension;  // file code of the table counted; nullptr: none in the base
};

constexpr int32_t NOMBRE_ENTITES_COMPTEURS = 111;
extern const std::array<TEntiteCompteur, NOMBRE_ENTITES_COMPTEURS> ENTITES_COMPTEURS;

struct TLigneCompteur {
  std::string Libelle, Compteur, Ident, Nombre;
  bool Rouge = false;
};

// The row of `entite` for `base` (none: "NC" for its table) and `compteurs` (none: "NC").
TLigneCompteur DonnerLigneCompteur(int32_t entite, TNetBase* base, const TCompteursBase* compteurs);
// The 111 rows for the current base and its counters record (either may be missing).
std::vector<TLigneCompteur> DonnerLignesCompteurs();
// The counters record of the current base (in its parameters record, which the domain's hook
// gives); none when unknown.
TCompteursBase* DonnerCompteursBaseCourante();

// The session and base values of the screen's bottom panels, as literal + value.
struct TEtatCompteurs {
  int32_t NombreVerrouillages = 0;
  uint16_t IdentificateurBase = 0;
  bool ModeSuperviseur = false;
  std::string CodeUtilisateurConnecte;
  bool ModeModification = false, ModifMotDePassePossible = false, EnService = false;
  int32_t IndiceBase = 0, NumeroFichierPrincipal = 0;
  int32_t AutorisationUtilisateur = -1;
  int32_t IdentProfesseur = 0, NumeroProfesseur = 0;
  bool ModeImportFichiers = false;
};
std::vector<std::string> DonnerLibellesEtatCompteurs(const TEtatCompteurs& etat);

// The end-of-request hook's work; `modeExclusif`: the server runs in exclusive mode.
// `viderFichiers` false: the files written are left for `ViderFichiersEnAttente`, which the
// server's transport calls before it writes the request's answer (one flush for every request
// of a turn of the loop).
void EnvoyerCompteursApresRequete(bool modeExclusif, bool viderFichiers = true);
// Flushes to disk the files of the current base written since the last flush.
void ViderFichiersEnAttente();

}  // namespace korvale
