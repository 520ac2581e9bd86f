/*
 * Keeps the students' latenesses: how they are stored, which requests change them, and how they
 * follow the calendar, the time grid, a transfer or an import. A lateness is placed by one number,
 * its place, which counts the slots of the school year: day index times places per day, plus the
 * slot in the day. Most functions work on the current lateness or the current student, so callers
 * position the tables first. Creation and deletion each go through one function, CreerRetard and
 * SupprimerRetard, which also call the follow-up hooks when these are installed. Since a student
 * can have a single lateness per place, the code that moves or replaces latenesses has to deal
 * with places already taken.
 */
#include "domain/schoollife/KorRetard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/MotifsCommuns.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "platform/AffichageMessage.h"
#include "users/DroitsSession.h"

namespace korvale {

// The list is in declaration order, which differs from the file: LettreType2 stands next to
// LettreType here but comes after the teacher on disk. The layouts below set the file order.
#define CHAMPS_RETARD(X)                                                                                        \
  X(Ident, champ::Valeur) X(Place, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer())                            \
  X(Motif, champ::Reference(".MOR").Effacer()) X(Reglee, champ::Valeur) X(LettreType, champ::Reference(".LTY").Effacer())         \
  X(LettreType2, champ::Reference(".LTY").Effacer()) X(Echeance, champ::Valeur) X(Selection, champ::Valeur)              \
  X(SMSType, champ::Reference(".STY").Effacer()) X(SelectionSMS, champ::Valeur) X(CodeEtablissement, champ::Texte)       \
  X(Duree, champ::Valeur) X(Professeur, champ::Reference(".PRO").Effacer()) X(Indicateur, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRetard, TArticleRetard, CHAMPS_RETARD)
#undef CHAMPS_RETARD

namespace {
namespace CR = ChampRetard;

// Offsets 0 to 55 are common to both layouts; version 9.0 added the teacher, the second letter
// type and the flag after them.
#define PLACES_COMMUNES_RETARD                                                                          \
  {CR::Ident}, {CR::Place}, {CR::Eleve}, {CR::Motif}, {CR::Reglee}, Bourrage(3), {CR::LettreType},     \
      {CR::Echeance}, {CR::Selection}, Bourrage(3), {CR::SMSType}, {CR::SelectionSMS},                  \
      {CR::CodeEtablissement}, Bourrage(2), {CR::Duree}
// The common part is shared by both layouts, so an entry inserted there would shift the later
// fields of old and new files alike.
inline constexpr TPlaceFichier PLACES_RETARD_AVANT_9[] = {PLACES_COMMUNES_RETARD};
inline constexpr TPlaceFichier PLACES_RETARD[] = {PLACES_COMMUNES_RETARD, {CR::Professeur}, {CR::LettreType2},
                                                  {CR::Indicateur}, Bourrage(7)};
#undef PLACES_COMMUNES_RETARD
// A base older than 9.0 is read with the first layout; the entry without `Avant` takes the others.
inline constexpr TDispositionFichier DISPOSITIONS_RETARD[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = TAILLE_FICHIER_RETARD_AVANT_9, .Places = PLACES_RETARD_AVANT_9},
    {.Taille = TAILLE_FICHIER_RETARD, .Places = PLACES_RETARD}};
inline constexpr int32_t CLE_RETARD_ELEVE_PLACE = 2;
// The unique (student, place) key is the rule much of this code works around: a move to a place
// the student already has is refused, hence the retries in DecalerRetards, the latenesses set
// aside in ConvertirPlacesRetards and the deletion before creation in ImporterRetard.
inline constexpr TCleTable CLES_RETARD[] = {
    {true,
     {KORVALE_SEGMENT(TArticleRetard, Eleve, ComparerCardinaux), KORVALE_SEGMENT(TArticleRetard, Place, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TArticleRetard, Place, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TArticleRetard, Eleve, ComparerCardinaux)}}};

// These codes write one field directly. Those of REQUETES_RETARD run a function, and together the
// two tables fill 0x0201 to 0x0216 without overlap, so a new code must be absent from both.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_RETARD[] = {
    {0x0201, CR::Place},        {0x0202, CR::Reglee},       {0x0203, CR::Reglee, true, true},
    {0x0209, CR::Echeance},     {0x020B, CR::Selection},    {0x020C, CR::Selection, true, true},
    {0x0210, CR::SelectionSMS}, {0x0211, CR::SelectionSMS, true, true},
    {0x0212, CR::Duree},        {0x0215, CR::Indicateur},   {0x0216, CR::Indicateur, true, true}};

// 0x0100: place, student ident, reason ident (0 none), minutes, establishment code, teacher ident.
inline constexpr TChampRequete LU_CREATION_RETARD[] = {lu::Entier, lu::Reference(".ELE"), lu::Entier, lu::Entier,
                                                       lu::Texte(8), lu::Bourrage(3), lu::Reference(".PRO")};
