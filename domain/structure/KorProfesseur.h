#pragma once
// The teacher table (".PRO", table code 13, family 0x12, counter word 10) and its operations:
// one record per teacher (name, first name, civility, rights profile, information record,
// discipline, the record's own coded password, the number of the last teacher's file, the
// history flag and the selection mark).
//
// Invariants:
//   1. Name and first name are unique among all teachers, archived ones included (key 2).
//   2. Every base holds the blank teacher (empty name and first name), made by the default
//      content; it is never archived nor deleted.
//   3. After the after-load repairs, every active teacher has an information record and no
//      archived one keeps one.
//   4. `Marque` lives in memory (and in mono-files): 1 for every teacher read from a table file
//      or created, its opposite of `Historique` after a history change.
// Deleting or archiving a teacher detaches it from the tables built elsewhere through the hooks
// of `CrochetsProfesseur()`, in a fixed order; a hook nobody filled does nothing.
//
// Routines work on the current record of the current base's table; by-ident (DeNumero) and
// by-record (DeReference) forms keep the position. List forms take record numbers and give back
// the records changed (answered as idents). Main thread only.
//
// ---- Teachers and their information records ----
// - The teacher table's operations answer their own requests: a routine that calls several engine
//   changes (a creation that also makes the information record) opens its request's processing
//   bracket first, so the nested changes answer nothing and the routine answers once.
// - Requests that carry coded passwords or logins, whole records (which carry them) or a rights
//   profile are served only to a session that manages teachers: administration mode with the right
//   to change teacher records (`EstGestionProfesseursAutorisee`); a teacher's own session may change
//   its own record's password and its information record's password, nothing else of that kind.
// - Rights-profile references in requests are idents like every other reference; an ident that
//   names no profile is refused (0 removes the profile).
// - Cascades into tables not built yet are the members of `CrochetsProfesseur()`; the owner of a
//   table fills its member from its start-up.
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
struct TArticleProfesseur {
  int32_t Position;
  uint32_t Ident;
  uint8_t Marque;  // selection mark, memory and mono-file only
  TTexteCourt<30> Nom;
  TTexteCourt<16> Prenom;
  uint8_t Libre1[3];
  uint32_t Civilite;                 // record number in ".CIV"
  uint32_t NumeroFichierEnseignant;  // the last teacher's file generated
  TTexteCourt<16> MotDePasse;        // coded password of the record
  uint8_t MotDePassePersonnalise;
  uint8_t Historique;  // 1: archived
  uint8_t Libre2;
  uint32_t AutorisationProfesseur;  // record number in ".AUP"
  uint32_t InfosProfesseur;         // record number in ".IFP"
  uint32_t Discipline;              // record number in ".DSP"
};
#pragma pack(pop)
static_assert(sizeof(TArticleProfesseur) == 100 && offsetof(TArticleProfesseur, Civilite) == 60 &&
              offsetof(TArticleProfesseur, MotDePasse) == 68 && offsetof(TArticleProfesseur, Historique) == 86 &&
              offsetof(TArticleProfesseur, AutorisationProfesseur) == 88 &&
              offsetof(TArticleProfesseur, Discipline) == 96);

inline constexpr uint16_t TAILLE_FICHIER_PROFESSEUR = 92;

