/*
 * Keeps a student's missed meals as one record per day, with a state byte for midday and one for
 * the evening, each holding planned, effective and validated marks. BasculerEtatRepas and
 * ValiderAbsenceRepas work out a meal's new state, then hand it to CreerAbsenceRepas,
 * ModifierEtatRepas or SupprimerAbsenceRepas, which keep follow-ups and the half-board control in
 * step. Absences from class reach the same path through MettreAJourAbsencesRepasPlaces.
 * Settlement, letter and SMS fields are written apart, by single or list requests. The state
 * routines work on the current student and move the current meal absence, so callers must set the
 * first and not count on the second.
 */
#include "domain/schoollife/KorAbsenceRepas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "domain/orders/KorOrdresAbsenceRepas.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorControleDemiPension.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/schoollife/MotifsCommuns.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleve.h"
#include "foundation/objects/Version.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

// Etat is one entry although it holds two bytes, index 0 for midday and 1 for the evening, so both
// meals are loaded and saved together. Position has no entry and therefore no place in the file.
#define CHAMPS_ABSENCE_REPAS(X)                                                                              \
  X(Ident, champ::Valeur) X(Eleve, champ::Reference(".ELE").Cascade()) X(Date, champ::Valeur) X(Etat, champ::Valeur)  \
  X(Reglee, champ::Valeur) X(LettreType, champ::Reference(".LTY").Effacer()) X(Echeance, champ::Valeur)                 \
  X(Selection, champ::Valeur) X(SMSType, champ::Reference(".STY").Effacer()) X(SelectionSMS, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampAbsenceRepas, TArticleAbsenceRepas, CHAMPS_ABSENCE_REPAS)
#undef CHAMPS_ABSENCE_REPAS

namespace {
namespace CAR = ChampAbsenceRepas;
using TAAR = TArticleAbsenceRepas;
// Number of the first entry of CLES_ABSENCE_REPAS; that list starts at key 2, so moving the entry
// means changing this constant.
constexpr int32_t CLE_ELEVE_DATE = 2;

// Before 10.0.0 offset 16 holds the meal flags (bit 0 midday, bit 1 evening): a set flag is a
// validated meal. The 9.x layout keeps its settled mark at offset 17.
void EtatsDesDrapeaux(uint8_t drapeaux, uint8_t* memoire) {
  // Flags 3 validate both meals, 2 the evening alone, 0 neither. Both bytes are assigned, so
  // nothing left in the memory record survives.
  TAAR& a = *reinterpret_cast<TAAR*>(memoire);
  a.Etat[0] = (drapeaux & 1) != 0 ? REPAS_VALIDE : 0;
  a.Etat[1] = (drapeaux & 2) != 0 ? REPAS_VALIDE : 0;
}
// The flags are read from the raw file bytes because the layout declares offset 16 as filler: no
// field is mapped there.
bool CompleterAvant9(const uint8_t* fichier, uint8_t* memoire) {
  EtatsDesDrapeaux(fichier[16], memoire);
  return true;
}
// Adds the settled mark to what the earlier completion does, since 9.x files have one at the next
// byte.
bool CompleterAvant10(const uint8_t* fichier, uint8_t* memoire) {
  EtatsDesDrapeaux(fichier[16], memoire);
  reinterpret_cast<TAAR*>(memoire)->Reglee = fichier[17];
  return true;
}

inline constexpr TPlaceFichier PLACES_ABSENCE_REPAS_AVANT_9[] = {{CAR::Ident}, {CAR::Eleve}, {CAR::Date}, Bourrage(8)};
// The filler of 4 covers the bytes where the current layout puts Etat, Reglee and 1 byte of
// filler. The later fields therefore sit at the same offsets in both, and CompleterAvant10 has
// just the first two of those bytes to interpret.
inline constexpr TPlaceFichier PLACES_ABSENCE_REPAS_AVANT_10[] = {
    {CAR::Ident},     {CAR::Eleve},     {CAR::Date}, Bourrage(4), {CAR::LettreType}, {CAR::Echeance},
    {CAR::Selection}, Bourrage(3),      {CAR::SMSType},      {CAR::SelectionSMS}, Bourrage(7)};
inline constexpr TPlaceFichier PLACES_ABSENCE_REPAS[] = {
    {CAR::Ident},     {CAR::Eleve}, {CAR::Date},    {CAR::Etat},         {CAR::Reglee}, Bourrage(1), {CAR::LettreType},
    {CAR::Echeance},  {CAR::Selection}, Bourrage(3), {CAR::SMSType}, {CAR::SelectionSMS}, Bourrage(7)};
// The 9.x and current layouts have the same size, so the version bound is what separates them.
// Reading a 9.x record by the last entry would take meal flags for state bytes.
inline constexpr TDispositionFichier DISPOSITIONS_ABSENCE_REPAS[] = {
    {.Avant = {9, 0, 0, 0},
     .Taille = TAILLE_FICHIER_ABSENCE_REPAS_AVANT_9,
     .Places = PLACES_ABSENCE_REPAS_AVANT_9,
     .Completer = CompleterAvant9},
    {.Avant = {10, 0, 0, 0},
     .Taille = TAILLE_FICHIER_ABSENCE_REPAS,
     .Places = PLACES_ABSENCE_REPAS_AVANT_10,
     .Completer = CompleterAvant10},
    {.Taille = TAILLE_FICHIER_ABSENCE_REPAS, .Places = PLACES_ABSENCE_REPAS}};
// The unique key allows one record per student and day, which is why both meals share a record and
// RechercherAbsenceRepasEleveALaDate can stop at the first entry. ClePosition in the description
// is the number of the second entry, 3.
inline constexpr TCleTable CLES_ABSENCE_REPAS[] = {
    {true, {KORVALE_SEGMENT(TAAR, Eleve, ComparerCardinaux), KORVALE_SEGMENT(TAAR, Date, ComparerReels)}},
    CLE_POSITION_TABLE,
    {false, {KORVALE_SEGMENT(TAAR, Date, ComparerReels)}}};

// These requests write one field directly. Their list forms are rows of REQUETES_ABSENCE_REPAS
// under neighbouring numbers, such as 0x0204 for one due date and 0x0205 for a list.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_ABSENCE_REPAS[] = {
    {0x0204, CAR::Echeance}, {0x0206, CAR::Selection}, {0x020B, CAR::SelectionSMS}, {0x020D, CAR::Reglee}};

