#pragma once
// The subject-family table (".MTM", table code 16, family 0x15, counter word 13): the headings
// the school's subjects are gathered under for the brevet, the report cards and the results
// ("FRANCAIS", "LV1" ...). Every new base holds the 28 standard families (user flag 0, never
// deleted); users add others (user flag 1).
//
// Invariants:
//   1. Codes are unique without case (key 2).
//   2. The display rank (0xFFFFFFFF: none) and the display flag live in memory and mono-files
//      only; they change without notice. Ranked families come first in key 3.
//   3. A family in use (a subject of the family, or history records) is protected from the
//      deletion with confirmation; a deleted family's subjects are left without family.
// Links to tables built elsewhere (levels' families, history, services) go through
// `CrochetsMetaMatiere()`.
//
// Routines work on the current record of the current base's table; by-ident and by-record
// forms keep the position. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleMetaMatiere {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<30> Code;
  TTexteCourt<50> Libelle;
  uint8_t Utilisateur;  // 0 standard, 1 added
  uint8_t Libre1;
  uint32_t Couleur;    // 0x00BBGGRR
  uint32_t Rang;       // memory and mono-file; 0xFFFFFFFF: none
  uint8_t Affichage;   // memory and mono-file
  uint8_t Libre2[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleMetaMatiere) == 104 && offsetof(TArticleMetaMatiere, Libelle) == 39 &&
              offsetof(TArticleMetaMatiere, Couleur) == 92 && offsetof(TArticleMetaMatiere, Affichage) == 100);

inline constexpr uint32_t RANG_META_MATIERE_AUCUN = 0xFFFFFFFFu;
inline constexpr uint32_t COULEUR_META_MATIERE_PAR_DEFAUT = 0x0000FFFFu;  // yellow

// The standard subjects: the 28 families of a new base and the 28 reference subjects, in this
// order (code; label of the family, long label of the reference subject).
struct TMatiereStandard {
  const char* Code;
  const char* Libelle;
};
extern const TMatiereStandard MATIERES_STANDARD[28];
// The standard label of a code, null when the code is not standard.
const char* DonnerLibelleMatiereStandard(std::string_view code);

