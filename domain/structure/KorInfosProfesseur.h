#pragma once
// The teacher information table (".IFP", table code 12, family 0x11, counter word 9): for each
// teacher what its record does not hold: the coded login and password it connects with, the
// coded ENT login, three e-mail addresses, the postal address, telephones, NUMEN and a few
// flags. A teacher record holds the record number of its information record
// (`InfosProfesseur`); an information record does not point back.
//
// Invariants: no two records hold the same login (key 3, compared by the decoded texts); ENT
// logins may repeat. Coded values are short strings of their coded text in memory and their
// characters without the length byte on file and on the wire (the engine's coded fields).
//
// Every change is one change of the base with its notice, under its own request code; readers
// of a missing record give empty texts and 0. Setters work on the current record; by-ident
// forms keep the position. The login schemes read the current record of the teacher table
// (KorProfesseur), which the caller positions. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TEntreeEMailProfesseur {
  TTexteCourt<50> Adresse;
  uint8_t Usages;  // eight flags, bit 0 set by the first address given
};
struct TArticleInfosProfesseur {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<36> Identifiant;  // coded login, unique
  TTexteCourt<16> MotDePasse;   // coded password
  uint8_t MotDePassePersonnalise;
  TTexteCourt<32> Adresse1, Adresse2, Adresse3, Adresse4;
  TTexteCourt<10> CodePostal;
  TTexteCourt<30> Ville;
  uint32_t NumeroPays;
  TTexteCourt<20> TelephoneFixe;
  TTexteCourt<20> IndicatifPortable;  // with the next field, the 42-byte telephone block
  TTexteCourt<20> TelephonePortable;
  uint8_t EMailParentAutorise;
  TTexteCourt<16> Numen;
  TTexteCourt<255> DerniereConnexion;  // its first 19 characters: "dd/mm/yyyy hh:nn:ss"
  TTexteCourt<36> IdentifiantENT;      // coded ENT login
  TEntreeEMailProfesseur EMails[3];
  uint8_t AutorisationCahierDeTextesIPR;
  TTexteCourt<30> TexteLibre;
};
#pragma pack(pop)
static_assert(sizeof(TEntreeEMailProfesseur) == 52);
static_assert(sizeof(TArticleInfosProfesseur) == 803 && offsetof(TArticleInfosProfesseur, MotDePasse) == 45 &&
              offsetof(TArticleInfosProfesseur, IndicatifPortable) == 262 &&
              offsetof(TArticleInfosProfesseur, DerniereConnexion) == 322 &&
              offsetof(TArticleInfosProfesseur, EMails) == 615 && offsetof(TArticleInfosProfesseur, TexteLibre) == 772);

inline constexpr uint16_t TAILLE_FICHIER_INFOS_PROFESSEUR = 804;

// Registers the table and its requests (start-up).
void InitialiserInfosProfesseur();
#define ALIAS_INFOS_PROFESSEUR(X, t)                                                                         \
  X(t, Table, TableInfosProfesseur, InitialiserInfosProfesseur)                                              \
  X(t, Courant, InfosProfesseurCourant, TArticleInfosProfesseur)                                             \
  X(t, RechercherParIdent, RechercherInfosProfesseur)                                                        \
  X(t, DonnerIdent, DonnerNumeroInfosProfesseur)                                                             \
  X(t, Nombre, DonnerNombreInfosProfesseurs)                                                                 \
  X(t, Supprimer, SupprimerInfosProfesseur)                                          /* 0x80110300; false */ \
  X(t, SupprimerDeIdent, SupprimerInfosProfesseurDeNumero)                                                   \
  X(t, SurReference, SupprimerInfosProfesseurDeReference, SupprimerInfosProfesseur)                           \
  X(t, Creer, CreerInfosProfesseur, TArticleInfosProfesseur)                         /* 0x80110100; new record current */ \
  X(t, ModifierArticle, ModifierInfosProfesseur, TArticleInfosProfesseur)            /* 0x80110200 */
KORVALE_DECLARER_ALIAS(ALIAS_INFOS_PROFESSEUR)

void InitialiserArticleInfosProfesseur(TArticleInfosProfesseur& article);  // zeros, prefix "+33"
// A copy of the record `reference`; false (the copy blank) when none.
bool LireInfosProfesseurDeReference(uint32_t reference, TArticleInfosProfesseur& article);

// ---- Creation, rewrite, deletion ----
// A new teacher's record: a fresh ENT login, the e-mail as entry 1 (usage 1 when not empty).
bool CreerInfosProfesseurNouveauProfesseur(std::string_view email, const std::string& identifiantCode,
                                           const std::string& motDePasseCode, uint8_t personnalise);