// The list rows: the array writer `F` given the request's value (the parameter), converted by `V`.
template <auto F, auto V>
bool TableauAbsencesRepasRecu(TContexteRequete& r) {
  // The list writers return nothing, so the request answers true whatever happened to the single
  // records.
  F(r.Liste(), V(r.Parametre()));
  return true;
}
// List requests carry the type's ident, while the writers take a reference; the conversion is made
// once, before the list is gone through.
uint32_t LettreTypeDe(uint32_t ident) { return ReferenceTypeCourrier(LETTRES_TYPES, ident); }
uint32_t SMSTypeDe(uint32_t ident) { return ReferenceTypeCourrier(SMS_TYPES, ident); }
// The parameter is read as signed, so 0xFFFFFFFF becomes day -1 and not 4294967295. A due date
// sent to a list is a whole number of days.
TDateTime JoursDe(uint32_t valeur) { return static_cast<int32_t>(valeur); }
// Drops the upper bytes: 0x0101 gives 1 and 0x0100 gives 0.
uint8_t OctetBasDe(uint32_t valeur) { return static_cast<uint8_t>(valeur); }

// 0x0208: the letter type as a record number, 4 bytes not read, the due date, the selection.
inline constexpr TChampRequete LU_COURRIER_ABSENCE_REPAS[] = {lu::Entier, lu::Bourrage(4), lu::Reel, lu::Octet};

// In row 0x0208 the indexes count the entries of LU_COURRIER_ABSENCE_REPAS, filler included: 0 is
// the letter type, 2 the due date, 3 the selection. The writer takes the selection before the due
// date, hence the order 0, 3, 2.
inline constexpr TRequeteTable REQUETES_ABSENCE_REPAS[] = {
    // Records are created by the state routines only; 0x0201 changes nothing.
    {OP_CREER, {}, Refuser},
    {0x0201, {}, Refuser},
    {0x0202, lu::UN_ENTIER, TypeCourrierRecu<ModifierLettreTypeAbsenceRepas, LETTRES_TYPES>, TFormeRequete::Parametre},
    {0x0203, {}, TableauAbsencesRepasRecu<ModifierLettreTypeTableauAbsencesRepas, LettreTypeDe>, TFormeRequete::Liste},
    {0x0205, {}, TableauAbsencesRepasRecu<ModifierEcheanceTableauAbsencesRepas, JoursDe>, TFormeRequete::Liste},
    {0x0207, {}, TableauAbsencesRepasRecu<ModifierSelectionTableauAbsencesRepas, OctetBasDe>, TFormeRequete::Liste},
    {0x0208, LU_COURRIER_ABSENCE_REPAS,
     [](TContexteRequete& r) { return ModifierCourrierAbsenceRepas(r.U32(0), r.U8(3), r.Reel(2)); },
     TFormeRequete::Parametre},
    {0x0209, lu::UN_ENTIER, TypeCourrierRecu<ModifierSMSTypeAbsenceRepas, SMS_TYPES>, TFormeRequete::Parametre},
    {0x020A, {}, TableauAbsencesRepasRecu<ModifierSMSTypeTableauAbsencesRepas, SMSTypeDe>, TFormeRequete::Liste},
    {0x020C, {}, TableauAbsencesRepasRecu<ModifierSMSSelectionTableauAbsencesRepas, OctetBasDe>, TFormeRequete::Liste},
    {0x020E, {}, TableauAbsencesRepasRecu<ModifierRegleTableauAbsencesRepas, OctetBasDe>, TFormeRequete::Liste},
    {OP_SUPPRIMER, {}, RoutineFaite<SupprimerAbsenceRepas>, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, Refuser},
};
// Declared ahead because the description stores its address, while its body uses meal routines
// placed further on.
uint32_t RejouerAbsenceRepas(const uint8_t* article);  // below
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_ABSENCE_REPAS = {.Extension = ".ABR",
                                                                .Code = 71,
                                                                .Compteur = 72,
                                                                .Famille = 0x48,
                                                                .RequetesChamps = CHAMPS_MODIFIES_ABSENCE_REPAS,
                                                                .TailleMemoire = sizeof(TAAR),
                                                                .Champs = CAR::CHAMPS,
                                                                .Dispositions = DISPOSITIONS_ABSENCE_REPAS,
                                                                .Cles = CLES_ABSENCE_REPAS,
                                                                .ClePosition = 3,
                                                                .CreerParDefaut = [] {},  // no default records
                                                                .Requetes = REQUETES_ABSENCE_REPAS,
                                                                // A teachers' file: a record the base holds (by
                                                                // ident, then by student and day) stands for it;
                                                                // another one's meals are replayed on its student.
                                                                .FichierProfesseur = TFichierProfesseur::Correspondances,
                                                                .CleFichierProfesseur = CLE_ELEVE_DATE,
                                                                .CreerAbsentFichierProfesseur = RejouerAbsenceRepas};
