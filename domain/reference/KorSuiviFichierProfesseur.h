#pragma once
// The teacher-file follow-up table (".BAP", table code 92, family 0x5D, counter word 93): one
// record per generation of a teacher's offline file (teacher, generation number, sent by
// e-mail) with two blocks of figures (four counts, a date, a user name); a generation fills the
// second block, clients fill either.
//
// Invariants: a teacher, a generation number and a second-block date are unique together
// (key 2). Archiving or deleting a teacher deletes its records (the teacher's hook). The list
// deletion answers the records it could not delete. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TBlocSuiviFichierProfesseur {
  uint32_t Comptes[4];
  double Date;
  TTexteCourt<30> Utilisateur;
  uint8_t Libre;
};
struct TArticleSuiviFichierProfesseur {
  int32_t Position;
  uint32_t Ident;
  uint32_t Professeur;  // ".PRO"
  uint32_t Numero;      // generation number
  uint8_t EnvoyeParEMail;
  uint8_t Libre[7];
  TBlocSuiviFichierProfesseur Blocs[2];
};
#pragma pack(pop)
static_assert(sizeof(TBlocSuiviFichierProfesseur) == 56 && sizeof(TArticleSuiviFichierProfesseur) == 136 &&
              offsetof(TArticleSuiviFichierProfesseur, Blocs) == 24);

struct TCrochetsSuiviFichierProfesseur {
  // The four counts of a generation (assignments, grades, appreciations, orientation records).
  TCrochetUnique<void(uint32_t professeur, uint32_t (&comptes)[4])> Comptes{"TCrochetsSuiviFichierProfesseur::Comptes"};
  // The user name recorded with a generation: the login of the user connected to the server
  // application (absent, none).
  TCrochetUnique<std::string()> NomUtilisateur{"TCrochetsSuiviFichierProfesseur::NomUtilisateur"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsSuiviFichierProfesseur, CrochetsSuiviFichierProfesseur)

void InitialiserSuiviFichierProfesseur();
#define ALIAS_SUIVI_FICHIER_PROFESSEUR(X, t)                                   \
  X(t, Table, TableSuiviFichierProfesseur, InitialiserSuiviFichierProfesseur)  \
  X(t, Courant, SuiviFichierProfesseurCourant, TArticleSuiviFichierProfesseur)  \
  X(t, ModifierArticle, ModifierSuiviFichierProfesseurCourant, TArticleSuiviFichierProfesseur)  /* 0x805D0200 */
KORVALE_DECLARER_ALIAS(ALIAS_SUIVI_FICHIER_PROFESSEUR)

// 0x805D0100: block `bloc` (0 or 1) takes the counts, the date and the user name.
bool CreerSuiviFichierProfesseur(uint32_t professeur, uint32_t numero, uint8_t envoye, int32_t bloc,
                                 const uint32_t (&comptes)[4], double date, std::string_view utilisateur);
bool SupprimerSuiviFichierProfesseurDeReference(uint32_t numero);
// 0x805D0301: the list goes back with the records that could not be deleted.
void SupprimerListeSuivisFichierProfesseur(TListeNumeros& liste);
// The current teacher's records, by generation number then second-block date.
bool ParcourirSuivisFichierProfesseurCourant(const std::function<bool()>& traitement);
void EnregistrerGenerationFichierProfesseur(uint32_t professeur, uint32_t numero, uint8_t envoye, double date);

}  // namespace korvale
