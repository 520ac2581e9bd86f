/*
 * Describes the table of a punishment's schedules (who supervises, where, when, done or not),
 * checks it, answers questions about it and changes it. The description and its verifiers are
 * constant tables that InitialiserProgrammationPunition registers together with the orders.
 * Questions about one punishment copy its schedules through Programmations and then reduce the
 * copies to a yes/no, a smallest value or a text. Changes go through orders: a wrapper fills the
 * numbered parameters and runs the order, and the AvantEcriture steps keep the state and the
 * realisation date in agreement. The modifying wrappers take no schedule number, so the table must
 * already stand on the schedule to change.
 */
#include "domain/schoollife/KorProgrammationPunition.h"

#include <algorithm>
#include <cstring>

#include "domain/orders/OrdresKor_ProgrammationPunition.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/KorProfesseur.h"
#include "netbase/NetXiKor.h"

namespace korvale {

// The same list is instantiated here and registered in InitialiserProgrammationPunition, so an
// order added to the list gets both.
KORVALE_INSTANCIER_ORDRES(ORDRES_PROGRAMMATION_PUNITION)

namespace {
namespace CPP = ChampProgrammationPunition;
using TAPP = TArticleProgrammationPunition;
constexpr int32_t CLE_PUNITION = 3;

// The verifiers and the order steps receive raw bytes. These two views are valid only on a record
// in the memory layout of TAPP, not on the file layout described below.
const TAPP& ProgrammationDe(const uint8_t* article) { return *reinterpret_cast<const TAPP*>(article); }
TAPP& ProgrammationDe(uint8_t* article) { return *reinterpret_cast<TAPP*>(article); }

bool ProfesseurSurveillantSain(const uint8_t* a) {
  return EstReferenceSaineDiscipline(".PRO", ProgrammationDe(a).NoProfesseurSurveillant);
}
// The staff member's loss is reported only when the teacher's is not.
bool AgentSurveillantSain(const uint8_t* a) {
  // Answering "sound" when the teacher is lost keeps one schedule from being reported twice. The
  // teacher's repair clears both references, so nothing is left for this check to find afterwards.
  return !ProfesseurSurveillantSain(a) || EstReferenceSaineDiscipline(".AGE", ProgrammationDe(a).NoAgentSurveillant);
}
// Both references go together, whichever one was lost: a schedule whose teacher is gone also loses
// its staff member, even if that one still exists.
void EffacerSurveillants(uint8_t* a, int32_t) {
  ProgrammationDe(a).NoAgentSurveillant = 0;
  ProgrammationDe(a).NoProfesseurSurveillant = 0;
}
std::string TexteTraceProgrammation(const uint8_t* a) { return DonnerTexteIdentificationProgrammation(ProgrammationDe(a)); }

// Order of the fields in the file record; Bourrage(n) stands for n bytes that hold no field.
// Moving or dropping an entry would shift the fields after it and misread existing files. Position
// has no entry here, although key 2 sorts on it.
inline constexpr TPlaceFichier PLACES_PROGRAMMATION_PUNITION[] = {
    {CPP::Ident},           {CPP::NumeroPunition},     {CPP::DateExecution}, {CPP::Place},
    Bourrage(4),            {CPP::Duree},              {CPP::NumeroLieuDossier}, {CPP::NoAgentSurveillant},
    {CPP::NoProfesseurSurveillant}, Bourrage(4),       {CPP::DateRealisation},   {CPP::_Etat},
    {CPP::Commentaire},     Bourrage(7),               {CPP::DateReport}};
inline constexpr TDispositionFichier DISPOSITIONS_PROGRAMMATION_PUNITION[] = {
    {.Taille = 328, .Places = PLACES_PROGRAMMATION_PUNITION}};
// The keys listed here are numbered from 2: the first is the position key named by ClePosition,
// the second is key 3. Key 3 sorts by punishment, then execution date, then place, so the
// schedules of one punishment are neighbours in date order.
inline constexpr TCleTable CLES_PROGRAMMATION_PUNITION[] = {
    {false, {KORVALE_SEGMENT(TAPP, Position, ComparerEntiers)}},
    {false,
     {KORVALE_SEGMENT(TAPP, NumeroPunition, ComparerCardinaux), KORVALE_SEGMENT(TAPP, DateExecution, ComparerReels),
      KORVALE_SEGMENT(TAPP, Place, ComparerEntiers)}}};
// The literal is cut after "r\xE9" because a hexadecimal escape takes as many hex digits as follow
// it: joined, the "f" would be read as part of the escape.
#define TEXTE_VERIFICATION "V\xE9rification ProgrammationPunition : Perte r\xE9" "f\xE9rence "
// A lost punishment deletes the schedule, and a punishment number of 0 counts as lost too. The
// place check is skipped when its table is absent. The teacher entry stands before the agent
// entry, which relies on the teacher's result.
inline constexpr TVerificateurTable VERIFICATEURS_PROGRAMMATION_PUNITION[] = {
    {.Texte = TEXTE_VERIFICATION "punition ", .Champ = CPP::NumeroPunition,
     .Supprimer = SupprimerVerifie<&SupprimerProgrammationPunition, true>, .ZeroPerdu = true},
    {.Texte = TEXTE_VERIFICATION "lieu ", .Champ = CPP::NumeroLieuDossier, .TableAbsenteSaine = true},
    {.Texte = TEXTE_VERIFICATION "professeur ", .Verifier = ProfesseurSurveillantSain, .Reparer = EffacerSurveillants},
    {.Texte = TEXTE_VERIFICATION "agent ", .Verifier = AgentSurveillantSain, .Reparer = EffacerSurveillants}};
#undef TEXTE_VERIFICATION
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_PROGRAMMATION_PUNITION = {
    .Extension = ".PRP",
    .Nom = "PROGRAMMATIONPUNITION",
    .TailleMemoire = sizeof(TAPP),
    .Champs = CPP::CHAMPS,
    .Dispositions = DISPOSITIONS_PROGRAMMATION_PUNITION,
    .Cles = CLES_PROGRAMMATION_PUNITION,
    .ClePosition = 2,
    .Depuis = {10, 0, 0, 0},
    .Forme = TFormeDeclaration::Classe,
    .Classe = "TNetProgrammationPunition",
    .NumerotationAutomatique = true,
    .Verificateurs = VERIFICATEURS_PROGRAMMATION_PUNITION,
    .TexteTrace = TexteTraceProgrammation};
// A description that breaks the table rules stops the build instead of failing when the table is
// registered.
static_assert(EstDescriptionValide(DESCRIPTION_PROGRAMMATION_PUNITION));

// ---------------------------------------------------------------- the orders' own steps

void TEntiteProgrammationPunition::VerifierReferences(const uint8_t* modele) {
  // Checks run in this order and the first failure raises its code with the offending number, so a
  // model with several bad references reports one of them. The punishment comes first and must
  // pass EstPunitionValide, not just exist in a table.
  const TAPP& p = ProgrammationDe(modele);
  if (!EstPunitionValide(p.NumeroPunition)) LeverExceptionResultatParCode(109, p.NumeroPunition);
  if (!ExisteDansTableDomaine(".LDO", p.NumeroLieuDossier)) LeverExceptionResultatParCode(72, p.NumeroLieuDossier);
  if (!ExisteDansTableDomaine(".AGE", p.NoAgentSurveillant)) LeverExceptionResultatParCode(111, p.NoAgentSurveillant);
  if (!ExisteDansTableDomaine(".PRO", p.NoProfesseurSurveillant))
    LeverExceptionResultatParCode(41, p.NoProfesseurSurveillant);
}

void TModifierDateRealisationProgrammationPunition::AvantEcriture(uint8_t* article) {
  TAPP& p = ProgrammationDe(article);
  // The date decides the state. A date sets state 1; clearing it takes state 1 back to 0 but
  // leaves another state alone, so a schedule in state 2 stays in 2.
  if (p.DateRealisation > 0)
    p._Etat = 1;
  else if (p._Etat == 1)
    p._Etat = 0;
}

void TModifierEtatProgrammationPunition::AvantEcriture(uint8_t* article) {
  TAPP& p = ProgrammationDe(article);
  // The reverse rule: state 1 copies the execution date over the realisation date, replacing a
  // different date entered before, and other states clear it. For example, execution 45000 and
  // realisation 45003 become 45000 and 45000 when state 1 is written.
  p.DateRealisation = p._Etat == 1 ? p.DateExecution : 0;
}

// ---------------------------------------------------------------- table

void InitialiserProgrammationPunition() {
  EnregistrerTableDomaine(DESCRIPTION_PROGRAMMATION_PUNITION);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_PROGRAMMATION_PUNITION)
}

KORVALE_DEFINIR_ALIAS(ALIAS_PROGRAMMATION_PUNITION, TableProgrammationPunition,
                      DESCRIPTION_PROGRAMMATION_PUNITION, CPP)
void InitialiserArticleProgrammationPunition(TAPP& article) {
  TableProgrammationPunition().InitialiserArticle(reinterpret_cast<uint8_t*>(&article));
}

std::string DonnerTexteIdentificationProgrammation(const TAPP& p) {
  return "Ident = " + std::to_string(p.Ident) + ";Punition No = " + std::to_string(p.NumeroPunition) +
         ";Date Execution = " + DateCourteVersTexte(p.DateExecution) + ";";
}

// ---------------------------------------------------------------- walks and questions

std::vector<uint32_t> DonnerProgrammationsDeSurveillantProfesseur(uint32_t professeur) {
  // No key starts with the supervising teacher, so the condition is tested on the current record
  // as the table is walked.
  return TableProgrammationPunition().Numeros(
      0, [professeur] { return ProgrammationPunitionCourante().NoProfesseurSurveillant == professeur; });
}
bool ParcourirProgrammationsDeSurveillantProfesseur(uint32_t professeur, const std::function<bool()>& traitement) {
  // The list of numbers is complete before the first call, so a treatment that changes the
  // supervisor does not alter which schedules are visited.
  return TableProgrammationPunition().ParcourirNumeros(DonnerProgrammationsDeSurveillantProfesseur(professeur),
                                                       traitement);
}
bool ParcourirProgrammationsDeLieu(uint32_t lieu, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableProgrammationPunition();
  return t.ParcourirNumeros(t.Numeros(0, [lieu] { return ProgrammationPunitionCourante().NumeroLieuDossier == lieu; }),
                            traitement);
}

namespace {
// The punishment's schedules as copies, in key 3 order.
std::vector<TAPP> Programmations(uint32_t punition) {
  std::vector<TAPP> liste;
  // Copies let the callers loop without depending on the table's current record, which a rank or a
  // lookup may move.
  for (uint32_t n : DonnerProgrammationsDePunition(punition))
    liste.push_back(CopieArticle<TAPP>(TableProgrammationPunition(), n));
  return liste;
}
template <class F>
bool ExisteProgrammation(uint32_t punition, F&& condition) {
  const std::vector<TAPP> liste = Programmations(punition);
  return std::any_of(liste.begin(), liste.end(), condition);
}
// The earliest date over the schedules, from the first day of the year + 364; 0 without any.
TDateTime PremiereDate(uint32_t punition, double TAPP::*champ) {
  const std::vector<TAPP> liste = Programmations(punition);
  if (liste.empty()) return 0;
  // The starting value is also a ceiling: with a year starting at 45000, the result never exceeds
  // 45364. A date of 0 counts as the smallest, so one schedule without the date gives 0, as does a
  // punishment without schedules.
  TDateTime premiere = ParametresBase().DebutAnneeScolaire + 364;
  for (const TAPP& p : liste) {
    // The schedules are packed: the date reached through the member pointer may be unaligned,
    // so it is read by copy.
    double date;
    std::memcpy(&date, reinterpret_cast<const char*>(&(p.*champ)), sizeof date);
    premiere = std::min(premiere, date);
  }
  return premiere;
}
// The smallest of `rang` over the schedules; 0 without any.
template <class F>
int32_t PlusPetit(uint32_t punition, F&& rang) {
  const std::vector<TAPP> liste = Programmations(punition);
  if (liste.empty()) return 0;
  // A rank of 0 wins over the others: ranks 2003, 0 and 1001 give 0.
  int32_t plusPetit = rang(liste.front());
  for (const TAPP& p : liste) plusPetit = std::min(plusPetit, rang(p));
  return plusPetit;
}
// Ranks start at 1, leaving 0 for a number not in the list: in {8, 5, 9}, 5 has rank 2.
int32_t RangDans(const std::vector<uint32_t>& numeros, uint32_t numero) {
  const auto it = std::find(numeros.begin(), numeros.end(), numero);
  return it == numeros.end() ? 0 : int32_t(it - numeros.begin()) + 1;
}
// Sort rank made of 1000 times the function's rank plus the person's rank; the teacher is looked
// at first when both references are set. With a function of rank 2, the third teacher gives 2000 +
// 3 - 1 = 2002 and the third staff member of that function 2003. Functions stay apart only while
// ranks within one stay below 1000. No supervisor gives 0.
int32_t RangSurveillant(const TAPP& p) {
  const std::vector<uint32_t> fonctions = TableFonction().Numeros(2);
  if (p.NoProfesseurSurveillant != 0)
    return 1000 * RangDans(fonctions, DonnerFonctionProfesseur()) +
           RangDans(TableProfesseur().Numeros(7), p.NoProfesseurSurveillant) - 1;
  if (p.NoAgentSurveillant == 0) return 0;
  const uint32_t fonction = DonnerFonctionDeAgent(p.NoAgentSurveillant);
  // The staff member is ranked among colleagues of the same function, not in the whole table. The
  // filter reads the current agent of each step, hence the function number captured by value
  // beforehand.
  const std::vector<uint32_t> memeFonction =
      TableAgent().Numeros(4, [fonction] { return AgentCourant().Fonction == fonction; });
  return 1000 * RangDans(fonctions, fonction) + RangDans(memeFonction, p.NoAgentSurveillant);
}
}  // namespace

bool ExisteProgrammationEntreDates(uint32_t punition, TDateTime debut, TDateTime fin) {
  return ExisteProgrammation(punition, [&](const TAPP& p) {
    // The postponement date stands in only when there is no execution date.
    const TDateTime date = p.DateExecution > 0 ? p.DateExecution : p.DateReport;
    const TDateTime jour = JourEntier(date);
    // The whole day counts, not the hour: it must overlap the period. A schedule at 45000.25 is
    // found for a period from 45000.5 to 45000.75, since day 45000 ends at 45001. The first test
    // leaves out schedules without any date.
    return date > 0 && jour + 1 > debut && jour <= fin;
  });
}
bool ExisteProgrammationSansDate(uint32_t punition) {
  // A schedule that has only a postponement date is not undated.
  return ExisteProgrammation(punition, [](const TAPP& p) { return p.DateExecution == 0 && p.DateReport == 0; });
}
bool ExisteProgrammationNonRealisee(uint32_t punition) {
  // States 0 and 2 both count as not done, but a schedule without an execution date does not
  // count, even if postponed.
  return ExisteProgrammation(punition, [](const TAPP& p) { return p.DateExecution > 0 && p._Etat != 1; });
}
bool ExisteProgrammationRealisee(uint32_t punition) {
  return ExisteProgrammation(punition, [](const TAPP& p) { return p._Etat == 1; });
}

// Returns 0 for no schedule, the number when there is exactly one, and -1 for several. The 64-bit
// result lets -1 stand beside the full range of unsigned numbers.
int64_t DonnerProgrammationUniquePunition(uint32_t punition) {
  const std::vector<uint32_t> liste = DonnerProgrammationsDePunition(punition);
  return liste.empty() ? 0 : liste.size() == 1 ? int64_t(liste.front()) : -1;
}

uint8_t DonnerEtatPunition(uint32_t punition) {
  const std::vector<TAPP> liste = Programmations(punition);
  const auto avecEtat = [&](uint8_t etat) {
    return std::any_of(liste.begin(), liste.end(), [etat](const TAPP& p) { return p._Etat == etat; });
  };
  // State 2 outweighs 0, which outweighs 1: {1, 0, 2} gives 2, {1, 1, 0} gives 0, {1, 1} gives 1.
  // A punishment without schedules answers 2.
  if (liste.empty() || avecEtat(2)) return 2;
  if (avecEtat(0)) return 0;
  return avecEtat(1) ? 1 : 2;
}

TDateTime DonnerPremiereDateExecutionPunition(uint32_t punition) { return PremiereDate(punition, &TAPP::DateExecution); }
TDateTime DonnerPremiereDateRealisationPunition(uint32_t punition) {
  return PremiereDate(punition, &TAPP::DateRealisation);
}
TDateTime DonnerPremiereDateReportPunition(uint32_t punition) { return PremiereDate(punition, &TAPP::DateReport); }
int32_t DonnerPremierePlaceExecutionPunition(uint32_t punition) {
  return PlusPetit(punition, [](const TAPP& p) { return p.Place; });
}
int32_t DonnerRangLieuPunition(uint32_t punition) {
  return PlusPetit(punition, [](const TAPP& p) {
    // The rank comes from a hook that may be unset; then, or when a schedule has no place, the
    // rank is 0 and so is the result for the punishment.
    const auto& rang = CrochetsPunition().RangLieuDossier;
    return p.NumeroLieuDossier != 0 && rang ? rang(p.NumeroLieuDossier) : 0;
  });
}
int32_t DonnerRangSurveillantPunition(uint32_t punition) { return PlusPetit(punition, RangSurveillant); }

std::string DonnerCommentairesProgrammations(uint32_t punition, bool uneLigne) {
  std::string texte;
  for (const TAPP& p : Programmations(punition)) {
    // The separator depends on the text gathered so far, not on the comment being added: "", "b"
    // gives "b", while "a", "", "b" gives "a, , b".
    if (!texte.empty()) texte += ", ";
    texte += p.Commentaire.Lire();
  }
  // The search resumes just after the inserted space, so consecutive line breaks each become one
  // space. A lone "\n" is left as it is.
  if (uneLigne)
    for (size_t i = texte.find("\r\n"); i != std::string::npos; i = texte.find("\r\n", i + 1)) texte.replace(i, 2, " ");
  return texte;
}

std::string DonnerDatesExecutionProgrammations(uint32_t punition) {
  std::string texte;
  for (const TAPP& p : Programmations(punition)) {
    // Undated schedules are skipped before the separator is added, so they leave no gap. Two
    // schedules on the same day show the date twice.
    if (p.DateExecution <= 0) continue;
    if (!texte.empty()) texte += ", ";
    texte += DateCourteVersTexte(p.DateExecution);
  }
  return texte;
}

bool EstProgrammationNonModifiable() { return false; }

void ConvertirPlacesExecutionProgrammations(int32_t ancienPasHoraire) {
  // The grid must already hold the new step when this is called; the old one comes only from the
  // parameter. Run it once per change of step, since a second run would convert the converted
  // places again.
  const TGrilleHoraire& grille = ParametresBase().GrilleHoraire;
  if (grille.PasHoraire <= 0) return;
  TModificationBase modification;
  TTableDomaine& t = TableProgrammationPunition();
  // The numbers are gathered first because the place is part of key 3 and changing it moves the
  // schedule in that order. Returning false carries on with the next schedule.
  t.ParcourirNumeros(t.Numeros(), [&] {
    const int32_t place = ProgrammationPunitionCourante().Place;
    if (place == 0) return false;
    // Keeps the time and changes the unit, rounding down: place 5 with an old step of 30 becomes
    // 150 / 15 = 10 with a step of 15, and 150 / 60 = 2 with a step of 60. The ceiling is one past
    // the day's last place, so 21 for 20 places a day. Place 0 was left alone above.
    const int32_t nouvelle = std::min(place * ancienPasHoraire / grille.PasHoraire, grille.PlacesParJour + 1);
    // The order acts on the schedule the walk has just made current. No result is collected, so a
    // refusal does not interrupt the conversion of the others.
    if (nouvelle != place) ModifierPlaceExecutionProgrammationPunition(nouvelle, nullptr, 0);
    return false;
  });
}

// ---------------------------------------------------------------- through the orders

bool CreerProgrammationPunitionSurModele(const TAPP& modele, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ExecuterCreationEntite(
      Creer<TOrdreCreerProgrammationPunitionSurModele>(reinterpret_cast<const uint8_t*>(&modele), genre), resultat);
}
bool CreerProgrammationPunition(uint32_t punition, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  auto* ordre = Creer<TOrdreCreerProgrammationPunition>(genre);
  // The order's own values start at parameter 2; the index and the type written must match what
  // the order reads.
  ordre->EcrireParametreCardinal(2, punition);
  return ExecuterCreationEntite(ordre, resultat);
}

bool ModifierPlaceExecutionProgrammationPunition(int32_t place, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  auto* ordre = Creer<TOrdreModifierPlaceExecutionProgrammationPunition>(genre);
  // The place travels as an unsigned value, so a negative one would arrive as a very large number.
  ordre->EcrireParametreCardinal(2, uint32_t(place));
  return ExecuterOrdreEntite(ordre, resultat);
}
bool ModifierLieuProgrammationPunition(uint32_t lieu, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  auto* ordre = Creer<TOrdreModifierLieuProgrammationPunition>(genre);
  ordre->EcrireParametreCardinal(2, lieu);
  return ExecuterOrdreEntite(ordre, resultat);
}
bool ModifierNumerosSurveillantsProgrammationPunition(uint32_t agent, uint32_t professeur,
                                                      IPtr<IResultatParCode>* resultat, uint8_t genre) {
  auto* ordre = Creer<TOrdreModifierNumerosSurveillantsProgrammationPunition>(genre);
  // Agent and teacher travel in one order, so replacing one by the other means passing 0 for the
  // person who leaves.
  ordre->EcrireParametreCardinal(2, agent);
  ordre->EcrireParametreCardinal(3, professeur);
  return ExecuterOrdreEntite(ordre, resultat);
}
bool ModifierDureeExecutionProgrammationPunition(double duree, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  auto* ordre = Creer<TOrdreModifierDureeExecutionProgrammationPunition>(genre);
  ordre->EcrireParametreReal(2, duree);
  return ExecuterOrdreEntite(ordre, resultat);
}
bool ModifierDateRealisationProgrammationPunition(TDateTime date, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  auto* ordre = Creer<TOrdreModifierDateRealisationProgrammationPunition>(genre);
  // The state follows from this date before the record is written, so no separate state order is
  // needed.
  ordre->EcrireParametreDateTime(2, date);
  return ExecuterOrdreEntite(ordre, resultat);
}
bool ModifierEtatProgrammationPunition(int32_t etat, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  auto* ordre = Creer<TOrdreModifierEtatProgrammationPunition>(genre);
  // Sending state 1 after a realisation date replaces that date with the execution date; to keep a
  // distinct date, send the date alone.
  ordre->EcrireParametreInteger(2, etat);
  return ExecuterOrdreEntite(ordre, resultat);
}
bool SupprimerProgrammationPunition(bool forcer, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerProgrammationPunition>(forcer, genre), resultat);
}

TResultat* SupprimerProgrammationsDePunition(uint32_t punition, uint8_t genre) {
  const std::vector<uint32_t> programmations = DonnerProgrammationsDePunition(punition);
  // With nothing to delete, no order is created and the answer is nullptr.
  if (programmations.empty()) return nullptr;
  // The deletion goes as one order on the whole array rather than one per schedule. The local
  // owner keeps the array alive until ExecuterIci has returned.
  TPossede<TArrayOfNumero> tableau(new TArrayOfNumero(true, false));
  for (uint32_t p : programmations) tableau->Ajouter(p);
  return ordres_entite::ExecuterIci(Creer<TOrdreSupprimerTableauProgrammationsPunition>(tableau.get(), genre));
}

}  // namespace korvale