static_assert(EstDescriptionValide(DESCRIPTION_ABSENCE_REPAS));

namespace {
// The value is passed by address alone, so T must be the exact type of the field: a wider or
// narrower type would hand over the wrong bytes. `operation` is the request number the change goes
// under.
template <class T>
bool ModifierChampAbsenceRepas(int16_t champ, T valeur, uint16_t operation) {
  return TableAbsenceRepas().ModifierChamp(champ, &valeur, operation);
}
// One validated meal is enough: the mark is looked for in both bytes joined.
bool ValideDe(const TAAR& a) { return ((a.Etat[0] | a.Etat[1]) & REPAS_VALIDE) != 0; }
// The bound is tested first, so DemiPension is not read past its two meals.
bool GereParBase(uint8_t repas) { return repas < 2 && ParametresBase().DemiPension[repas] != 0; }
// Starts at the school year's first day and stops at the next student, so records dated before
// that day are left out.
std::vector<uint32_t> AbsencesRepasDeEleve(uint32_t eleve) {
  TAAR modele{};
  modele.Eleve = eleve;
  modele.Date = ParametresBase().DebutAnneeScolaire;
  return TableAbsenceRepas().NumerosDepuis(CLE_ELEVE_DATE, &modele, [eleve](const uint8_t* octets) {
    return ArticleDeOctets<TAAR>(octets).Eleve == eleve;
  });
}
}  // namespace

namespace {
// The meals of a teachers' file record set on its student (validated, then planned); the ident
// of the day's meal absence then, 0 when none came.
uint32_t RejouerAbsenceRepas(const uint8_t* article) {
  // A record whose student is 0 or absent from the table is given up with ident 0.
  const TAAR a = ArticleDeOctets<TAAR>(article);
  TTableDomaine& eleves = TableEleve();
  if (a.Eleve == 0 || !eleves.Existe(a.Eleve)) return 0;
  // BasculerEtatRepas works on the current student, so the record's student is made current below
  // and the previous position comes back on leaving.
  TTableDomaine::TPosition position(eleves);
  LireArticleXi(eleves.Xi(), a.Eleve);
  for (uint8_t repas : {REPAS_MIDI, REPAS_SOIR}) {
    // Toggling sets a mark because the record had no counterpart in the base, so the day starts
    // blank. For a past meal that was validated and planned, this gives effective and validated,
    // and the next line adds planned. For one still to come this toggle sets the three marks, and
    // the next line does nothing.
    if ((a.Etat[repas] & REPAS_VALIDE) != 0) BasculerEtatRepas(repas, 2, a.Date);
    // A meal validated while still to come is planned already: toggling would take it back.
    if ((a.Etat[repas] & REPAS_PREVU) != 0 && !EstRepasPrevu(repas, a.Date)) BasculerEtatRepas(repas, 0, a.Date);
  }
  return RechercherAbsenceRepasEleveALaDate(a.Date) ? AbsenceRepasCourante().Ident : 0;
}
}  // namespace

void CreerSuivisAbsencesRepasAvant9(const TypeVersion& version) {
  if (!EstVersionAnterieure(version, {9, 0, 0, 0}) || TableAbsenceRepas().Xi() == nullptr) return;
  ParcourirAbsencesRepas([] {
    // The test for an existing follow-up makes the pass repeatable: a second run finds one and
    // adds none. The step answers false so that the walk reaches the last record.
    const uint32_t numero = TableAbsenceRepas().NumeroCourant();
    if (DonnerPremierSuiviDeSource(numero, GSS_AbsenceRepas) == 0) CreerSuiviAbsenceRepasCourante();
    return false;
  });
}