struct TCrochetsMetaMatiere {
  // Level-family relation: a new family is linked to the blank level; a deleted family's
  // relations go.
  TCrochetsDomaine<void(uint32_t famille)> FamilleCreee, FamilleSupprimee;
  // History records, or brevet appreciations, refer to the family: it is in use.
  TCrochetUnique<bool(uint32_t famille)> DansHistorique, DansAppreciationsBrevet;
  // The subjects of the class's services given by the teacher (record numbers).
  TCrochetUnique<std::vector<uint32_t>(uint32_t professeur, uint32_t classe)> MatieresDuProfesseurDansClasse{"TCrochetsMetaMatiere::MatieresDuProfesseurDansClasse"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsMetaMatiere, CrochetsMetaMatiere)

void InitialiserMetaMatiere();
void InitialiserArticleMetaMatiere(TArticleMetaMatiere& article);

// ---- Changes (current family) ----
// 0x80150100: code cut to 30, label to 50; the new family current. False for a code in use.
bool CreerMetaMatiere(std::string_view code, std::string_view libelle, uint8_t utilisateur);
// The current subject family's code and colour, as requests 0x0201 and 0x0202.
#define ALIAS_META_MATIERE(X, t)                                                                                      \
  X(t, Table, TableMetaMatiere, InitialiserMetaMatiere)                                                               \
  X(t, Courant, MetaMatiereCourante, TArticleMetaMatiere)                                                             \
  X(t, CreerParDefaut, CreerMetaMatieresParDefaut)                           /* 0x80150000 */                         \
  X(t, ModifierArticle, ModifierArticleMetaMatiere, TArticleMetaMatiere)     /* 0x80150200 */                         \
  X(t, SurIdent, SupprimerMetaMatiereDeNumero, SupprimerMetaMatiere)                                                  \
  X(t, SurReference, SupprimerMetaMatiereDeReference, SupprimerMetaMatiere)                                           \
  X(t, SupprimerTous, SupprimerToutesMetaMatieres, SupprimerMetaMatiere)     /* 0x80150301: standard families stay */ \
  X(t, RechercherParIdent, RechercherMetaMatiere)                                                                     \
  X(t, Nombre, DonnerNombreArticlesMetaMatiere)                                                                       \
  X(t, Texte, DonnerCodeMetaMatiere, Code)                                                                            \
  X(t, Valeur, DonnerCouleurMetaMatiere, Couleur, uint32_t)                                                           \
  X(t, Parcourir, ParcourirMetaMatieres)                                                                              \
  X(t, Modifier, ModifierCodeMetaMatiere, Code, std::string_view)                                                     \
  X(t, Modifier, ModifierCouleurMetaMatiere, Couleur, uint32_t)                                                       \
  X(t, Existe, EstMetaMatiere)                                                                                         \
  X(t, SupprimerListe, SupprimerMetaMatieres, SupprimerMetaMatiere)          /* 0x80150302 */                          \
  X(t, RechercherParTexte, PositionnerMetaMatiereSurCode, 2, Code)                                                     \
  X(t, CourantExiste, MetaMatiereCouranteExiste)                                                                       \
  X(t, SurReferenceRepond, EstMetaMatiereProtegeeDeReference, EstMetaMatiereProtegee)
KORVALE_DECLARER_ALIAS(ALIAS_META_MATIERE)
void ModifierCouleurMetaMatieres(TListeNumeros& liste, uint32_t couleur);  // 0x80150203
bool AffecterRangMetaMatiere(uint32_t rang);         // memory only
bool AffecterAffichageMetaMatiere(uint8_t valeur);   // memory only
bool SupprimerMetaMatiere();  // 0x80150300; nothing for a standard family; always false
void SupprimerMetaMatieresNonUtilisees();
// Asks through the message box and deletes the deletable families on Yes; the list then holds
// what the deletion left in it. False when nothing was asked or the answer was No.
bool SupprimerMetaMatieresAvecConfirmation(TListeNumeros& liste);

// ---- Display ranks (memory only) ----
// No family ranked: ranks 1..n in code order; otherwise the unranked ones follow the ranked.
void RenumeroterMetaMatieres();
// Every family ranked above `rang` moves up one (nothing for 0xFFFFFFFF).
void DecalerRangsMetaMatieres(uint32_t rang);
// The ranks begin at 0 or repeat one.
bool RangsMetaMatieresIncoherents();

// ---- Accessors ----
uint32_t DonnerReferenceMetaMatiereDeCode(std::string_view code);  // 0 when none; position kept
bool EstMetaMatiereStandardCourante();
bool EstMetaMatiereUtilisee();
bool EstMetaMatiereProtegee();
// The label; with `avecCode`, "OPTION FACULTATIVE" is followed by a space and the code.
std::string DonnerLibelleMetaMatiere(bool avecCode);
#define ALIAS_META_MATIERE_DE_REFERENCE(X, t) \
  X(t, ValeurSurReference, DonnerLibelleMetaMatiereDeReference, std::string, DonnerLibelleMetaMatiere, bool)
KORVALE_DECLARER_ALIAS(ALIAS_META_MATIERE_DE_REFERENCE)
// Key 3 from the first family ranked at least `de`, while its rank is at most `a`.
bool ParcourirMetaMatieresDeRang(uint32_t de, uint32_t a, const std::function<bool()>& traitement);
bool ParcourirMetaMatieresDuProfesseurDansClasse(uint32_t professeur, uint32_t classe,
                                                 const std::function<bool()>& traitement);
bool EstMetaMatiereEnseigneeParProfesseurDansClasse(uint32_t professeur, uint32_t classe);

// After a load: ranks made coherent again in a converted base; the families that became
// standard after the base's version take their standard label.
void VerifierMetaMatieresApresChargement();
void MettreAJourMetaMatieresStandard(const TypeVersion& version);

}  // namespace korvale
