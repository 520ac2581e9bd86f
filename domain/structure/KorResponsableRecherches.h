#pragma once
// The read side of the guardian table: person values, searches, references, walks, the texts
// of a person, the tests of the SMS and mail features, and the selection marks.
//
// A person value designates person `rang` of guardian record `responsable` in one number:
// 2 x responsable + rang - 2 (person 1 odd, person 2 even). The selection marks live in memory
// only: they are rewritten in the Xi table alone (no bracket, no file, no notice).
// Searches leave the table on what they found; the other routines keep its position.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "domain/structure/AliasTable.h"
#include "domain/structure/KorResponsable.h"

namespace korvale {

// ---- Person values ----
constexpr uint32_t CoderReferencePersonneResponsable(uint32_t responsable, int32_t rang) {
  return 2 * responsable + static_cast<uint32_t>(rang) - 2;
}
constexpr uint32_t DecoderReferencePersonneResponsable(uint32_t valeur, int32_t& rang) {
  rang = (valeur % 2 == 1) ? 1 : 2;
  return rang == 1 ? (valeur + 1) / 2 : valeur / 2;
}

// ---- Searches (exact; the record found is current) ----
bool RechercherResponsableParNumeroGEP(uint32_t numero);  // false for 0
// The first record of person 1's name and first name whose addresses and person 2 are byte for
// byte those of `article`.
bool RechercherResponsableIdentique(const TArticleResponsable& article);
// The first record from person 1's normalised name whose four names equal `article`'s as labels.
bool RechercherResponsableParNoms(const TArticleResponsable& article);
// The person that holds the SCONET identifier (person 1 searched first); false, 0 and 0 when none.
bool RechercherIdentSconetResponsable(int32_t identSconet, uint32_t& responsable, int32_t& rang);

// ---- References ----
#define ALIAS_RESPONSABLE_RECHERCHES(X, t)                                        \
  X(t, DonnerReference, DonnerReferenceResponsable)  /* 0 when none */            \
  X(t, DonnerIdent, DonnerNumeroResponsable)         /* the ident, 0 when none */ \
  X(t, CourantExiste, ResponsableCourantExiste)
KORVALE_DECLARER_ALIAS(ALIAS_RESPONSABLE_RECHERCHES)
uint32_t DonnerResponsableEleve(uint32_t eleve);         // the student's guardian record, 0 when none
// The student's guardian record holds no person (none, or neither person named).
bool EstEleveSansResponsable(uint32_t eleve);
bool EstResponsableUtilise(uint32_t responsable);

// ---- Walks ----
bool ParcourirResponsablesDeCivilite(uint32_t civilite, const std::function<bool()>& traitement);
bool ParcourirResponsablesDePays(uint32_t pays, const std::function<bool()>& traitement);
// Steps of a civility's or a country's deletion: the current record's persons that hold it
// lose it (the record rewritten in every case); always false.
bool EffacerCivilitePersonnesResponsable(uint32_t civilite);
bool EffacerPaysPersonnesResponsable(uint32_t pays);

// ---- Texts of one person of the current record ----
std::string DonnerNomPersonneResponsable(bool avecCivilite, int32_t rang, bool avecPrenom, bool prenomDevant);
// The same on the current student's guardian record; `texte` unchanged when it has none.
void DonnerNomPersonneResponsableEleve(bool avecCivilite, int32_t rang, bool avecPrenom, std::string& texte,
                                       bool prenomDevant);
void DonnerCivilitePrenomNomResponsableEleve(int32_t rang, std::string& texte);
std::string DonnerCivilitePersonneResponsable(int32_t rang);
std::string DonnerPrenomPersonneResponsable(int32_t rang);
#define ALIAS_RESPONSABLE_DE_REFERENCE(X, t) \
  X(t, ValeurSurReference, DonnerPrenomPersonneResponsableDeReference, std::string, DonnerPrenomPersonneResponsable, int32_t)
KORVALE_DECLARER_ALIAS(ALIAS_RESPONSABLE_DE_REFERENCE)
std::string DonnerIdentifiantPersonneResponsable(int32_t rang);     // decoded
std::string DonnerIdentifiantENTPersonneResponsable(int32_t rang);  // decoded
std::string DonnerMotDePassePersonneResponsable(int32_t rang);      // decoded

// ---- Tests ----
bool EstPersonneResponsableRenseignee(const TPersonneResponsable& personne);
bool EstDestinataireSMSResponsable(int32_t rang);
// Rank 2 whose mobile is person 1's, person 1 taking SMS (a second SMS to the same phone).
bool EstDoublonSMSResponsable(int32_t rang);
bool EstResponsableJoignableParSMS(uint32_t responsable);
// Whether a mobile (prefix, number) can receive the school's SMS: the messaging's check
// (`ServicesResponsable().EstNumeroSMSValide`), or, none installed, a number not empty. The
// students' and the teachers' SMS counts ask it too.
bool EstNumeroSMSValide(const std::string& indicatif, const std::string& numero);
// The persons of guardian record `responsable` who take the school's SMS, and how many of them
// have a usable number; none when the record or the table is absent (position kept).
struct TDestinatairesSMS {
  uint32_t Nombre = 0, Valides = 0;
  uint32_t Invalides() const { return Nombre - Valides; }
};
TDestinatairesSMS CompterDestinatairesSMSResponsable(uint32_t responsable);
// The SMS recipients of record `responsable` whose number is not usable get selection mark 1.
void MarquerDestinatairesSMSInvalidesResponsable(uint32_t responsable);
bool AdressesResponsableDifferentes(const TArticleResponsable& article);
bool SontResponsablesIdentiques(const TArticleResponsable& a, const TArticleResponsable& b);
// The twelve texts that test compares (each person's name, first name, address lines 1 and 2,
// postal code and town, ASCII letters upper-cased), as one key.
std::string CleResponsablesIdentiques(const TArticleResponsable& article);
bool ExisteResponsableSansDestinataireBulletin();

// ---- Selections (memory only) ----
bool ModifierMarquePersonneResponsable(uint8_t valeur, int32_t rang);
void MarquerTousResponsables(uint8_t valeur);
void SelectionnerTousLesResponsables();
void DeselectionnerTousLesResponsables();
// No class (0): every person; otherwise only both persons of the guardians of the class's
// students over the school year. Needs the class memberships (`ClassesDeEleve`).
void SelectionnerResponsablesDeClasse(uint32_t classe);
void MarquerPremieresPersonnes(bool garderPremieres);
uint32_t DonnerNombrePersonnesMarquees();
// Set by the selections, read (and cleared) by the screens.
bool& SelectionResponsablesModifiee();

}  // namespace korvale