// ---- Field setters of the current record (texts cut to capacity) ----
bool ModifierIdentifiantInfosProfesseur(const std::string& identifiantCode);                      // 0x80110201
bool ModifierMotDePasseInfosProfesseur(const std::string& motDePasseCode, uint8_t personnalise);  // 0x80110202
bool ModifierVilleInfosProfesseur(std::string_view ville);                                        // 0x80110205
bool ModifierCodePostalInfosProfesseur(std::string_view codePostal);                              // 0x80110206
bool ModifierTelephoneFixeInfosProfesseur(std::string_view telephone);                            // 0x80110207
bool ModifierTelephonePortableInfosProfesseur(std::string_view telephone);                        // 0x80110208
bool ModifierEMailParentAutoriseInfosProfesseur(uint8_t valeur);                                  // 0x80110209
// Entry `numero` 1 to 3 (any other: false, nothing written). A first address sets the usages
// to 1, an empty one clears them.
bool ModifierEMailInfosProfesseur(std::string_view email, int32_t numero);  // 0x8011020A
bool ModifierUsagesEMailInfosProfesseur(uint8_t usages, int32_t numero);    // 0x8011020B
// Bit 0 to 7 of entry `numero`: set when `valeur` is not 0 and the address is not empty.
bool ModifierUsageEMailInfosProfesseur(int32_t bit, int32_t numero, uint8_t valeur);  // 0x8011020C
bool ModifierNumenInfosProfesseur(std::string_view numen);                            // 0x8011020D
bool ModifierDerniereConnexionTexteInfosProfesseur(std::string_view texte);           // 0x8011020E
bool ModifierIdentifiantENTInfosProfesseur(const std::string& identifiantCode);       // 0x8011020F
bool ModifierAutorisationCahierDeTextesIPRInfosProfesseur(uint8_t valeur);            // 0x80110210
bool ModifierIndicatifPortableInfosProfesseur(std::string_view indicatif);            // 0x80110211
// "dd/mm/yyyy[ hh:nn:ss]" padded to 19 characters, then the stored text from its 20th.
std::string TexteDerniereConnexion(double date, std::string_view stocke);
bool ModifierDerniereConnexionInfosProfesseur(double date);
// Every record's mobile prefix (one change each).
void ModifierIndicatifPortableInfosProfesseurs(std::string_view indicatif);
// Address line 1 to 4, cut to 32 characters, through the line's order (a hook until the orders
// exist: none installed, nothing changes and the answer is false).
bool ModifierAdresseInfosProfesseur(int32_t ligne, std::string_view adresse);
TCrochetUnique<bool(uint32_t reference, int32_t ligne, const std::string& adresse)>& ModificationAdresseInfosProfesseur();

// ---- Readers of a record ----
std::string DonnerIdentifiantInfosProfesseur(const TArticleInfosProfesseur& a);        // in clear
std::string DonnerIdentifiantENTInfosProfesseur(const TArticleInfosProfesseur& a);     // in clear
std::string DonnerMotDePasseInfosProfesseur(const TArticleInfosProfesseur& a);         // in clear
std::string DonnerMotDePasseAfficheInfosProfesseur(const TArticleInfosProfesseur& a);  // "*****" when personalised
std::string DonnerEMailInfosProfesseur(const TArticleInfosProfesseur& a, int32_t numero);
std::string DonnerTelephoneFixeInfosProfesseur(const TArticleInfosProfesseur& a);
std::string DonnerTelephonePortableInfosProfesseur(const TArticleInfosProfesseur& a, bool avecIndicatif);

// ---- Logins (the teacher table's current record gives the teacher) ----
bool IdentifiantUtiliseParAutreProfesseur(const std::string& identifiantCode);
// Schemes 0 (name), 1 (initials), 2 (random); the coded login.
std::string GenererIdentifiantNomProfesseur();
std::string GenererIdentifiantInitialesProfesseur();
std::string GenererIdentifiantAleatoireProfesseur();
// The base text of schemes 0 and 1 before any digit is added (upper-cased, "'", ",", "-" and
// "_" removed; a base of at most 4 characters then gets random digits 0 to 8).
std::string TexteBaseIdentifiantProfesseur(std::string_view nom, std::string_view prenom, bool initiales);
bool EstIdentifiantENTAcceptable(std::string_view candidat);
std::string GenererIdentifiantENTProfesseur();

// The after-load cleaning of records no teacher references runs only when asked (the base's
// repair option).
void DefinirNettoyageInfosProfesseurApresChargement(bool nettoyer);
void VerifierInfosProfesseursApresChargement();

}  // namespace korvale