// The indexes count the entries of LU_CREATION_RETARD, padding included: the code is 4, the
// padding 5 and the teacher 6.
bool CreerRetardRecu(TContexteRequete& r) {
  // The reason is read as a plain number so that "none" can be told from "unknown": 0 is accepted
  // as no reason, while an ident that resolves to nothing refuses the request.
  const uint32_t motif = r.U32(2) == 0 ? 0 : TContexteRequete::ReferenceDe(".MOR", r.U32(2));
  if (r.Reference(1) == 0 || (r.U32(2) != 0 && motif == 0)) return false;
  return CreerRetard(r.Reference(1), r.U32(0), motif, r.Reference(6), r.Texte(4), r.U32(3));
}
// 0x020D: the letter type as a record number, 4 bytes not read, the due date, the selection.
inline constexpr TChampRequete LU_COURRIER_RETARD[] = {lu::Entier, lu::Bourrage(4), lu::Reel, lu::Octet};

// Handlers of the `Liste` form take the whole list through r.Liste(), which leaves the parameter
// free to carry a reason. The other changes act on the current lateness.
inline constexpr TRequeteTable REQUETES_RETARD[] = {
    {0x0100, LU_CREATION_RETARD, CreerRetardRecu},
    {0x0204, lu::UN_ENTIER,
     [](TContexteRequete& r) { return ModifierMotifRetardDuRetard(TContexteRequete::ReferenceDe(".MOR", r.U32(0))); },
     TFormeRequete::Parametre},
    // The reason is a record number of this base: one that names no reason refuses the request.
    {0x0205, {},
     [](TContexteRequete& r) {
       // The test has to be made here: ModifierMotifTableauRetards returns nothing, so it could
       // not report the refusal. A parameter of 0 passes and takes the reason off.
       if (r.Parametre() != 0 && !TableMotifRetard().Existe(r.Parametre())) return false;
       ModifierMotifTableauRetards(r.Liste(), r.Parametre());
       return true;
     },
     TFormeRequete::Liste},
    {0x0206, {}, RoutineFaite<SupprimerRetardsJoursNonOuvres>},
    {0x0207, lu::UN_ENTIER, TypeCourrierRecu<ModifierLettreTypeRetard, LETTRES_TYPES>, TFormeRequete::Parametre},
    {0x0208, {}, TypeCourrierListeRecu<ModifierLettreTypeRetard, LETTRES_TYPES>, TFormeRequete::ChaqueDeListe},
    {0x020A, {}, [](TContexteRequete& r) { return ModifierEcheanceRetard(static_cast<int32_t>(r.Parametre())); },
     TFormeRequete::ChaqueDeListe},
    {0x020D, LU_COURRIER_RETARD,
     [](TContexteRequete& r) { return ModifierCourrierRetard(r.U32(0), r.U8(3), r.Reel(2)); }, TFormeRequete::Parametre},
    {0x020E, lu::UN_ENTIER, TypeCourrierRecu<ModifierSMSTypeRetard, SMS_TYPES>, TFormeRequete::Parametre},
    {0x020F, {}, TypeCourrierListeRecu<ModifierSMSTypeRetard, SMS_TYPES>, TFormeRequete::ChaqueDeListe},
    {0x0213, lu::UN_ENTIER, TypeCourrierRecu<ModifierSecondeLettreTypeRetard, LETTRES_TYPES>, TFormeRequete::Parametre},
    {0x0214, {}, TypeCourrierListeRecu<ModifierSecondeLettreTypeRetard, LETTRES_TYPES>, TFormeRequete::ChaqueDeListe},
    {0x0300, {}, RoutineFaite<SupprimerRetard>, TFormeRequete::Parametre},
    {0x0301, {},
     [](TContexteRequete& r) {
       SupprimerTableauRetards(r.Liste());
       return true;
     },
     TFormeRequete::Liste},
};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RETARD = {.Extension = ".RET",
                                                         .Code = 67,
                                                         .Compteur = 66,
                                                         .Famille = 0x45,
                                                         .RequetesChamps = CHAMPS_MODIFIES_RETARD,
                                                         .TailleMemoire = sizeof(TArticleRetard),
                                                         .Champs = CR::CHAMPS,
                                                         .Dispositions = DISPOSITIONS_RETARD,
                                                         .Cles = CLES_RETARD,
                                                         .CreerParDefaut = [] {},  // no default records
                                                         .Requetes = REQUETES_RETARD,
                                                         .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_RETARD));

namespace {
template <class T>
bool ModifierChampRetard(int16_t champ, T valeur, uint16_t operation) {
  // The value goes by its address, so T must be the stored field's own type; the idents are passed
  // as uint32_t for that reason.
  return TableRetard().ModifierChamp(champ, &valeur, operation);
}
}  // namespace