void InitialiserAbsenceRepas() {
  EnregistrerTableDomaine(DESCRIPTION_ABSENCE_REPAS);
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorAbsenceRepas",
                                                     [](uint32_t eleve, bool) { SupprimerAbsencesRepasEleve(eleve); });
  // Lets the follow-up code ask by record number whether a meal is validated. It looks at a copy,
  // and answers false for a closed table or an unknown number.
  CrochetsSuivi().RepasValide.Installer("KorAbsenceRepas", [](uint32_t numero) {
    const TTableDomaine& table = TableAbsenceRepas();
    return table.Xi() != nullptr && table.Existe(numero) && ValideDe(CopieArticle<TAAR>(table, numero));
  });
  // Bases older than 9.0 kept no follow-ups of meal absences: each validated one gets its own
  // (once, whichever of the two passes comes first).
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLecture, [](const TypeVersion& version, TNetBase*) {
    // Skipped while a teachers' file is being read; the Controle step below has no such condition.
    if (!EstModeFichierProfesseur()) CreerSuivisAbsencesRepasAvant9(version);
  });
  EnregistrerEtapeBase(TGenreEtapeBase::Controle,
                       [](const TypeVersion& version, TNetBase*) { CreerSuivisAbsencesRepasAvant9(version); });
  // A change to an absence from class reaches the planned meals through this hook, which passes on
  // whether the student is absent.
  CrochetsAbsence().MettreAJourAbsencesRepas.Installer("KorAbsenceRepas", MettreAJourAbsencesRepasAbsence);
  InitialiserOrdresAbsenceRepas();
}

KORVALE_DEFINIR_ALIAS(ALIAS_ABSENCE_REPAS, TableAbsenceRepas, DESCRIPTION_ABSENCE_REPAS, CAR)

// ---------------------------------------------------------------- writers

bool ModifierAbsenceRepas(const TAAR& article) {
  // The caller's Position and Ident are replaced by those of the current record, so an article
  // filled from another record can bring its values without taking over its identity.
  TAAR a = article;
  a.Position = AbsenceRepasCourante().Position, a.Ident = AbsenceRepasCourante().Ident;
  return TableAbsenceRepas().ModifierArticle(OctetsArticle(a));
}
// The type's existence is tested first, so a reference to no letter type is refused before
// anything is written.
bool ModifierLettreTypeAbsenceRepas(uint32_t lettreType) {
  return ExisteTypeCourrier(LETTRES_TYPES, lettreType) && ModifierChampAbsenceRepas(CAR::LettreType, lettreType, 0x0202);
}
bool ModifierCourrierAbsenceRepas(uint32_t lettreType, uint8_t selection, TDateTime echeance) {
  // Given as a record number by its clients: one that designates no letter type is refused.
  if (!ExisteTypeCourrier(LETTRES_TYPES, lettreType)) return false;
  // Three fields go out in one write under one request number, so there is no moment with the new
  // letter type and the old due date. The other fields keep their values from the copy.
  TAAR a = AbsenceRepasCourante();
  a.LettreType = lettreType, a.Selection = selection, a.Echeance = echeance;
  return TableAbsenceRepas().ModifierArticle(OctetsArticle(a), 0x0208);
}
bool ModifierSMSTypeAbsenceRepas(uint32_t smsType) {
  return ExisteTypeCourrier(SMS_TYPES, smsType) && ModifierChampAbsenceRepas(CAR::SMSType, smsType, 0x0209);
}

// ---- the writers by ident, by record number and by list

namespace {
// F is the single-record writer, fixed at compile time. TraiterListe runs it over the listed
// records, and F writes to the current one. The operation given here is the list's own number, for
// instance 0x0203 where the single writer uses 0x0202.
template <auto F, class V>
void TableauAbsencesRepas(TListeNumeros& liste, uint16_t operation, const V& v) {
  TableAbsenceRepas().TraiterListe(liste, operation, [&] { return F(v); });
}
}  // namespace

KORVALE_DEFINIR_ALIAS(ALIAS_ABSENCE_REPAS_AUTRE, TableAbsenceRepas, DESCRIPTION_ABSENCE_REPAS, CAR)
void ModifierLettreTypeTableauAbsencesRepas(TListeNumeros& liste, uint32_t lettreType) {
  TableauAbsencesRepas<ModifierLettreTypeAbsenceRepas>(liste, 0x0203, lettreType);
}
// Takes any TDateTime, though the request path brings whole days through JoursDe.
void ModifierEcheanceTableauAbsencesRepas(TListeNumeros& liste, TDateTime echeance) {
  TableauAbsencesRepas<ModifierEcheanceAbsenceRepas>(liste, 0x0205, echeance);
}
void ModifierSelectionTableauAbsencesRepas(TListeNumeros& liste, uint8_t selection) {
  TableauAbsencesRepas<ModifierSelectionAbsenceRepas>(liste, 0x0207, selection);
}
void ModifierSMSTypeTableauAbsencesRepas(TListeNumeros& liste, uint32_t smsType) {
  TableauAbsencesRepas<ModifierSMSTypeAbsenceRepas>(liste, 0x020A, smsType);
}
void ModifierSMSSelectionTableauAbsencesRepas(TListeNumeros& liste, uint8_t selection) {
  TableauAbsencesRepas<ModifierSMSSelectionAbsenceRepas>(liste, 0x020C, selection);
}
void ModifierRegleTableauAbsencesRepas(TListeNumeros& liste, uint8_t reglee) {
  TableauAbsencesRepas<ModifierRegleAbsenceRepas>(liste, 0x020E, reglee);
}

