/*
 * Describes the table of teacher-file generations to the generic table layer, with its fields,
 * file layout, keys and received orders, and implements its creation, deletion and walk.
 * Registration comes first, since the description carries the orders that lead back into these
 * functions. A creation, whether received from a client or recorded after a local generation, goes
 * through the same function, which checks the block and the teacher before it stores anything. The
 * walk relies on the order of key 2.
 */
#include "domain/reference/KorSuiviFichierProfesseur.h"

#include <cstring>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/domain/OrdreDBReseau.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "netbase/domain/NettoyageBase.h"

namespace korvale {

#define CHAMPS_SUIVI_FICHIER_PROFESSEUR(X)                                                          \
  X(Ident, champ::Valeur)                                                                           \
  X(Professeur, champ::Reference(".PRO").Cascade()) X(Numero, champ::Valeur) X(EnvoyeParEMail, champ::Valeur) \
      X(Blocs, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampSuiviFichierProfesseur, TArticleSuiviFichierProfesseur, CHAMPS_SUIVI_FICHIER_PROFESSEUR)
#undef CHAMPS_SUIVI_FICHIER_PROFESSEUR

namespace {
namespace CSF = ChampSuiviFichierProfesseur;
using TArticleSuivi = TArticleSuiviFichierProfesseur;

// The file record leaves out Position and keeps 3 filler bytes where memory has 7: 4 + 4 + 4 + 1 +
// 3 + 2 * 56 = 128, the Taille declared below, against 136 in memory.
inline constexpr TPlaceFichier PLACES_SUIVI_FICHIER_PROFESSEUR[] = {
    {CSF::Ident}, {CSF::Professeur}, {CSF::Numero}, {CSF::EnvoyeParEMail}, Bourrage(3), {CSF::Blocs}};
inline constexpr TDispositionFichier DISPOSITIONS_SUIVI_FICHIER_PROFESSEUR[] = {
    {.Taille = 128, .Places = PLACES_SUIVI_FICHIER_PROFESSEUR}};
// Offset of the first block's date: 24 + 16 = 40. Adding the 56 bytes of a block gives 96, the
// second block's date.
constexpr uint16_t DATE_BLOC_SUIVI = offsetof(TArticleSuivi, Blocs) + offsetof(TBlocSuiviFichierProfesseur, Date);
// These entries are numbered from 2, which is why the position key, second here, is given as
// ClePosition 3. The first orders by teacher, number and second-block date; the last lists a
// teacher's records from the latest first-block date to the oldest.
inline constexpr TCleTable CLES_SUIVI_FICHIER_PROFESSEUR[] = {
    {true,
     {KORVALE_SEGMENT(TArticleSuivi, Professeur, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleSuivi, Numero, ComparerCardinaux),
      TSegmentCle{static_cast<uint16_t>(DATE_BLOC_SUIVI + sizeof(TBlocSuiviFichierProfesseur)), 8, ComparerReels}}},
    {false, {KORVALE_SEGMENT(TArticleSuivi, Position, ComparerEntiers)}},
    {false,
     {KORVALE_SEGMENT(TArticleSuivi, Professeur, ComparerCardinaux),
      TSegmentCle{DATE_BLOC_SUIVI, 8, ComparerReelsDecroissant}}}};

// Creation: teacher ident, number, sent by e-mail, blocks, 2 bytes, the four counts, 4 bytes, the
// date, the user's name (a ShortString of 30) and one byte. A teacher that names no record is
// refused.
inline constexpr TChampRequete LU_CREATION_SUIVI[] = {
    lu::Reference(".PRO"), lu::Entier, lu::Octet,       lu::Octet, lu::Bourrage(2), lu::Entier,    lu::Entier,
    lu::Entier,            lu::Entier, lu::Bourrage(4), lu::Reel,  lu::Texte(30),   lu::Bourrage(1)};
// Indexes count the filler entries of LU_CREATION_SUIVI too: 4 and 9 are fillers, so the counts
// are 5 to 8, the date 10 and the name 11. Adding or removing an entry there shifts the indexes
// used here.
bool CreerSuiviRecu(TContexteRequete& r) {
  const uint32_t professeur = r.Reference(0);
  if (professeur == 0) return false;
  uint32_t comptes[4] = {r.U32(5), r.U32(6), r.U32(7), r.U32(8)};
  return CreerSuiviFichierProfesseur(professeur, r.U32(1), r.U8(2), r.U8(3), comptes, r.Reel(10), r.Texte(11));
}
inline constexpr TRequeteTable REQUETES_SUIVI_FICHIER_PROFESSEUR[] = {
    {0x0100, LU_CREATION_SUIVI, CreerSuiviRecu},
    {0x0301, {}, [](TContexteRequete& r) { return SupprimerListeSuivisFichierProfesseur(r.Liste()), true; },
     TFormeRequete::Liste},
};

}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_SUIVI_FICHIER_PROFESSEUR = {
    .Extension = ".BAP",
    .Code = 92,
    .Compteur = 93,
    .Famille = 0x5D,
    .TailleMemoire = sizeof(TArticleSuiviFichierProfesseur),
    .Champs = CSF::CHAMPS,
    .Dispositions = DISPOSITIONS_SUIVI_FICHIER_PROFESSEUR,
    .Cles = CLES_SUIVI_FICHIER_PROFESSEUR,
    .ClePosition = 3,  // not the last key
    .Requetes = REQUETES_SUIVI_FICHIER_PROFESSEUR};
static_assert(EstDescriptionValide(DESCRIPTION_SUIVI_FICHIER_PROFESSEUR));


// The cleaning step is registered with the table, so a base prepared for a new year also empties
// this one.
void InitialiserSuiviFichierProfesseur() {
  EnregistrerTableDomaine(DESCRIPTION_SUIVI_FICHIER_PROFESSEUR);
  // A new school year starts with no teacher file sent.
  EnregistrerEtapeNettoyage("KorNettoyageBasesProfesseurs", "KorSuiviFichierProfesseur", [] {
    TableSuiviFichierProfesseur().Parcourir([] { return TableSuiviFichierProfesseur().Supprimer(); });
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_SUIVI_FICHIER_PROFESSEUR, TableSuiviFichierProfesseur,
                      DESCRIPTION_SUIVI_FICHIER_PROFESSEUR, CSF)

bool CreerSuiviFichierProfesseur(uint32_t professeur, uint32_t numero, uint8_t envoye, int32_t bloc,
                                 const uint32_t (&comptes)[4], double date, std::string_view utilisateur) {
  TTableDomaine& t = TableSuiviFichierProfesseur();
  // The block number indexes a two-element array below, so it is checked before any write. A
  // refusal still answers the creation order, with four zero bytes.
  if (bloc < 0 || bloc > 1 || !TableProfesseur().Existe(professeur)) {
    uint8_t zero[4] = {};
    EnvoyerReponseRequete(t.CodeRequete(OP_CREER), 0, 4, zero, false);
    return false;
  }
  // The zeroed record leaves the other block empty. With block 0 filled, the second-block date
  // stays 0, so key 2 accepts one such record per teacher and number.
  TArticleSuivi a{};
  a.Professeur = professeur;
  a.Numero = numero;
  a.EnvoyeParEMail = envoye;
  // comptes is a reference to an array, so sizeof gives the full 16 bytes and not the size of a
  // pointer.
  std::memcpy(a.Blocs[bloc].Comptes, comptes, sizeof(comptes));
  a.Blocs[bloc].Date = date;
  a.Blocs[bloc].Utilisateur.Ecrire(utilisateur);
  return t.Creer(reinterpret_cast<const uint8_t*>(&a));
}

bool SupprimerSuiviFichierProfesseurDeReference(uint32_t numero) {
  return TableSuiviFichierProfesseur().SurReference(numero,
                                                    [] { return TableSuiviFichierProfesseur().Supprimer(), true; });
}

void SupprimerListeSuivisFichierProfesseur(TListeNumeros& liste) {
  TTableDomaine& t = TableSuiviFichierProfesseur();
  // Unlike the other tables' list deletions, the answer names the records not deleted.
  t.TraiterNumerosSousCode(liste, t.CodeRequete(OP_SUPPRIMER_LISTE),
                           [](uint32_t numero) { return !SupprimerSuiviFichierProfesseurDeReference(numero); });
}

bool ParcourirSuivisFichierProfesseurCourant(const std::function<bool()>& traitement) {
  if (!ProfesseurCourantExiste()) return false;
  // Read before the walk, so the filter stays on this teacher even if the processing moves the
  // teacher table.
  const uint32_t professeur = TableProfesseur().NumeroCourant();
  bool resultat = false;
  // Key 2 sorts by teacher first. With teacher 7 current, records of teachers 3 and 5 are skipped,
  // those of 7 are processed, and the first record of 9 ends the walk. A true from the processing
  // also ends it and becomes the result; with no record the result is false.
  TableSuiviFichierProfesseur().Parcourir(
      [&] {
        const uint32_t p = SuiviFichierProfesseurCourant().Professeur;
        if (p < professeur) return false;
        if (p > professeur) return true;
        return resultat = traitement();
      },
      2);
  return resultat;
}

// Fills the second block (index 1). Without the hooks the counts stay at 0 and the name is empty.
// The temporary name lives until the creation call returns, which is as long as the view on it is
// needed.
void EnregistrerGenerationFichierProfesseur(uint32_t professeur, uint32_t numero, uint8_t envoye, double date) {
  const TCrochetsSuiviFichierProfesseur& c = CrochetsSuiviFichierProfesseur();
  uint32_t comptes[4] = {};
  if (c.Comptes) c.Comptes(professeur, comptes);
  CreerSuiviFichierProfesseur(professeur, numero, envoye, 1, comptes, date, c.NomUtilisateur ? c.NomUtilisateur() : "");
}

}  // namespace korvale