// The reasons are registered first because latenesses refer to them. The hooks then let the
// student, absence, calendar and import code reach this table without depending on it.
void InitialiserRetard() {
  InitialiserMotifRetard();
  EnregistrerTableDomaine(DESCRIPTION_RETARD);
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorRetard", [](uint32_t eleve, bool) { SupprimerRetardsEleve(eleve); });
  ImportsAutreBase().Installer(".RET", "KorRetard", ImporterRetard);
  CrochetsAbsence().PlaceDernierRetardEleve.Installer("KorRetard", DonnerPlaceDernierRetardEleve);
  CrochetsCalendrier().DecalerDonnees.Enregistrer("KorRetard", DecalerRetards);
  CrochetsCalendrier().AjusterDonnees.Enregistrer("KorRetard", [] { SupprimerRetardsJoursNonOuvres(); });
  CrochetsCalendrier().PlageDates.Enregistrer("KorRetard", [](bool devoirs, TDateTime& premier, TDateTime& dernier) {
    // Homework has no lateness to report, and an empty table has no bounds worth merging.
    // Otherwise the range can only widen: `premier` goes down, `dernier` goes up.
    if (devoirs || TableRetard().Xi() == nullptr || TableRetard().Nombre() == 0) return;
    TDateTime debut = 0, fin = 0;
    DonnerBornesDatesRetards(debut, fin);
    premier = std::min(premier, debut);
    dernier = std::max(dernier, fin);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_RETARD, TableRetard, DESCRIPTION_RETARD, CR)

// ---------------------------------------------------------------- creation and changes

bool CreerRetard(uint32_t eleve, uint32_t place, uint32_t motif, uint32_t professeur, std::string_view codeEtablissement,
                 uint32_t duree) {
  TTableDomaine& t = TableRetard();
  if (t.Xi() == nullptr) return false;
  // The students and reasons get their position back, but not the latenesses: after a success the
  // new lateness must stay current, which RecreerRetard and ImporterRetard rely on.
  TTableDomaine::TPosition eleves(TableEleve()), motifs(TableMotifRetard());
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  bool cree = false;
  {
    // The inner block closes the modification before RepondreCreation announces the outcome.
    TModificationBase modification;
    // An unknown student or reason leaves `cree` false, and the refusal is still answered below.
    if (eleve != 0 && TableEleve().Existe(eleve) && (motif == 0 || TableMotifRetard().Existe(motif))) {
      t.MettreAJourCompteur();
      TArticleRetard a{};
      a.Eleve = eleve, a.Place = place, a.Motif = motif, a.Duree = duree;
      // An unknown teacher does not refuse the lateness; it is recorded without one.
      a.Professeur = ExisteDansTableDomaine(".PRO", professeur) ? professeur : 0;
      // A longer code is cut to eight characters, the length request 0x0100 also reads.
      a.CodeEtablissement.Ecrire(codeEtablissement.substr(0, 8));
      // Without a reason an empty one stands in, so the letter and SMS types handed to the
      // proposal are 0.
      const TArticleMotifRetard m = motif != 0 ? CopieArticle<TArticleMotifRetard>(TableMotifRetard(), motif)
                                               : TArticleMotifRetard{};
      const TParametresBase& p = ParametresBase();
      const TCourrierPropose c = ProposerCourrier(eleve, motif != 0, m.LettreType, m.SMSType,
                                                  p.ModelesCourriersEtSMS[1], p.ModelesCourriersEtSMS[3]);
      a.LettreType = c.LettreType, a.SMSType = c.SMSType, a.Echeance = c.Echeance;
      cree = t.Creer(OctetsArticle(a));
      if (cree && CrochetsRetard().CreerSuivi) {
        // The hook may move the current lateness while it creates the follow-up, so the number is
        // kept and the table put back on it.
        const uint32_t numero = t.NumeroCourant();
        CrochetsRetard().CreerSuivi(numero);
        PositionnerRetard(numero);
      }
    }
  }
  t.RepondreCreation(cree);
  return cree;
}

// A change of reason brings that reason's letter type with it, and no reason means no letter. The
// SMS type stays as it was.
bool ModifierMotifRetardDuRetard(uint32_t motif) {
  if (motif != 0 && !TableMotifRetard().Existe(motif)) return false;
  TArticleRetard a = RetardCourant();
  a.Motif = motif;
  a.LettreType = motif != 0 ? CopieArticle<TArticleMotifRetard>(TableMotifRetard(), motif).LettreType : 0;
  // 1.0 is a day long past, so the letter is due at once: EstRetardSelonCriteres takes 0 as "no
  // letter" and otherwise asks that today be no earlier than the due day.
  a.Echeance = a.LettreType != 0 ? 1.0 : 0;
  return TableRetard().ModifierArticle(OctetsArticle(a), 0x0204);
}

bool ModifierLettreTypeRetard(uint32_t lettreType) {
  return ExisteTypeCourrier(".LTY", lettreType) && ModifierChampRetard(CR::LettreType, lettreType, 0x0207);
}
bool ModifierCourrierRetard(uint32_t lettreType, uint8_t selection, TDateTime echeance) {
  if (!ExisteTypeCourrier(".LTY", lettreType)) return false;
  // The three fields are changed on a copy and written in one go, so they travel as the single
  // change 0x020D.
  TArticleRetard a = RetardCourant();
  a.LettreType = lettreType, a.Selection = selection, a.Echeance = echeance;
  return TableRetard().ModifierArticle(OctetsArticle(a), 0x020D);
}
bool ModifierSMSTypeRetard(uint32_t smsType) {
  return ExisteTypeCourrier(".STY", smsType) && ModifierChampRetard(CR::SMSType, smsType, 0x020E);
}
bool ModifierSecondeLettreTypeRetard(uint32_t lettreType) {
  return ExisteTypeCourrier(".LTY", lettreType) && ModifierChampRetard(CR::LettreType2, lettreType, 0x0213);
}

// An unknown reason is refused before the list is touched, so no lateness of it is changed.
void ModifierMotifTableauRetards(TListeNumeros& liste, uint32_t motif) {
  if (motif != 0 && !TableMotifRetard().Existe(motif)) return;
  TableRetard().TraiterListe(liste, 0x0205, [motif] { return ModifierMotifRetardDuRetard(motif); });
}

// ---------------------------------------------------------------- deletion

bool SupprimerRetard() {
  // Answers false on every path, whether a record went or not; the callers below ignore the
  // result.
  TTableDomaine& t = TableRetard();
  const uint32_t numero = t.NumeroCourant();
  if (t.Xi() == nullptr || numero == 0 || !PositionnerRetard(numero)) return false;
  const TCrochetsRetard& c = CrochetsRetard();
  // The hook may move the table or remove the record, so the lateness is looked up again by number
  // before it is deleted.
  if (c.SupprimerElementsDossier) c.SupprimerElementsDossier(numero);
  // Its follow-ups then go by their kind's deletion rule (".SUI"), first of the record's rules.
  if (PositionnerRetard(numero)) t.Supprimer();
  return false;
}

bool SupprimerRetardsJoursNonOuvres() {
  TTableDomaine& t = TableRetard();
  // Without an open table there is nothing to delete, which counts as success.
  if (t.Xi() == nullptr) return true;
  TTraitementEnCours traitement(t.CodeRequete(0x0206));
  TModificationBase modification;
  // Records are deleted under the walk itself; answering false makes it carry on to the next.
  t.Parcourir([] {
    const TDateTime date = DonnerDateDePlace(int32_t(RetardCourant().Place));
    if (!EstJourSemaineTravaille(date) || EstJourFerie(date)) SupprimerRetard();
    return false;
  });
  return true;
}

// ---------------------------------------------------------------- walks and queries

bool ParcourirRetardsEleveAuJour(const std::function<bool()>& traitement, TDateTime date) {
  // The school year is taken as 364 days, 52 full weeks, from the day it starts; the time of day
  // is dropped so that the first day counts whole.
  const double debutAnnee = std::floor(ParametresBase().DebutAnneeScolaire);
  if (date < debutAnnee || date >= debutAnnee + 364) return false;
  const int64_t premiere = DonnerPlaceDeDate(date), borne = int64_t(DonnerPlaceDeDateHeure(date)) + DonnerPlacesParJour();
  return ParcourirRetardsEleve([&] {
    const int64_t place = RetardCourant().Place;
    return place >= premiere && place < borne && traitement();
  });
}

int32_t CompterRetardsEleveSansCoursEntreDates(uint32_t eleve, TDateTime debut, TDateTime fin) {
  int32_t nombre = 0;
  for (uint32_t numero : RetardsDeEleve(eleve)) {
    const uint32_t place = CopieArticle<TArticleRetard>(TableRetard(), numero).Place;
    const TDateTime date = DonnerDateDePlace(int32_t(place));
    // Days are compared, not times, so a lateness on the afternoon of the last day still counts.
    if (std::floor(date) < std::floor(debut) || std::floor(date) > std::floor(fin)) continue;
    int32_t decalage = 0;
    // Counts a lateness on an open half-day when the student has no lesson at that place.
    if (EstDemiJourneeOuvreeDate(EstPlaceApresMidi(int32_t(place)) ? 1 : 0, true, date) &&
        DonnerCoursEleveALaPlace(eleve, int32_t(place), decalage) == 0)
      ++nombre;
  }
  return nombre;
}

bool EleveARetardALaPlace(uint32_t place) {
  // The two fields are exactly those of the unique key, so one search settles it for the current
  // student.
  TArticleRetard modele{};
  modele.Eleve = TableEleve().NumeroCourant();
  modele.Place = place;
  return TableRetard().Rechercher(CLE_RETARD_ELEVE_PLACE, OctetsArticle(modele));
}

bool EleveARetardEntrePlaces(uint32_t debut, uint32_t fin) {
  // Both bounds are included, and the walk stops at the first lateness that fits.
  return ParcourirRetardsEleve([&] { return RetardCourant().Place >= debut && RetardCourant().Place <= fin; });
}

// At most one can match, thanks to the unique key, so the first found is the answer; 0 means none.
uint32_t DonnerRetardEleveALaPlace(uint32_t eleve, uint32_t place) {
  for (uint32_t numero : RetardsDeEleve(eleve))
    if (CopieArticle<TArticleRetard>(TableRetard(), numero).Place == place) return numero;
  return 0;
}

uint32_t DonnerDernierRetardEleve() {
  // "Last" means the end of the RetardsDeEleve list, so its order decides. On success that
  // lateness also becomes current.
  const std::vector<uint32_t> retards = RetardsDeEleve(TableEleve().NumeroCourant());
  return retards.empty() || !PositionnerRetard(retards.back()) ? 0 : retards.back();
}

// -1 stands for none because 0 is a real place, the first slot of the year; the 64-bit result
// keeps it apart from any stored place.
int64_t DonnerPlaceDernierRetardEleve(uint32_t eleve) {
  if (TableRetard().Xi() == nullptr) return -1;
  const std::vector<uint32_t> retards = RetardsDeEleve(eleve);
  return retards.empty() ? -1 : int64_t(CopieArticle<TArticleRetard>(TableRetard(), retards.back()).Place);
}

void DonnerBornesDatesRetards(TDateTime& premier, TDateTime& dernier) {
  // With no lateness the bounds stay crossed, `premier` above `dernier`, so a caller must test for
  // an empty table or for that.
  premier = 9223372036854775808.0;  // 2^63: none
  dernier = 0;
  ParcourirRetards([&] {
    const TDateTime date = DonnerDateDePlace(int32_t(RetardCourant().Place));
    premier = std::min(premier, date);
    dernier = std::max(dernier, date);
    return false;
  });
}

// Looks at the current student and answers 0 for no conflict, 1 for absent at this place, 2 for an
// open absence begun before it.
int32_t DonnerConflitAbsenceRetard(uint32_t place) {
  // With no absence table registered or open, no conflict can be told, and the lateness is
  // allowed.
  if (DonnerTableDomaine(".ABE") == nullptr || TableAbsence().Xi() == nullptr) return 0;
  if (EstEleveAbsentEntrePlaces(int32_t(place), int32_t(place)) != 0) return 1;
  TTableDomaine::TPosition position(TableAbsence());
  return DonnerAbsenceOuverteEleve() && AbsenceCourante().PlaceDebut < place ? 2 : 0;
}

bool EstRetardSelonCriteres(const TCriteresRetards& c) {
  const TArticleRetard& a = RetardCourant();
  const uint32_t numero = TableRetard().NumeroCourant();
  const double jour = std::floor(DonnerDateDePlace(int32_t(a.Place)));
  if (jour < std::floor(c.Premier) || jour > std::floor(c.Dernier)) return false;
  if (!c.DatesEtReglementSeulement) {
    // An empty reason list refuses everything in this branch, and a lateness without reason passes
    // only when 0 is in the list.
    if (std::find(c.Motifs.begin(), c.Motifs.end(), a.Motif) == c.Motifs.end()) return false;
    // The student must have more than the minimum: with 2, the third lateness is the first to let
    // them through.
    if (uint32_t(CompterRetardsEleveEntreDates(c.Premier, c.Dernier)) <= c.NombreMinimum) return false;
    const TCrochetsRetard& k = CrochetsRetard();
    // Without the counting hook the count is 0, so any minimum above 0 refuses.
    if (c.CompterLettres && (k.CompterLettresSuivis ? uint32_t(k.CompterLettresSuivis(numero)) : 0) < c.LettresMinimum)
      return false;
    if (c.SansSuiviRepondu && k.ASuiviAvecReponse && k.ASuiviAvecReponse(numero)) return false;
  }
  // `Reglement` is a mask: 1 accepts settled latenesses, 2 unsettled ones, 3 both. With 1, an
  // unsettled lateness gives 1 & 2 = 0 and is refused.
  if ((c.Reglement & (a.Reglee != 0 ? 1 : 2)) == 0) return false;
  if (c.CourrierDu && (a.Echeance == 0 || std::floor(MaintenantCalendrier()) < std::floor(a.Echeance))) return false;
  return true;
}

bool ParcourirRetardsEleveSelonCriteres(const TCriteresRetards& criteres, const std::function<bool()>& traitement) {
  return ParcourirRetardsEleve([&] { return EstRetardSelonCriteres(criteres) && traitement(); });
}

namespace {
// The current lateness's day lies within the days of [debut, fin].
bool EstRetardEntreDates(TDateTime debut, TDateTime fin) {
  const double jour = std::floor(DonnerDateDePlace(int32_t(RetardCourant().Place)));
  return jour >= std::floor(debut) && jour <= std::floor(fin);
}
}  // namespace
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_RETARD_COMPTES, TableRetard)
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_RETARD_COMPTES_CRITERES, TableRetard)

