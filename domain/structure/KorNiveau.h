#pragma once
// The level table (".NIV", table code 3, family 0x0E, counter word 1): the class levels, the
// blank level and the seven standard ones ("6EME" to "TERMINALE", user flag 0) made with every
// new base, and the levels users add (user flag 1).
//
// Invariants: names are unique without case (key 2); standard levels are never deleted, and a
// level in use (a class or history records refer to it) is protected from the deletion with
// confirmation. Deleting a level takes it off its classes and drops its links (hooks of
// `CrochetsNiveau()` for the tables built elsewhere).
//
// Routines work on the current record of the current base's table; by-ident and by-record forms
// keep the position. Main thread only.
#include <cstdint>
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
struct TArticleNiveau {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<10> Nom;
  uint8_t Utilisateur;  // 0 standard, 1 added
  TTexteCourt<255> Texte;
  uint8_t Option;
  uint8_t Libre[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleNiveau) == 280 && offsetof(TArticleNiveau, Texte) == 20 &&
              offsetof(TArticleNiveau, Option) == 276);

inline constexpr uint16_t TAILLE_FICHIER_NIVEAU = 276;
// The standard names, numbered 0 (the blank level) to 7.
inline constexpr const char* NOMS_NIVEAUX_STANDARD[8] = {"",     "6EME", "5EME", "4EME",
                                                         "3EME", "2NDE", "1ERE", "TERMINALE"};

struct TCrochetsNiveau {
  // The orientation wishes of the students of a class over the school year.
  TCrochetsDomaine<void(uint32_t classe)> SupprimerVoeuxElevesClasse{"TCrochetsNiveau::SupprimerVoeuxElevesClasse"};
  // History records refer to the level.
  TCrochetUnique<bool(uint32_t niveau)> NiveauDansHistorique{"TCrochetsNiveau::NiveauDansHistorique"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsNiveau, CrochetsNiveau)

void InitialiserNiveau();

bool CreerNiveau(std::string_view nom, uint8_t utilisateur);  // 0x800E0100; the new level current
// The field setters of the current level, as requests 0x800E0201 (name), 0203 (text), 0204 (option).
#define ALIAS_NIVEAU(X, t)                                                          \
  X(t, Table, TableNiveau, InitialiserNiveau)                                       \
  X(t, Courant, NiveauCourant, TArticleNiveau)                                      \
  X(t, CreerParDefaut, CreerNiveauxParDefaut)                      /* 0x800E0000 */ \
  X(t, ModifierArticle, ModifierArticleNiveau, TArticleNiveau)     /* 0x800E0200 */ \
  X(t, SurIdent, SupprimerNiveauDeNumero, SupprimerNiveau)                          \
  X(t, SurReference, SupprimerNiveauDeReference, SupprimerNiveau)                   \
  X(t, RechercherParIdent, RechercherNiveau)                                        \
  X(t, Nombre, DonnerNombreNiveaux)                                                 \
  X(t, Parcourir, ParcourirNiveaux)                                                 \
  X(t, Modifier, ModifierNomNiveau, Nom, std::string_view)                          \
  X(t, Modifier, ModifierTexteNiveau, Texte, std::string_view)                      \
  X(t, Modifier, ModifierOptionNiveau, Option, uint8_t)                              \
  X(t, RechercherParTexte, PositionnerNiveauSurNom, 2, Nom)                          \
  X(t, SurReferenceRepond, EstNiveauProtegeDeReference, EstNiveauProtege)
KORVALE_DECLARER_ALIAS(ALIAS_NIVEAU)
bool SupprimerNiveau();                                       // 0x800E0300; refused for a standard level
void SupprimerNiveaux(TListeNumeros& liste);  // 0x800E0302
void SupprimerTousNiveaux();                  // 0x800E0301: standard levels stay
void SupprimerNiveauxNonUtilises();
// Asks through the message box (protected levels named first) and deletes the others on Yes;
// the list then holds the protected levels. False when nothing was asked or the answer was No.
bool SupprimerNiveauxAvecConfirmation(TListeNumeros& liste);

// ---- Accessors ----
bool PositionnerNiveauSixieme();
bool PositionnerNiveauQuatrieme();
bool PositionnerNiveauTroisieme();
bool PositionnerNiveauSeconde();
bool PositionnerNiveauTerminale();
uint32_t DonnerReferenceNiveauQuatriemeOuTroisieme(int32_t choix);  // 0 "4EME", 1 "3EME"
bool EstNiveauTroisieme(uint32_t niveau);
uint32_t DonnerNumeroNiveauDeNom(std::string_view nom);  // ident, 0 when none
uint32_t DonnerReferenceNiveauDeNom(std::string_view nom);
uint8_t EstNiveauUtilisateur(uint32_t niveau);
bool EstNiveauStandardCourant();
bool EstNiveauUtilise();
bool EstNiveauProtege();
#define ALIAS_NIVEAU_COMPTES(X, t)                                                         \
  X(t, Compter, DonnerNombreNiveauxUtilises, uint32_t, ParcourirNiveaux, EstNiveauUtilise)
KORVALE_DECLARER_ALIAS(ALIAS_NIVEAU_COMPTES)
// The current level's name; with `avecRang`, " (n)" after a standard name n (exact comparison).
std::string DonnerNomNiveau(bool avecRang);
#define ALIAS_NIVEAU_DE_REFERENCE(X, t) X(t, ValeurSurReference, DonnerNomNiveauDeReference, std::string, DonnerNomNiveau, bool)
KORVALE_DECLARER_ALIAS(ALIAS_NIVEAU_DE_REFERENCE)
// "6", "5", "4", "3", "2", "1", "T": the standard level's translated name; anything else as is.
std::string DonnerNomNiveauDeCaractere(std::string_view caractere);

class TNiveau {
 public:
  TNiveau() = delete;
  static bool CopierArticle(uint32_t niveau, TArticleNiveau& article);
  static bool EstNiveauStandard(uint32_t niveau, int32_t numero);
  static bool EstTroisieme(uint32_t niveau) { return EstNiveauStandard(niveau, 4); }
  static bool EstSeconde(uint32_t niveau) { return EstNiveauStandard(niveau, 5); }
  static bool EstPremiere(uint32_t niveau) { return EstNiveauStandard(niveau, 6); }
  static bool EstTerminale(uint32_t niveau) { return EstNiveauStandard(niveau, 7); }
};

}  // namespace korvale