// ---------------------------------------------------------------- deletion

bool SupprimerAbsenceRepas() {
  // The record is made current again by number, so the copy taken below is that of the record
  // being deleted.
  TTableDomaine& t = TableAbsenceRepas();
  const uint32_t numero = t.NumeroCourant();
  if (t.Xi() == nullptr || numero == 0 || !PositionnerAbsenceRepas(numero)) return false;
  // The old states and the date are needed after the follow-ups are released, so they are kept in
  // a copy.
  const TAAR a = AbsenceRepasCourante();
  LibererReferencesDans(".ABR", numero, ".SUI");  // its follow-ups, validated or not
  // Each meal is reported as going from its old state to 0, so the half-board control drops what
  // this record had caused.
  MettreAJourControleDemiPensionSelonAbsence(REPAS_MIDI, a.Etat[0], 0, a.Date);
  MettreAJourControleDemiPensionSelonAbsence(REPAS_SOIR, a.Etat[1], 0, a.Date);
  // The calls above may have moved the current record, so it is set once more before deletion. The
  // answer is false either way; BasculerEtatRepas therefore supplies its own true.
  if (PositionnerAbsenceRepas(numero)) t.Supprimer();
  return false;
}

// ---------------------------------------------------------------- meal states

bool RechercherAbsenceRepasEleveALaDate(TDateTime date) {
  const TTableDomaine& t = TableAbsenceRepas();
  if (t.Xi() == nullptr) return false;
  // The student is the current one. The seek lands on the first entry at or after the pair, which
  // may be a later day or another student, so the lambda asks for an exact match of both.
  TAAR modele{};
  modele.Eleve = TableEleve().NumeroCourant();
  modele.Date = date;
  const std::vector<uint32_t> trouve = t.NumerosDepuis(CLE_ELEVE_DATE, &modele, [&, n = 0](const uint8_t* o) mutable {
    const TAAR a = ArticleDeOctets<TAAR>(o);
    return n++ == 0 && a.Eleve == modele.Eleve && a.Date == date;
  });
  // The current record changes when a match exists; otherwise the position is not touched here.
  return !trouve.empty() && PositionnerAbsenceRepas(trouve.front());
}

bool EstRepasAVenir(uint8_t repas, TDateTime date) {
  const TParametresBase& p = ParametresBase();
  const TDateTime maintenant = MaintenantCalendrier();
  const double aujourdhui = std::floor(maintenant);
  // Three periods are told apart. After the school year no meal is still to come; before it, a
  // meal that is not locked is; during it, the present slot decides.
  if (aujourdhui > p.FinAnneeScolaire) return false;
  if (aujourdhui < p.DebutAnneeScolaire) return EstRepasVerrouille(repas, date) == 0;
  const int32_t place = DonnerPlaceDeDateHeure(maintenant);
  // A present time without a valid slot counts as too late, as does a locked meal.
  if (place <= 0 || EstRepasVerrouille(repas, date) != 0) return false;
  const int32_t debutJour = DonnerPlaceDeDate(date);
  // With a day starting at slot 100, an afternoon starting at 8 and 20 slots a day, midday is
  // still to come up to slot 108 and the evening up to 120.
  return repas == REPAS_MIDI ? place <= debutJour + p.GrilleHoraire.PremierePlaceApresMidi
                             : place <= debutJour + DonnerPlacesParJour();
}

bool EstRepasPrevu(uint8_t repas, TDateTime date) {
  // The search moves the current meal absence; this guard puts it back, so the test can be made in
  // the middle of a change.
  TTableDomaine::TPosition position(TableAbsenceRepas());
  return repas < 2 && RechercherAbsenceRepasEleveALaDate(date) && (AbsenceRepasCourante().Etat[repas] & REPAS_PREVU) != 0;
}