bool ParcourirRetardsClasseEntreDates(const std::function<bool()>& traitement, TDateTime debut, TDateTime fin) {
  // The dates go to the walk over the class's students; the latenesses are handed over without a
  // date test of their own. A true from `traitement` ends the inner walk and, passed on, the outer
  // one.
  return ParcourirElevesClasseEntreDates(debut, fin, [&] { return ParcourirRetardsEleve(traitement); });
}

// A lateness stores no subject, so it is deduced from the lesson the student has at that place; 0
// when there is none.
uint32_t DonnerMatiereDuRetard() {
  int32_t decalage = 0;
  const uint32_t cours = DonnerCoursEleveALaPlace(RetardCourant().Eleve, int32_t(RetardCourant().Place), decalage);
  return cours == 0 ? 0 : CopieArticle<TArticleCours>(TableCours(), cours).Matiere;
}

std::string DonnerTexteDateRetard(bool avecJour) {
  return DonnerTexteJourDate(DonnerDateDePlace(int32_t(RetardCourant().Place)), avecJour);
}

std::string DonnerTexteRetard(bool avecDuree) {
  // Without the duration, the text still begins with the separating space.
  return (avecDuree ? "de " + DonnerTexteDureeRetard() : std::string()) + " " + DonnerTexteDateRetard(true) + "-" +
         DonnerTexteHeureRetard();
}

