#pragma once
// What changes the guardian table: creation with its logins, the whole-record rewrite, one
// person's password, logins, flags and references, the list forms (by record and rank, or by
// person values), the deletion of a record or of one person, and the repairs run after a load
// or an opening.
//
// Rules:
//   - a person is given by its rank, 1 or 2; every request carrying another rank is refused
//     (False, nothing written, no answer for a list form);
//   - a login or ENT login already held by another person (another record, or the other rank
//     of the same record) is refused; the list forms still put the record back;
//   - a creation raises the counter by two and gives it back when the record cannot go in;
//   - deleting a record clears the students that point to it; removing person 1 moves person 2
//     up, and removing the only person deletes the record.
// Routines on the current guardian record unless named otherwise; main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/KorResponsable.h"
#include "foundation/objects/Version.h"
#include "foundation/system/ListeNumeros.h"

namespace korvale {

// The family's request rows (creation, whole record, person changes), the cascades and the
// students' hooks (with the table's start-up).
void EnregistrerOperationsResponsable();

// ---- Creation and whole record ----
// 0x80260100: `article` with the next ident (the counter moves by two), its marks set, missing
// passwords drawn, a recipient of both mails guaranteed; then each person without a login
// gets one (by its name, or an empty coded one) and without an ENT login a drawn one. The new
// record is current and the request answered with its ident.
bool CreerResponsable(const TArticleResponsable& article);
// 0x80260200: the current record takes `article`, its position and ident kept.
bool ModifierArticleResponsable(const TArticleResponsable& article);

// ---- One person of the current record ----
// A password drawn by the guardians' rule (`GenererMotDePasseResponsable`), coded to 16 characters:
// the form a person's password field holds, never shown.
std::string MotDePasseAleatoireCodeResponsable();
bool ModifierMotDePasseResponsable(int32_t rang, const std::string& motDePasseCode, bool personnalise);  // 0x0201
bool ModifierMotDePasseResponsableDeNumero(uint32_t ident, int32_t rang, const std::string& motDePasseCode,
                                           bool personnalise);
bool ModifierIdentifiantResponsable(const std::string& identifiantCode, int32_t rang);  // 0x0206
bool ModifierIdentifiantClairResponsable(const std::string& identifiant, int32_t rang);
bool ModifierIdentifiantResponsableDeNumero(uint32_t ident, int32_t rang, const std::string& identifiantCode);
bool ModifierIdentifiantENTResponsable(const std::string& identifiantCode, int32_t rang);  // 0x020A
bool ModifierIdentifiantENTResponsableDeNumero(uint32_t ident, int32_t rang, const std::string& identifiantCode);
// Another person than (current record, `rang`) holds the login.
bool EstIdentifiantResponsableUtilise(const std::string& identifiantCode, int32_t rang);
// Some person holds the login.
bool ExisteIdentifiantResponsable(const std::string& identifiantCode);

// Reference and value fields of one person (the guardian orders' changes), and their forms on
// a record number (False when it does not exist).
bool ModifierCiviliteResponsable(uint32_t civilite, int32_t rang);
bool ModifierProfessionResponsable(uint32_t profession, int32_t rang);
bool ModifierSituationResponsable(uint32_t situation, int32_t rang);
bool ModifierIdentSconetResponsable(int32_t identSconet, int32_t rang);
bool ModifierAutEmailProfResponsable(uint8_t valeur, int32_t rang);
bool ModifierCiviliteResponsableDeReference(uint32_t responsable, uint32_t civilite, int32_t rang);
bool ModifierProfessionResponsableDeReference(uint32_t responsable, uint32_t profession, int32_t rang);
bool ModifierSituationResponsableDeReference(uint32_t responsable, uint32_t situation, int32_t rang);
bool ModifierIdentSconetResponsableDeReference(uint32_t responsable, int32_t identSconet, int32_t rang);
// Gives (responsable, rang) the SCONET identifier, taking it from the person that held it.
void AffecterIdentSconetResponsable(int32_t identSconet, uint32_t responsable, int32_t rang);
void ModifierAutEmailProfResponsables(const std::vector<uint32_t>& responsables, int32_t rang, uint8_t valeur);
void SupprimerResponsablesDeRang(const std::vector<uint32_t>& responsables, int32_t rang);

// ---- List forms (record numbers; the records changed stay in the list, sent back as idents) ----
// With `valeur` 0 and `garderUnDestinataire`, the other person becomes recipient when it has a
// name; otherwise the person keeps the flag.
void ModifierDestinataireBulletinResponsables(TListeNumeros& liste, uint8_t valeur, int32_t rang,
                                              bool garderUnDestinataire);  // 0x0202
void ModifierDestinataireCourrierResponsables(TListeNumeros& liste, uint8_t valeur, int32_t rang,
                                              bool garderUnDestinataire);  // 0x0203
// Only the persons with a mobile number.
void ModifierDestinataireSMSResponsables(TListeNumeros& liste, uint8_t valeur, int32_t rang);  // 0x0204
void ModifierAccepteEMailResponsables(TListeNumeros& liste, uint8_t valeur, int32_t rang);     // 0x0205
void GenererMotsDePasseResponsables(TListeNumeros& liste, int32_t rang);                       // 0x0207
void GenererIdentifiantsResponsables(TListeNumeros& liste, uint32_t mode, int32_t rang);       // 0x0208
void ModifierCiviliteResponsables(TListeNumeros& liste, int32_t rang, uint32_t civilite);      // 0x0209
void GenererIdentifiantsENTResponsables(TListeNumeros& liste, int32_t rang);                   // 0x020B
void ModifierIndicatifPortableResponsables(TListeNumeros& liste, int32_t rang, const std::string& indicatif);  // 0x020C
// Both persons of every record (the base's default prefix changed).
void ModifierIndicatifPortableTousResponsables(const std::string& indicatif);

// The same on lists of person values (2 x record + rank - 2): one run per rank.
void ModifierDestinataireBulletinPersonnes(const std::vector<uint32_t>& personnes, uint8_t valeur, bool garder);
void ModifierDestinataireCourrierPersonnes(const std::vector<uint32_t>& personnes, uint8_t valeur, bool garder);
void ModifierDestinataireSMSPersonnes(const std::vector<uint32_t>& personnes, uint8_t valeur);
void ModifierAccepteEMailPersonnes(const std::vector<uint32_t>& personnes, uint8_t valeur);
void ModifierAutEmailProfPersonnes(const std::vector<uint32_t>& personnes, uint8_t valeur);

// ---- Login schemes (each a coded login no person holds yet) ----
std::string ConstruireIdentifiantResponsable(const std::string& nom, const std::string& prenom);       // mode 0
std::string ConstruireIdentifiantCourtResponsable(const std::string& nom, const std::string& prenom);  // mode 1
std::string GenererIdentifiantAleatoireResponsable();                                                 // mode 2
std::string GenererIdentifiantENTResponsable();  // 16 distinct capitals and digits, coded

// ---- Deletion ----
#define ALIAS_RESPONSABLE_OPERATIONS(X, t)                                                           \
  X(t, Supprimer, SupprimerResponsable)                 /* 0x80260300; always False (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerResponsableDeNumero)                                               \
  X(t, SurIdentArticle, ModifierArticleResponsableDeNumero, ModifierArticleResponsable, TArticleResponsable) \
  X(t, SurReference, SupprimerResponsableDeReference, SupprimerResponsable)
KORVALE_DECLARER_ALIAS(ALIAS_RESPONSABLE_OPERATIONS)
void SupprimerResponsables(TListeNumeros& liste);  // 0x80260301: the list goes back empty
bool SupprimerPersonneResponsable(uint32_t responsable, int32_t rang);

// ---- Repairs ----
// Every record gets a recipient of report cards; with the repair flags, the steps below.
void ReparerResponsables();
void SupprimerResponsablesSansEleve();
void ReinitialiserMotsDePasseParDefautResponsables();
void FusionnerResponsablesIdentiques();
void CorrigerSansSecondResponsable();
// After a base of `version` was loaded; after a base was opened.
void VerifierResponsablesApresChargement(const TypeVersion& version);
void VerifierResponsablesApresOuverture();
// The after-load step of the table: the checks above with the version of the base being loaded.
void VerifierResponsablesApresChargementBase();

// The students' guardian screen, after it edited the guardian buffer (`ResponsableCourant()`):
// the current student's guardian record takes the buffer, or, when the student has none, a
// record created from it is given to the student.
bool EnregistrerResponsableEleve();

}  // namespace korvale