uint8_t CalculerEtatRepas(uint8_t repas, uint8_t bit, TDateTime date) {
  if (repas > 1) return 0;
  // The search leaves the day's record current when there is one. A day without a record counts as
  // state 0.
  const uint8_t ancien = RechercherAbsenceRepasEleveALaDate(date) ? AbsenceRepasCourante().Etat[repas] : 0;
  // A higher bit would not fit the state byte, so the state comes back unchanged.
  if (bit > 7) return ancien;
  // The bit is flipped first, then the branches bring the other marks into line with its new
  // value.
  uint8_t etat = ancien ^ uint8_t(1u << bit);
  const uint8_t tous = REPAS_PREVU | REPAS_EFFECTIF;
  if (bit == 0) {
    // Planning a blank meal gives planned and effective. Taking the plan back clears both, unless
    // the meal is validated, in which case effective stays.
    if ((etat & REPAS_PREVU) != 0) etat |= REPAS_EFFECTIF;
    else if ((etat & REPAS_VALIDE) == 0) etat &= uint8_t(~REPAS_EFFECTIF);
  } else if (bit == 1) {
    // A meal that is no longer effective cannot stay validated; setting the effective mark changes
    // nothing else.
    if ((etat & REPAS_EFFECTIF) == 0) etat &= uint8_t(~REPAS_VALIDE);
  } else if (bit == 2) {
    // Validating carries the planned mark along while the meal is still to come. A blank future
    // meal goes to the three marks and back to 0 on the next toggle; for a past meal with the
    // three marks, removing the validation leaves planned alone.
    const uint8_t dependants = EstRepasAVenir(repas, date) ? tous : REPAS_EFFECTIF;
    etat = (etat & REPAS_VALIDE) != 0 ? uint8_t(etat | dependants) : uint8_t(etat & ~dependants);
  }
  return etat;
}

bool CreerAbsenceRepas(uint32_t eleve, uint8_t repas, uint8_t etat, TDateTime date) {
  TTableDomaine& t = TableAbsenceRepas();
  if (t.Xi() == nullptr || repas > 1 || !TableEleve().Existe(eleve)) return false;
  uint32_t ident = 0;
  // The order reports the new record's ident, and the search that follows makes the record
  // current. The || stops at a failed order, so the search does not run on an ident of 0.
  if (!ExecuterOrdreKorValeEtLire<TOrdreCreerAbsenceRepas>([&ident](TOrdreCreerAbsenceRepas& o) { ident = o.IdentAbsenceRepas(); },
                                                           eleve, etat, repas, date) ||
      !t.RechercherParIdent(ident))
    return false;
  // The follow-up routine works on the record just made current. The half-board control gets 0 as
  // the old state because the day had no record.
  if ((etat & REPAS_EFFECTIF) != 0) {
    CreerSuiviAbsenceRepasCourante();
    MettreAJourControleDemiPensionSelonAbsence(repas, 0, etat, date);
  }
  return true;
}

bool ModifierEtatRepas(uint8_t repas, uint8_t etat) {
  if (repas > 1) return false;
  // A copy, since the old state and the date are still needed once the order has changed the
  // record.
  const TAAR a = AbsenceRepasCourante();
  const uint8_t ancien = a.Etat[repas], autre = a.Etat[1 - repas];
  // A record with no mark on either meal is not kept. The answer is then that of
  // SupprimerAbsenceRepas, false, which is why BasculerEtatRepas handles this case before calling.
  if (etat == 0 && autre == 0) return SupprimerAbsenceRepas();
  TTableDomaine& t = TableAbsenceRepas();
  const uint32_t numero = t.NumeroCourant();
  // The follow-ups go while the record still shows its validated meal.
  const bool plusValide = (ancien & REPAS_VALIDE) != 0 && (etat & REPAS_VALIDE) == 0 && (autre & REPAS_VALIDE) == 0;
  // The record is set current again because the follow-up routine below works on it. If the order
  // or this step fails, follow-ups and half-board control are left as they were.
  if (!ExecuterOrdreKorVale<TOrdreModifierGenresAbsenceRepas>(numero, etat, repas) || !PositionnerAbsenceRepas(numero))
    return false;
  // One follow-up serves both meals: validating the evening after midday finds it and adds none,
  // and clearing midday keeps it while the evening is still validated.
  if ((etat & REPAS_VALIDE) != 0 && DonnerPremierSuiviDeSource(numero, GSS_AbsenceRepas) == 0)
    CreerSuiviAbsenceRepasCourante();
  else if (plusValide)
    SupprimerSuivisDeSource(GSS_AbsenceRepas, numero);
  MettreAJourControleDemiPensionSelonAbsence(repas, ancien, etat, a.Date);
  return true;
}

bool BasculerEtatRepas(uint8_t repas, uint8_t bit, TDateTime date) {
  if (repas > 1) return false;
  // The lock and the base's own management of the meal restrict the planned mark alone; effective
  // and validated can be toggled on a locked meal.
  if (bit == 0 && (EstRepasVerrouille(repas, date) != 0 || !GereParBase(repas))) return false;
  const uint8_t etat = CalculerEtatRepas(repas, bit, date);
  const bool existe = RechercherAbsenceRepasEleveALaDate(date);
  // Without a record, a state of 0 leaves nothing to write and answers false.
  if (!existe) return etat != 0 && CreerAbsenceRepas(TableEleve().NumeroCourant(), repas, etat, date);
  // Caught here so that emptying the day's last mark answers true; the comma discards the
  // deletion's own false.
  if (etat == 0 && AbsenceRepasCourante().Etat[1 - repas] == 0) return SupprimerAbsenceRepas(), true;
  return ModifierEtatRepas(repas, etat);
}