std::string DonnerTexteHeureRetard() {
  // The remainder by the places per day is the slot in the day: with 20 a day, place 67 is slot 7
  // of day 3. The test on `p` avoids a division by zero.
  const int32_t p = DonnerPlacesParJour();
  return p > 0 ? DonnerLibelleHeurePlace(int32_t(RetardCourant().Place % uint32_t(p))) : std::string();
}
std::string DonnerTexteDureeRetard() {
  const uint32_t duree = RetardCourant().Duree;
  return duree == 0 ? "-" : std::to_string(duree) + " " + Traduire("KorRetardMn");
}

// ---------------------------------------------------------------- the attendance screen's selection

namespace {
// Without the hook the selection is empty, so the functions below do nothing.
std::vector<uint32_t> ElevesSelection() {
  return CrochetsRetard().ElevesSelection ? CrochetsRetard().ElevesSelection() : std::vector<uint32_t>{};
}
}  // namespace

bool CreerRetardEleveCourant(uint32_t place, uint32_t duree) {
  const uint32_t motif = CrochetsRetard().MotifCourant ? CrochetsRetard().MotifCourant() : 0;
  return CreerRetard(TableEleve().NumeroCourant(), place, motif, DonnerProfesseurConnecte(), "", duree);
}

bool SelectionARetardALaPlace(uint32_t place) {
  for (uint32_t eleve : ElevesSelection())
    if (DonnerRetardEleveALaPlace(eleve, place) != 0) return true;
  return false;
}