// What the teacher operations ask of tables built elsewhere; each filled by its owner's start-up
// (a teacher is given by its record number). The cascades run in the order of the members.
struct TCrochetsProfesseur {
  TCrochetsDomaine<void(uint32_t professeur)> SupprimerServices{"TCrochetsProfesseur::SupprimerServices"};                    // teaching services
  TCrochetsDomaine<void(uint32_t professeur)> RetirerProfesseurPrincipal{"TCrochetsProfesseur::RetirerProfesseurPrincipal"};           // principal teacher of classes
  TCrochetsDomaine<void(uint32_t identProfesseur)> SupprimerCorrespondancesImport{"TCrochetsProfesseur::SupprimerCorrespondancesImport"};  // ".COR" of kind 1
  TCrochetsDomaine<void(uint32_t professeur)> SupprimerEnvois{"TCrochetsProfesseur::SupprimerEnvois"};                      // ".ENV" records
  TCrochetsDomaine<void(uint32_t professeur)> SupprimerSMS{"TCrochetsProfesseur::SupprimerSMS"};                         // SMS addressed to it
  TCrochetsDomaine<void(uint32_t professeur)> RetirerDesPunitions{"TCrochetsProfesseur::RetirerDesPunitions"};                  // requesters and supervisors
  TCrochetsDomaine<void(uint32_t professeur)> SupprimerRelationsFamille{"TCrochetsProfesseur::SupprimerRelationsFamille"};
  TCrochetsDomaine<void(uint32_t professeur)> SupprimerCompetencesSaisies{"TCrochetsProfesseur::SupprimerCompetencesSaisies"};  // student-competence relations
  TCrochetsDomaine<void()> ReconstruireDemandeursPunitions{"TCrochetsProfesseur::ReconstruireDemandeursPunitions"};                 // the cached requester lists
  // Records of past years' history moved from one teacher to another.
  TCrochetsDomaine<void(uint32_t ancien, uint32_t nouveau)> DeplacerHistorique{"TCrochetsProfesseur::DeplacerHistorique"};
  TCrochetUnique<bool(uint32_t professeur)> AHistorique{"TCrochetsProfesseur::AHistorique"};                              // none: no history
  TCrochetUnique<bool(uint32_t professeur, uint32_t discipline)> ModifierDiscipline{"TCrochetsProfesseur::ModifierDiscipline"};  // the discipline order
  // An old base's sub-family link (its ident in the file) becomes a family relation.
  TCrochetUnique<void(uint32_t identSousFamille, uint32_t professeur)> RattacherSousFamille{"TCrochetsProfesseur::RattacherSousFamille"};
  // The class-results charts' mode option (set when a teacher session ends).
  TCrochetsDomaine<void(bool valeur)> OptionGraphesResultats{"TCrochetsProfesseur::OptionGraphesResultats"};
  // The civility table's label of a civility record; the photo of a teacher's ident is empty.
  TCrochetUnique<std::string(uint32_t civilite)> LibelleCivilite{"TCrochetsProfesseur::LibelleCivilite"};
  TCrochetUnique<bool(uint32_t identProfesseur)> PhotoVide{"TCrochetsProfesseur::PhotoVide"};
  // The teachers of a class's teaching services (group services included) and of its courses,
  // each owner adding its own (record numbers; repeats allowed).
  TCrochetsDomaine<void(uint32_t classe, std::vector<uint32_t>& professeurs)> CollecterProfesseursDeClasse{"TCrochetsProfesseur::CollecterProfesseursDeClasse"};
  // The label of a discipline record; whether the teacher has a teaching service.
  TCrochetUnique<std::string(uint32_t discipline)> LibelleDiscipline{"TCrochetsProfesseur::LibelleDiscipline"};
  TCrochetUnique<bool(uint32_t professeur)> AServices{"TCrochetsProfesseur::AServices"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsProfesseur, CrochetsProfesseur)

// Registers the table, its mono-file form and its requests (start-up; registers the rights
// profile and information tables first).
void InitialiserProfesseur();

void InitialiserArticleProfesseur(TArticleProfesseur& article);
bool EstProfesseurVide(const TArticleProfesseur& article);
// A teacher references the information record `reference` (key 8; moves the current teacher).
bool EstInfosProfesseurReferencee(uint32_t reference);

// ---- Who may ask ----
// A session that manages teachers (administration with the right to change teacher records).
bool EstGestionProfesseursAutorisee();
// The teacher record, or information record, of the session's own teacher.
bool EstProfesseurDeLaSession(uint32_t professeur);
bool EstInfosProfesseurDeLaSession(uint32_t infos);

// ---- Creation and rewrite ----
// 0x80120100. An archived namesake comes back (not archived, marked) and counts as created; an
// active one makes it fail. A created teacher gets a login, a password and an information record.
bool CreerProfesseur(std::string_view nom, std::string_view prenom);
bool ModifierArticleProfesseur(const TArticleProfesseur& article, bool remplacerDoublon);  // 0x80120200
// The current teacher takes over its archived namesake's history, which is deleted.
bool RemplacerDoublonProfesseur(const TArticleProfesseur& article);

// ---- Fields of the current teacher ----
// The current teacher's name, first name and teacher-file number, as requests 0x80120201, 0202 and 020B.
#define ALIAS_PROFESSEUR(X, t)                                                                 \
  X(t, Table, TableProfesseur, InitialiserProfesseur)                                          \
  X(t, SurReferenceAvec, ModifierDisciplineProfesseurDeReference, ModifierDisciplineProfesseur, uint32_t)            \
  X(t, SurReferenceAvec, ModifierUsageEMailProfesseurDeReference, ModifierUsageEMailProfesseur, int32_t, int32_t, uint8_t) \
  X(t, SurReferenceAvec, ModifierDerniereConnexionProfesseurDeReference, ModifierDerniereConnexionProfesseur, double) \
  X(t, SurIdentAvec, ModifierArticleProfesseurDeNumero, ModifierArticleProfesseur, const TArticleProfesseur&, bool) \
  X(t, Courant, ProfesseurCourant, TArticleProfesseur)                                         \
  X(t, RechercherParIdent, RechercherProfesseur)                                               \
  X(t, DonnerReference, DonnerReferenceProfesseur)                                             \
  X(t, DonnerIdent, DonnerNumeroProfesseur)                                                    \
  X(t, Nombre, DonnerNombreProfesseurs)                                                         /* the blank teacher included */ \
  X(t, CreerParDefaut, CreerProfesseursParDefaut)                                               /* 0x80120000: the blank teacher with the supervisor's password */ \
  X(t, SurIdent, ArchiverProfesseurDeNumero, ArchiverProfesseur)                               \
  X(t, SurIdent, SupprimerProfesseurDeNumero, SupprimerProfesseur)                             \
  X(t, Modifier, ModifierNomProfesseur, Nom, std::string_view)                                 \
  X(t, Modifier, ModifierPrenomProfesseur, Prenom, std::string_view)                           \
  X(t, Modifier, ModifierNumeroFichierEnseignantProfesseur, NumeroFichierEnseignant, uint32_t)  \
  X(t, Parcourir, ParcourirProfesseurs)                                                         /* every teacher (see TTableDomaine::Parcourir) */ \
  X(t, Existe, ExisteProfesseur)                                                                \
  X(t, CourantExiste, ProfesseurCourantExiste)
KORVALE_DECLARER_ALIAS(ALIAS_PROFESSEUR)
// Equal decoded texts write nothing and answer True.
bool ModifierMotDePasseArticleProfesseur(const std::string& motDePasseCode, bool personnalise);  // 0x80120203
bool ModifierMotDePasseArticleProfesseurDeReference(uint32_t professeur, const std::string& motDePasseCode);
bool ModifierCiviliteProfesseur(uint32_t civilite);               // 0x80120207
bool ModifierHistoriqueProfesseur(uint8_t valeur);                // 0x8012020C
bool ModifierAutorisationDuProfesseur(uint32_t autorisation);     // 0x8012020D
bool ModifierMarqueProfesseur(uint8_t valeur);                    // memory only
bool ModifierDisciplineProfesseur(uint32_t discipline);           // the order (hook)

// ---- List forms ----
void ReinitialiserMotsDePasseArticleProfesseurs(TListeNumeros& liste);                         // 0x80120204
void AffecterMotDePasseArticleProfesseurs(TListeNumeros& liste, std::string_view motDePasse);  // 0x80120205
void GenererMotsDePasseArticleProfesseurs(TListeNumeros& liste);                               // 0x80120206
void ModifierCiviliteProfesseurs(TListeNumeros& liste, uint32_t civilite);                     // 0x80120208
void ModifierAutorisationProfesseurs(TListeNumeros& liste, uint32_t autorisation);             // 0x8012020E
void GenererIdentifiantsProfesseurs(TListeNumeros& liste, uint32_t mode);                      // 0x80120210
void AffecterMotsDePasseProfesseurs(TListeNumeros& liste, const std::string& motDePasseCode, bool generer,
                                    int32_t longueur);         // 0x80120211
void GenererIdentifiantsENTProfesseurs(TListeNumeros& liste);  // 0x80120212
void ModifierNumerosFichierEnseignantProfesseurs(const TListeNumeros& liste, uint32_t numero);

// ---- Archiving and deletion ----
bool ArchiverProfesseur();  // 0x8012020F
bool SupprimerProfesseur();  // 0x80120300; always false
void SupprimerTousLesProfesseurs();  // 0x80120301: the blank teacher stays
// 0x80120302: a teacher with past years' history is archived, any other deleted; answers 0.
void SupprimerOuArchiverProfesseurs(TListeNumeros& liste);

// ---- The current teacher's information record (false without one) ----
bool EnregistrerIdentifiantCodeProfesseur(const std::string& identifiantCode);
bool ModifierIdentifiantProfesseur(std::string_view identifiant);  // trimmed, upper-cased, coded
bool EnregistrerMotDePasseCodeProfesseur(const std::string& motDePasseCode, uint8_t personnalise);
bool EnregistrerIdentifiantENTCodeProfesseur(const std::string& identifiantCode);
bool ModifierIdentifiantENTProfesseur(std::string_view identifiant);
bool ModifierEMailProfesseur(std::string_view email, int32_t numero);
bool ModifierUsageEMailProfesseur(int32_t bit, int32_t numero, uint8_t valeur);
bool ModifierAdresseProfesseur(int32_t ligne, std::string_view adresse);  // lines 1 to 4
bool ModifierVilleProfesseur(std::string_view ville);
bool ModifierCodePostalProfesseur(std::string_view codePostal);
bool ModifierTelephoneFixeProfesseur(std::string_view telephone);
bool ModifierIndicatifPortableProfesseur(std::string_view indicatif);
bool ModifierTelephonePortableProfesseur(std::string_view telephone);
bool ModifierSMSAutoriseProfesseur(uint8_t valeur);
bool ModifierNumenProfesseur(std::string_view numen);
bool ModifierDerniereConnexionProfesseur(double date);

// ---- Load ----
// Creates the missing information records of active teachers and removes those of archived
// ones (with `seul`, the current teacher only).
void VerifierProfesseursApresChargement();
void ReparerInfosProfesseurCourant();
// Ends a teacher session of the server's own screens (administration mode).
void ReinitialiserProfesseurConnecte();

// ---- Searches, names and lists (the read side; the position kept unless said) ----
// Name cut to 30, first name to 16, key 2; moves the current teacher.
bool RechercherProfesseurParNom(std::string_view nom, std::string_view prenom);
// The teacher whose information record holds this login (decoded, compared upper-cased).
bool RechercherProfesseurParIdentifiant(std::string_view identifiant);
uint32_t DonnerNumeroProfesseurActifParNom(std::string_view nom, std::string_view prenom);
bool CopierArticleProfesseur(uint32_t professeur, TArticleProfesseur& article);
bool EstProfesseurHistorique();
bool EstMotDePassePersonnaliseProfesseur();
bool EstDestinataireSMSProfesseur();
bool EstProfesseurPrincipalDeClasse(uint32_t professeur, uint32_t classe);
// The class of the current student's last membership over the school year has the teacher as
// principal teacher; False for teacher 0 or no class.
bool EstProfesseurPrincipalDeEleveCourant(uint32_t professeur);
// The teachers of a class (its services' and courses' teachers): the list emptied first and kept
// sorted without repeats; the array form likewise.
void DonnerListeProfesseursDeClasse(uint32_t classe, TListeNumeros& liste);
std::vector<uint32_t> RemplirTableauProfesseursDeClasse(uint32_t classe);
bool EstProfesseurDeClasse(uint32_t classe, uint32_t professeur);  // False for 0 arguments
bool EstModeEnseignantAutoriseProfesseurDeNumero(uint32_t ident);
bool ProfesseurAUneAdresseEMail(uint32_t professeur);
// Formats 0 N, 1 P, 2 "N P", 3 "N P.", 4 initials, 5 "P. N", 6 "P N"; the civility label first
// when asked and known.
std::string DonnerNomProfesseur(bool avecCivilite, int32_t format);
std::string DonnerNomProfesseurDeReference(uint32_t professeur, bool avecCivilite, int32_t format);
std::string DonnerCiviliteNomProfesseur(bool avecCivilite, bool avecPrenom);
std::string DonnerCiviliteNomProfesseurDeReference(uint32_t professeur, bool avecCivilite, bool avecPrenom);
std::string DonnerCiviliteProfesseur();  // the civility's label (hook of the civility table)
std::string DonnerNomAutorisationProfesseur();
// The base name of the teacher's offline copy (`court`: the 8-character form with its rank or
// initial among namesakes).
std::string DonnerNomFichierEnseignant(bool court);
struct TCiviliteNomPrenom {
  std::string Civilite, Nom, Prenom;
};
TCiviliteNomPrenom DecouperCiviliteNomPrenom(std::string_view texte, bool deuxMotsNomPrenom);
// The information record's data (empty without one).
std::string DonnerIdentifiantProfesseur();
std::string DonnerIdentifiantENTProfesseur();
std::string DonnerMotDePasseProfesseur();
std::string DonnerMotDePasseAffichableProfesseur();
std::string DonnerMotDePasseCodeProfesseur();  // the default password coded when none
std::string DonnerEMailProfesseur(int32_t numero);
std::string DonnerTelephonePortableProfesseur(bool avecIndicatif);
std::string DonnerNumenProfesseur();
// Walks (see TTableDomaine::Parcourir): the marked ones (key 3, the blank teacher left out);
// the active ones in name order (key 7); those of the current profile.
bool ParcourirProfesseursVisibles(const std::function<bool()>& traitement);
bool ParcourirProfesseursActifs(const std::function<bool()>& traitement);
bool ParcourirProfesseursDAutorisation(uint32_t autorisation, const std::function<bool()>& traitement);
#define ALIAS_PROFESSEUR_COMPTES(X, t)                                                                          \
  X(t, CompterDe, DonnerNombreProfesseursMarquesSaufVide, uint32_t, ParcourirProfesseursVisibles)               \
  X(t, Compter, DonnerNombreProfesseursMarques, uint32_t, ParcourirProfesseurs, EstProfesseurMarqueSaufPremier) \
    /* every record but the first one */                                                                        \
  X(t, Compter, DonnerNombreProfesseursArchives, uint32_t, ParcourirProfesseurs, EstProfesseurHistorique)       \
  X(t, CompterDe, DonnerNombreProfesseursActifs, uint32_t, ParcourirProfesseursActifs)
KORVALE_DECLARER_ALIAS(ALIAS_PROFESSEUR_COMPTES)
// ---- Small queries and walk steps ----
std::string DonnerDisciplineProfesseur();  // the current teacher's discipline label (empty: none)
bool ProfesseurAServices(uint32_t professeur);
bool EstProfesseurSansNom();  // the current teacher has neither name nor first name
bool EstDestinataireSMSProfesseurDeReference(uint32_t professeur);
// The teacher is principal teacher of a class of the third-year level; of the student's
// (record number) class of the school year.
bool EstProfesseurPrincipalDeTroisieme(uint32_t professeur);
bool EstProfesseurPrincipalDeEleve(uint32_t professeur, uint32_t eleve);
// `DonnerCiviliteNomProfesseurDeReference` of each listed teacher, joined by `separateur`.
std::string DonnerListeCiviliteNomProfesseurs(const std::vector<uint32_t>& professeurs, bool avecCivilite,
                                              bool avecPrenom, const std::string& separateur);
std::string DonnerEMailProfesseurDeReference(uint32_t professeur, int32_t numero);
std::string DonnerTelephonePortableProfesseurDeReference(uint32_t professeur, bool avecIndicatif);
// The mobile prefix and number as the SMS check takes them.
std::pair<std::string, std::string> DonnerTelephoneSMSProfesseur();
std::pair<std::string, std::string> DonnerTelephoneSMSProfesseurDeReference(uint32_t professeur);
// The teachers whose civility is record `civilite`.
bool ParcourirProfesseursDeCivilite(uint32_t civilite, const std::function<bool()>& traitement);
// Walk steps (each answers false): the default rights profile (record 1); civility `civilite`;
// the current teacher added to `liste`.
bool RetablirAutorisationParDefautProfesseur();
bool AffecterCiviliteProfesseur(uint32_t civilite);
bool AjouterProfesseurDansListe(TListeNumeros& liste);
uint32_t DonnerNombreProfesseursAvecEMail(const TListeNumeros& liste);  // a non-blank first address
// The greatest teacher-file number of the listed teachers; an empty list: the connected teacher's.
uint32_t DonnerNumeroFichierEnseignantMax(const TListeNumeros& liste);
// Every teacher but the blank one gets `valeur` (0 for the archived).
void MarquerTousLesProfesseurs(uint8_t valeur);
// SMS to the teachers, over the listed teachers (record numbers): those who take the school's
// SMS with a usable mobile number (`EstNumeroSMSValide`), those who take them with a number that
// is not usable, those who do not take them or have no mobile number. The marking clears every
// mark, then marks the listed teachers who take SMS on a number that is not usable.
uint32_t DonnerNombreProfesseursJoignablesParSMS(const TListeNumeros& liste);
uint32_t DonnerNombreProfesseursSMSInvalide(const TListeNumeros& liste);
uint32_t DonnerNombreProfesseursSansSMS(const TListeNumeros& liste);
void MarquerProfesseursSansSMSValide(const TListeNumeros& liste);
// 0x80120213: the teachers whose photo is empty (through the photo hook; none: no teacher).
void DonnerProfesseursSansPhoto(TListeNumeros& liste);

}  // namespace korvale
