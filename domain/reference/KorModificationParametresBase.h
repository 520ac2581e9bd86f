#pragma once
// The setters of the base-parameters record (current base) and their request families: 0x8001
// (calendar and base options), 0x8002 (identity of the school), 0x8005 (time grid), 0x8006
// (display and management options). Every setter is one line of one description
// (`CHAMPS_MODIFIABLES_PARAMETRES` in the .cpp): its code, its field, the form of its data, the
// "always" and "forced" marks and its extra effect; one routine runs them all:
//  1. the value (in the form of the code's data) is cut to its field (texts) and compared with
//     the stored one: equal, nothing happens (answers `Inchange`), unless the code is "always";
//  2. in the processing bracket of the code and the modification bracket: write, extra effect,
//     "base modified";
//  3. the code's data go to the requesting client (`EnvoyerOrdreAuClientCourant`: only when the
//     code is the request in progress, unless "forced").
// A value the record cannot hold (an index beyond its array, a count of places of 0 or less, a
// half-day range other than 1 or 2) is refused before anything happens (`Refuse`).
//
// Data of the codes (the same as received and as sent): a byte, an int32, a date (double), a
// text as its length byte and characters cut to the code's width, a block of its size. Indexed
// fields: 0x80010007 [index byte, 7 bytes, date], 0x80010008 [int32 index, int32 value] (the
// index in their low 7 bits, also in the order's parameter), 0x8001000c the 24-byte range with
// the index (1 or 2) in the order's parameter.
// Main thread only, inside one request or one screen action.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

enum class TResultatModification : uint8_t { Inchange, Modifie, Refuse };

// The request codes of the setters that other units call by name.
enum : uint32_t {
  CodeModifierDebutAnnee = 0x80010000,
  CodeModifierNomEtablissement = 0x80010001,
  CodeModifierDemiJourneesOuvrees = 0x80010002,
  CodeModifierLibelleAnneeScolaire = 0x80010003,
  CodeModifierJoursOuvres = 0x80010004,
  CodeModifierDebutSelectionDates = 0x80010005,
  CodeModifierFinSelectionDates = 0x80010006,
  CodeModifierBorneDecoupage = 0x80010007,
  CodeModifierPeriodeCouranteDecoupage = 0x80010008,
  CodeModifierAvecCours = 0x80010009,
  CodeModifierPremierJourSemaine = 0x8001000a,
  CodeModifierPlageSuspension = 0x8001000c,
  CodeModifierModeleCourrier1 = 0x8001000d,
  CodeModifierModeleCourrier2 = 0x8001000e,
  CodeModifierModeleSMS1 = 0x8001000f,
  CodeModifierModeleSMS2 = 0x80010010,
  CodeModifierImportAutomatique = 0x80010011,
  CodeModifierOptionImportAutomatique = 0x80010012,
  CodeModifierAutoriserAbsenceOuverte = 0x80010013,
  CodeModifierPasHoraire = 0x80050000,
  CodeModifierPlacesParHeure = 0x80050001,
  CodeModifierPlacesParJour = 0x80050003,
  CodeModifierNombreJoursGrille = 0x80050004,
  CodeModifierSemainesAlternees = 0x80050008,
  CodeModifierGestionFilieres = 0x8006000e,
  CodeModifierOptionParametre2A = 0x80060013,  // the appreciations' entry assistant on
  CodeModifierDecoupageParDefaut = 0x80060018,
  CodeModifierCompetences = 0x80060016,
  CodeModifierIndicatifTelephonique = 0x8006002a,
};

// ---- Setters ----
// The generic setter: `donnees` in the form of the code's data (above); `indice` the order's
// parameter (the range of 0x8001000c). An unknown code is refused.
TResultatModification ModifierParametreBase(uint32_t code, const void* donnees, uint32_t longueur,
                                            uint32_t indice = 0);
// Typed forms over it.
TResultatModification ModifierParametreOctet(uint32_t code, uint8_t valeur);
TResultatModification ModifierParametreEntier(uint32_t code, int32_t valeur);
TResultatModification ModifierParametreDate(uint32_t code, TDateTime valeur);
TResultatModification ModifierParametreTexte(uint32_t code, std::string_view texte);
TResultatModification ModifierBorneDecoupage(int32_t indice, TDateTime date);
TResultatModification ModifierPeriodeCouranteDecoupage(int32_t indice, int32_t valeur);
TResultatModification ModifierPlageSuspension(int32_t indice, bool actif, TDateTime de, TDateTime a);
// The letter and SMS templates: `numero` a record number of their table (.LTY, .STY) or 0; the
// stored value is that record's ident (0 for none).
TResultatModification ModifierModeleCourrierOuSMS(uint32_t code, uint32_t numero);

// The data a code carries (its size: 0 for a code that is not a setter's).
uint32_t TailleDonneesParametre(uint32_t code);

// ---- What the setters ask of other units (absent: nothing happens) ----
struct TCrochetsParametresBase {
  // A half-day no longer worked while the base holds courses: its courses (worked days among
  // week indices 1 to the day, half 0 morning or 1 afternoon).
  TCrochetsDomaine<void(int32_t joursOuvres, int32_t demiJournee)> DemiJourneeFermee{"TCrochetsParametresBase::DemiJourneeFermee"};
  // Division boundary `indice` moved: the class boundaries that followed the old date.
  TCrochetsDomaine<void(int32_t indice, TDateTime nouvelle, TDateTime ancienne)> BorneDecoupageModifiee{"TCrochetsParametresBase::BorneDecoupageModifiee"};
  // The open-absence option: the teachers' profiles, then the absences.
  TCrochetsDomaine<void(uint8_t valeur)> AbsenceOuverteModifiee{"TCrochetsParametresBase::AbsenceOuverteModifiee"};
  // The track option: the class list's track column.
  TCrochetsDomaine<void(uint8_t valeur)> GestionFilieresModifiee{"TCrochetsParametresBase::GestionFilieresModifiee"};
  // The dialling code: students, internship masters, guardians, teacher and staff details.
  TCrochetsDomaine<void(const std::string& indicatif)> IndicatifModifie{"TCrochetsParametresBase::IndicatifModifie"};
  // The time grid of base `indice` changed (its places, its worked days or half-days, or the
  // week's first day), after the change: what is sized or computed from the grid is dropped.
  TCrochetsDomaine<void(int32_t indice)> GrilleHoraireModifiee{"TCrochetsParametresBase::GrilleHoraireModifiee"};
  // The competence parameters' order 0x80060016 (data, size): handled, true.
  TCrochetUnique<bool(const uint8_t* donnees, uint32_t longueur)> ModifierCompetences{"TCrochetsParametresBase::ModifierCompetences"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsParametresBase, CrochetsParametresBase)

// ---- Family handlers (true: the code is one of the family's setters) ----
bool TraiterOrdreParametresBase(uint32_t code, const uint8_t* donnees, uint32_t longueur, uint32_t parametre);
bool TraiterOrdreIdentiteEtablissement(uint32_t code, const uint8_t* donnees, uint32_t longueur, uint32_t parametre);
bool TraiterOrdreGrilleHoraire(uint32_t code, const uint8_t* donnees, uint32_t longueur, uint32_t parametre);
bool TraiterOrdreOptionsBase(uint32_t code, const uint8_t* donnees, uint32_t longueur, uint32_t parametre);

// Registers the four families (start-up).
void InitialiserModificationParametresBase();

}  // namespace korvale