void SupprimerRetardsSelectionALaPlace(uint32_t place) {
  for (uint32_t eleve : ElevesSelection())
    if (const uint32_t retard = DonnerRetardEleveALaPlace(eleve, place)) SupprimerRetardDeNumero(retard);
}

void CreerRetardsSelectionALaPlace(uint32_t place, uint32_t duree) {
  // The refusals are counted during the loop and told in one message at the end, not student by
  // student.
  const std::vector<uint32_t> eleves = ElevesSelection();
  int32_t absents = 0, ouvertes = 0;
  for (uint32_t eleve : eleves) {
    // Creation and the conflict test both look at the current student, so each is made current in
    // turn and the former one comes back at the end of the round.
    TTableDomaine::TPosition position(TableEleve());
    if (!LireArticleXi(TableEleve().Xi(), eleve)) continue;
    switch (DonnerConflitAbsenceRetard(place)) {
      case 0: CreerRetardEleveCourant(place, duree); break;
      case 1: ++absents; break;
      default: ++ouvertes; break;
    }
  }
  // One kind of refusal is told, absences first: out of six students with 2 absent and 3 with an
  // open absence, the message speaks of the 2. A selection of one student gets a wording of its
  // own.
  if (absents + ouvertes == 0) return;
  std::string message;
  if (eleves.size() == 1)
    message = absents != 0 ? "L'\xE9l\xE8ve est absent \xE0 cette place, le retard ne peut lui \xEAtre attribu\xE9"
                           : "L'\xE9l\xE8ve a une absence ouverte, le retard ne peut lui \xEAtre attribu\xE9";
  else if (absents == 1)
    message = "Un des \xE9l\xE8ves est absent \xE0 cette place, le retard ne peut lui \xEAtre attribu\xE9";
  else if (absents > 1)
    message = std::to_string(absents) +
              " \xE9l\xE8ves sont absents \xE0 cette place, le retard ne peut leur \xEAtre attribu\xE9";
  else if (ouvertes == 1)
    message = "Un des \xE9l\xE8ves a une absence ouverte, le retard ne peut lui \xEAtre attribu\xE9";
  else
    message = std::to_string(ouvertes) +
              " \xE9l\xE8ves ont une absence ouverte, le retard ne peut leur \xEAtre attribu\xE9";
  AfficherMessage(true, message, "", kmInformation, bmOk);
}

void BasculerRetardsSelectionALaPlace(uint32_t place, uint32_t duree) {
  if (SelectionARetardALaPlace(place)) {
    // The common reason has to be read before the deletion, while the latenesses still carry it.
    const uint32_t commun =
        CrochetsRetard().MotifCommunSelection ? CrochetsRetard().MotifCommunSelection(place) : 0;
    SupprimerRetardsSelectionALaPlace(place);
    const uint32_t courant = CrochetsRetard().MotifCourant ? CrochetsRetard().MotifCourant() : 0;
    // Same reason as the screen's current one: the command was meant to take the latenesses off.
    // With another reason they are made again with the current one, so the command changes the
    // reason.
    if (commun == courant) return;
  }
  CreerRetardsSelectionALaPlace(place, duree);
}

// ---------------------------------------------------------------- the calendar and the grid