bool ValiderAbsenceRepas(uint8_t repas, TDateTime date) {
  if (repas > 1) return false;
  if (!RechercherAbsenceRepasEleveALaDate(date))
    return CreerAbsenceRepas(TableEleve().NumeroCourant(), repas, REPAS_EFFECTIF | REPAS_VALIDE, date);
  const uint8_t etat = AbsenceRepasCourante().Etat[repas];
  // Unlike a toggle, a repeated call changes nothing: a validated meal answers true at once.
  if ((etat & REPAS_VALIDE) != 0) return true;
  const bool aVenir = EstRepasAVenir(repas, date);
  // Sets the day's record current again, as ModifierEtatRepas writes to the current one.
  RechercherAbsenceRepasEleveALaDate(date);
  return ModifierEtatRepas(repas, uint8_t(etat | REPAS_VALIDE | (aVenir ? REPAS_PREVU : 0)));
}

// ---------------------------------------------------------------- meals of an absence

void MettreAJourAbsencesRepasPlaces(uint32_t eleve, uint32_t placeDebut, uint32_t placeFin, bool absent) {
  TTableDomaine& eleves = TableEleve();
  if (eleves.Xi() == nullptr || !eleves.Existe(eleve) || TableAbsenceRepas().Xi() == nullptr) return;
  // Keeps the caller's student position while this routine makes `eleve` current for the meal
  // searches and toggles below.
  TTableDomaine::TPosition position(eleves);
  LireArticleXi(eleves.Xi(), eleve);
  const TArticleEleve e = EleveCourant();
  const auto& repasRegime = ServicesEleve().RepasRegime;
  // The test applies when a service is installed; without one, the student's canteen days decide
  // alone.
  if (repasRegime && repasRegime(e.RegimeCourant) == 0) return;  // no meals at school
  const int64_t parJour = DonnerPlacesParJour();
  // Guards the divisions by parJour below and drops an empty range.
  if (parJour <= 0 || placeFin < placeDebut) return;
  const int64_t maintenant = DonnerPlaceDeDateHeure(MaintenantCalendrier());
  const int64_t midi = ParametresBase().GrilleHoraire.PremierePlaceApresMidi - 1;  // the last morning slot
  // The planned mark of a meal set (once) or removed.
  const auto prevoir = [absent](uint8_t repas, TDateTime date, bool encoreAVenir) {
    // A locked meal keeps its planned mark whether the absence is added or removed.
    if (EstRepasVerrouille(repas, date) != 0) return;
    const bool prevu = EstRepasPrevu(repas, date);
    // BasculerEtatRepas flips, so the present mark is checked first and a repeated call changes
    // nothing. Adding needs a meal still to come, while removing works for a past one too.
    if (absent ? !prevu && encoreAVenir : prevu) BasculerEtatRepas(repas, 0, date);
  };
  // Slots are numbered on from day to day. With 20 a day, slots 45 to 70 cover day 2 (from 40) and
  // day 3 (from 60).
  for (int64_t jour = placeDebut / parJour; jour <= int64_t(placeFin) / parJour; ++jour) {
    const int64_t premiere = jour * parJour;
    // Cuts the day to the absence: in the same example 45 to 59, then 60 to 70.
    const int64_t debut = std::max<int64_t>(premiere, placeDebut), fin = std::min<int64_t>(premiere + parJour - 1, placeFin);
    const TDateTime date = std::floor(DonnerDateDePlace(int32_t(premiere)));
    // The student's canteen flags for that weekday, 1 for midday and 2 for the evening. They are
    // not the marks of a state byte, though both use low bits.
    const uint8_t repas = e.Cantine[(int64_t(date) + 5) % 7];  // Monday first
    // Midday is missed when the absence covers the last morning slot. With an afternoon starting
    // at 8 that is slot 47 of day 2, inside 45 to 59; an absence starting at 48 would leave the
    // meal alone.
    if (premiere + midi >= debut && premiere + midi <= fin && (repas & 1) != 0)
      prevoir(REPAS_MIDI, date, maintenant < premiere + midi);
    // The evening meal follows the day's range as the midday meal does: every day of the absence.
    if ((repas & 2) != 0) prevoir(REPAS_SOIR, date, maintenant < fin);
  }
}

void MettreAJourAbsencesRepasAbsence(bool absent) {
  // Works from the current absence, using its effective end and not a stored one. `absent` false
  // takes back the planned marks over the same range.
  const TArticleAbsence& a = AbsenceCourante();
  MettreAJourAbsencesRepasPlaces(a.Eleve, a.PlaceDebut, DonnerFinEffectiveAbsence(), absent);
}