namespace {
// `a` made again: created for its student, place and reason, then written whole over the new
// record (its position and ident kept). Current on success.
bool RecreerRetard(const TArticleRetard& a, std::string_view code) {
  // CreerRetard proposes a letter, an SMS and a due date; writing `a` over the new record puts its
  // former ones back. A refused creation leaves nothing to overwrite.
  if (!CreerRetard(a.Eleve, a.Place, a.Motif, a.Professeur, code, a.Duree)) return false;
  TArticleRetard recree = a;
  recree.Position = RetardCourant().Position;
  recree.Ident = RetardCourant().Ident;
  ModifierRetard(recree);
  return true;
}
bool RecreerRetard(const TArticleRetard& a) { return RecreerRetard(a, a.CodeEtablissement.Lire()); }
}  // namespace

void RecreerRetardsApresTransfertGEP(const TTransfertRetardsGEP& transfert) {
  if (TableRetard().Xi() == nullptr || transfert.CreneauDeHeure == nullptr) return;
  TModificationBase modification;
  const TCrochetsRetard& c = CrochetsRetard();
  const double debutAnnee = std::floor(ParametresBase().DebutAnneeScolaire);
  const auto ancienDe = [&](uint32_t eleve, uint32_t place) -> int64_t {
    for (size_t i = 0; i < transfert.Anciens.size(); ++i)
      if (transfert.Anciens[i].Eleve == eleve && transfert.Anciens[i].Place == place) return int64_t(i);
    return -1;
  };
  // A token list shorter than the former latenesses reads as 0, meaning no follow-ups to restore.
  const auto jetonDe = [&](size_t i) { return i < transfert.JetonsSuivisAnciens.size() ? transfert.JetonsSuivisAnciens[i] : 0; };
  for (const TRetardGEP& ligne : transfert.Lignes) {
    const int32_t creneau = ligne.Ignore ? -1 : transfert.CreneauDeHeure(ligne.Heure);
    if (creneau < 0 || std::floor(ligne.Date) < debutAnnee || std::floor(ligne.Date) >= debutAnnee + 364) continue;
    // The day's first place plus the slot: with 20 places a day, slot 4 of day 3 is place 64.
    const uint32_t place = uint32_t(DonnerPlaceDeDate(ligne.Date) + creneau);
    // A refused line is skipped, so when two lines give a student the same place, the first one
    // stays.
    if (!CreerRetard(ligne.Eleve, place, ligne.Motif, 0, transfert.CodeEtablissement, ligne.Duree)) continue;
    const int64_t ancien = ancienDe(ligne.Eleve, place);
    if (ancien < 0) continue;
    // What the family was told of the former lateness stays with the new one.
    const TArticleRetard& a = transfert.Anciens[size_t(ancien)];
    TArticleRetard nouveau = RetardCourant();
    nouveau.LettreType = a.LettreType, nouveau.Echeance = a.Echeance, nouveau.Selection = a.Selection;
    nouveau.SMSType = a.SMSType, nouveau.SelectionSMS = a.SelectionSMS;
    ModifierRetard(nouveau);
    // The follow-ups come last because they attach to the number the new lateness has just
    // received.
    if (jetonDe(size_t(ancien)) != 0 && c.RecreerSuivis) c.RecreerSuivis(jetonDe(size_t(ancien)), TableRetard().NumeroCourant());
  }
  // The former lateness of another establishment (the student's or their own) come back.
  for (size_t i = 0; i < transfert.Anciens.size(); ++i) {
    const TArticleRetard& a = transfert.Anciens[i];
    const std::string codeEleve = transfert.CodeEtablissementEleve ? transfert.CodeEtablissementEleve(a.Eleve) : "";
    const std::string code = a.CodeEtablissement.Lire();
    // Skipped when neither code points elsewhere. For a transfer of "A", a lateness marked "B" is
    // made again even if the student has no code, while one with both codes empty is not.
    if ((codeEleve.empty() || codeEleve == transfert.CodeEtablissement) &&
        (code.empty() || code == transfert.CodeEtablissement))
      continue;
    if (RecreerRetard(a, transfert.CodeEtablissement) && jetonDe(i) != 0 && c.RecreerSuivis)
      c.RecreerSuivis(jetonDe(i), TableRetard().NumeroCourant());
  }
}

void DecalerRetards(TDateTime ancienne, TDateTime nouvelle) {
  TTableDomaine& t = TableRetard();
  const int32_t p = DonnerPlacesParJour();
  // A change within the same day moves no place, so it ends here.
  if (t.Xi() == nullptr || t.Nombre() == 0 || p <= 0 || std::floor(ancienne) == std::floor(nouvelle)) return;
  TModificationBase modification;
  // Places count from the start of the year, so a start moved 7 days later, at 20 places a day,
  // gives 140: place 200 becomes 60 and keeps its calendar date.
  const int64_t decalage = int64_t(std::trunc((nouvelle - ancienne) * p));
  const int64_t derniere = int64_t(p) * 364;
  // One lateness moved, or deleted when it falls outside the year: false when its place is taken.
  const auto deplacer = [&]() {
    const int64_t place = int64_t(RetardCourant().Place) - decalage;
    // The comma drops SupprimerRetard's answer: a lateness out of the year is settled, not to be
    // retried.
    if (place < 0 || place > derniere) return SupprimerRetard(), true;
    return ModifierPlaceRetard(uint32_t(place));
  };
  std::vector<uint32_t> refusees;
  t.Parcourir([&] {
    if (!deplacer()) refusees.push_back(t.NumeroCourant());
    return false;
  });
  // Every lateness moves by the same days: each round frees the places the next needs; a round
  // that moves none ends the retries.
  ReessayerParTours(refusees, [&](uint32_t numero) { return PositionnerRetard(numero) && deplacer(); });
  // What still cannot move keeps its former place and is written to the trace.
  for (uint32_t numero : refusees)
    TracerTraitements("Retard " + std::to_string(DonnerNumeroRetard(numero)) + " non deplace : place prise");
}

// `pas` and `placesParJour` describe the former grid, while the current one is read from the
// settings, so the new grid must already be in force. From 20 places of 30 minutes to 10 of 60,
// place 47 is day 2, slot 7, minute 210, and becomes 2 * 10 + 3 = 23. Place 46 also gives 23,
// which is how two latenesses can meet.
void ConvertirPlacesRetards(int32_t pas, int32_t placesParJour) {
  TTableDomaine& t = TableRetard();
  const int32_t p = DonnerPlacesParJour(), longueur = ParametresBase().GrilleHoraire.PasHoraire;
  if (t.Xi() == nullptr || p <= 0 || longueur <= 0 || pas <= 0 || placesParJour <= 0) return;
  TModificationBase modification;
  std::vector<std::pair<TArticleRetard, uint32_t>> misDeCote;  // the lateness and its follow-ups' token
  for (uint32_t numero : t.Numeros(1)) {
    if (!PositionnerRetard(numero)) continue;
    TArticleRetard a = RetardCourant();
    const int64_t minutes = int64_t(a.Place % uint32_t(placesParJour)) * pas;
    // The time falls after the end of the new day, so no place can hold it.
    if (minutes >= int64_t(p) * longueur) {
      SupprimerRetard();
      continue;
    }
    a.Place = uint32_t(minutes / longueur + int64_t(a.Place / uint32_t(placesParJour)) * p);
    if (ModifierPlaceRetard(a.Place)) continue;
    // Another lateness of the student still holds the place: made again once all moved.
    const TCrochetsRetard& c = CrochetsRetard();
    // The follow-ups are put aside before the deletion, which would take them along. The copy
    // already holds the converted place, where it will be made again.
    misDeCote.emplace_back(a, c.MettreSuivisDeCote ? c.MettreSuivisDeCote(numero, false) : 0);
    // The hook may have moved the table, and SupprimerRetard deletes the current lateness.
    PositionnerRetard(numero);
    SupprimerRetard();
  }
  for (const auto& [a, jeton] : misDeCote)
    if (RecreerRetard(a) && jeton != 0 && CrochetsRetard().RecreerSuivis)
      CrochetsRetard().RecreerSuivis(jeton, TableRetard().NumeroCourant());
}

void ImporterRetard(const TArticleRetard& autre, uint32_t identifiant, TImportateurAutreBase& importateur) {
  TTableDomaine& t = TableRetard();
  const TTranslateurCle& translateur = importateur.Translateur;
  if (t.Xi() == nullptr || autre.Eleve == 0) return;
  TArticleRetard a = autre;
  a.Eleve = TraduireReferenceImport(translateur, ".ELE", autre.Eleve);
  // Without a counterpart for its student the lateness cannot be attached to anyone, so it is left
  // out.
  if (a.Eleve == 0) return;
  a.Motif = TraduireReferenceImport(translateur, ".MOR", autre.Motif);
  a.LettreType = TraduireReferenceImport(translateur, ".LTY", autre.LettreType);
  a.LettreType2 = TraduireReferenceImport(translateur, ".LTY", autre.LettreType2);
  a.SMSType = TraduireReferenceImport(translateur, ".STY", autre.SMSType);
  a.Professeur = TraduireReferenceImport(translateur, ".PRO", autre.Professeur);
  // An imported lateness replaces the local one of the same student and place, and takes the
  // follow-ups that recorded what the family was sent.
  const TCrochetsRetard& c = CrochetsRetard();
  uint32_t jeton = 0;
  // The search uses the translated student, since the local table knows only its own numbers.
  if (const uint32_t locale = DonnerRetardEleveALaPlace(a.Eleve, a.Place)) {
    if (c.MettreSuivisDeCote) jeton = c.MettreSuivisDeCote(locale, true);
    // The local lateness must go before the creation, or the unique key would refuse the imported
    // one; its follow-ups were set aside just before for the same reason.
    SupprimerRetardDeNumero(locale);
  }
  if (!RecreerRetard(a)) return;
  // Registers the new number so that imported records referring to this lateness can be
  // translated. It relies on RecreerRetard leaving the new record current.
  importateur.Translateur.AjouterTraduction(".RET", identifiant, t.NumeroCourant());
  if (jeton != 0 && c.RecreerSuivis) c.RecreerSuivis(jeton, t.NumeroCourant());
}

}  // namespace korvale