// ---------------------------------------------------------------- queries

bool EstAbsenceRepasValidee() { return ValideDe(AbsenceRepasCourante()); }
bool EstAbsenceRepasEffective() {
  const TAAR& a = AbsenceRepasCourante();
  return ((a.Etat[0] | a.Etat[1]) & REPAS_EFFECTIF) != 0;
}

bool ParcourirAbsencesRepasEleveALaDate(const std::function<bool()>& traitement, TDateTime date) {
  // The year's start is rounded down to its day, so a time of day in it does not shut out the
  // first date.
  const double debutAnnee = std::floor(ParametresBase().DebutAnneeScolaire);
  if (date < debutAnnee || date >= debutAnnee + 364) return false;
  TTableDomaine::TPosition position(TableAbsenceRepas());
  // A day has one record at most, so `traitement` runs once or not at all, and the guard above
  // then restores the position. A meal that is planned but not validated is passed over.
  return RechercherAbsenceRepasEleveALaDate(std::floor(date)) && EstAbsenceRepasValidee() && traitement();
}

// debut and fin choose what the class walk covers; the day of a meal absence is not compared with
// them here, so the step must do it if it matters.
bool ParcourirAbsencesRepasClasseEntreDates(const std::function<bool()>& traitement, TDateTime debut, TDateTime fin) {
  return ParcourirElevesClasseEntreDates(debut, fin, [&] { return ParcourirAbsencesRepasEleve(traitement); });
}

bool EstAbsenceRepasSelonCriteres(const TCriteresRetards& c) {
  const TAAR& a = AbsenceRepasCourante();
  // The bounds are rounded down to days, so a meal on the last day counts even if Dernier carries
  // a time. A record with no validated meal never matches.
  if (a.Date < std::floor(c.Premier) || a.Date > std::floor(c.Dernier) || !ValideDe(a)) return false;
  // 1 in Reglement asks for settled records and 2 for unsettled ones; 3 takes both.
  if ((c.Reglement & (a.Reglee != 0 ? 1 : 2)) == 0) return false;
  return !c.CourrierDu || (a.Echeance != 0 && std::floor(MaintenantCalendrier()) >= std::floor(a.Echeance));
}

bool ParcourirAbsencesRepasEleveSelonCriteres(const TCriteresRetards& criteres, const std::function<bool()>& traitement) {
  // A record outside the criteria answers false, so the walk goes on without calling `traitement`.
  return ParcourirAbsencesRepasEleve([&] { return EstAbsenceRepasSelonCriteres(criteres) && traitement(); });
}

int32_t CompterRepasAbsentsEleveEntreDates(TDateTime debut, TDateTime fin) {
  int32_t nombre = 0;
  ParcourirAbsencesRepasEleve([&] {
    const TAAR& a = AbsenceRepasCourante();
    // Counts meals, not days: midday and evening both validated on one day add 2, a meal merely
    // planned adds 0.
    if (a.Date >= std::floor(debut) && a.Date <= std::floor(fin))
      for (uint8_t etat : a.Etat) nombre += (etat & REPAS_VALIDE) != 0 ? 1 : 0;
    return false;
  });
  return nombre;
}

void DonnerBornesDatesAbsencesRepas(TDateTime& premier, TDateTime& dernier) {
  // Opposite extremes, so the first record replaces both. With no records they stay as they are,
  // and premier is then greater than dernier.
  premier = 9223372036854775808.0, dernier = 0;
  ParcourirAbsencesRepas([&] {
    premier = std::min(premier, AbsenceRepasCourante().Date);
    dernier = std::max(dernier, AbsenceRepasCourante().Date);
    return false;
  });
}

// ---------------------------------------------------------------- texts

std::string DonnerTexteAbsenceRepas() {
  const TAAR& a = AbsenceRepasCourante();
  std::string texte = DonnerTexteJourDate(a.Date, true);
  if ((a.Etat[0] & REPAS_VALIDE) != 0) texte += " " + Traduire("KorAbsenceRepasMidi");
  // A space follows the evening's text but not midday's, so callers that join or compare texts
  // must allow for it. With no validated meal the date stands alone.
  if ((a.Etat[1] & REPAS_VALIDE) != 0) texte += " " + Traduire("KorAbsenceRepasSoir") + " ";
  return texte;
}

std::string DonnerTexteRepasAbsenceRepas() {
  const TAAR& a = AbsenceRepasCourante();
  // Validated meals alone are named; when there are none the text is empty.
  const bool midi = (a.Etat[0] & REPAS_VALIDE) != 0, soir = (a.Etat[1] & REPAS_VALIDE) != 0;
  if (midi && soir) return Traduire("KorAbsenceRepasMidi") + " " + Traduire("KorConstEt") + " " + Traduire("KorAbsenceRepasSoir");
  return midi ? Traduire("KorAbsenceRepasMidi") : soir ? Traduire("KorAbsenceRepasSoir") : std::string();
}

}  // namespace korvale
