/*
 * Checks the session's rights queries in three modes, chosen by the connected teacher's value: 0
 * is administration, 1 a teacher without a record, anything higher a teacher record. A first
 * fixture feeds the queries from named facts and compares them with a table of expected cells; it
 * also covers request sessions, reloads and the conversion of rights between a record of flags and
 * a set of 256 elements. A second fixture builds real users tables and follows the connected user
 * through group, kind and session. The teacher, principal flags, rights record, data source and
 * connection provider are state shared by the whole process, so the fixtures put back what they
 * change.
 */
#include "users/DroitsSession.h"

#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/OperationsBase.h"

#include "foundation/system/IndiceBaseCourante.h"
#include "platform/AffichageMessage.h"
#include "database/xi/Xi.h"
#include "users/BaseUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "users/MotDePasse.h"
#include "users/NetUser.h"
#include "users/Utilisateur.h"
#include "users/UtilisateursParDefaut.h"
#include "tests/users/BaseUtilisateursDeTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

using namespace korvale;

namespace {

using TAtomes = std::set<std::string>;

// The data source below compares its arguments with these numbers, so a query that passes on
// another class, service or base gets false instead of the fact under test.
constexpr uint32_t ClasseEssai = 7;
constexpr uint32_t ServiceEssai = 5;
constexpr int32_t BaseEssai = 2;

// Teacher data answering from a set of named facts ("P64": profile byte 64, "F": a teacher
// file, "PPclasse": principal of the test class, ...). The teacher asked about must be the
// expected one, else nothing is granted.
class TDonneesEssai : public IDonneesDroitsSession {
 public:
  // Facts that hold at present. A fact that is absent counts as false, so a default object grants
  // nothing.
  TAtomes atomes;
  // Must equal the value a query passes as teacher, 0 and 1 included; a mismatch looks the same as
  // a missing fact.
  uint32_t professeur = 0;
  int32_t base = 0;  // the base that has the courses
  // Day numbers with an optional fraction. The length of the school year comes from their
  // difference and limits the week counts that can be stored.
  double premierJour = 0, dernierJour = 0;

  bool A(const char* a) const { return atomes.count(a) != 0; }
  bool AvecDroitProfil(uint32_t p, int32_t octet) const override {
    // The byte number is written in decimal to form the fact's name: byte 64 is looked up as
    // "P64".
    return p == professeur && atomes.count("P" + std::to_string(octet)) != 0;
  }
  // No teacher is passed here, so the fact answers alone, whichever teacher is connected.
  bool EstBaseFichierProfesseur() const override { return A("F"); }
  bool EstProfesseurPrincipal(uint32_t p) const override { return p == professeur && A("principal"); }
  bool EstProfesseurPrincipalTroisieme(uint32_t p) const override { return p == professeur && A("principal3"); }
  bool EstProfesseurPrincipalDeClasse(uint32_t p, uint32_t c) const override {
    return p == professeur && c == ClasseEssai && A("PPclasse");
  }
  bool EstProfesseurPrincipalClasseEleveCourant(uint32_t p) const override { return p == professeur && A("PPeleve"); }
  bool EvalueCompetences(uint32_t p) const override { return p == professeur && A("competences"); }
  uint32_t DonnerClasseCourante() const override { return ClasseEssai; }
  uint32_t DonnerServiceCourant() const override { return ServiceEssai; }
  bool EstProfesseurDuService(uint32_t p, uint32_t s) const override {
    return p == professeur && s == ServiceEssai && A("svcProf");
  }
  bool ServiceAccepteAppreciations(uint32_t s) const override { return s == ServiceEssai && A("svcApp"); }
  // "cours": the current base has courses; "coursAutre": the other test base has.
  bool BaseAvecCours(int32_t b) const override {
    // The two facts can be told apart only while the current base's index differs from BaseEssai;
    // with equal indices either fact would answer for both.
    return (b == base && A("cours")) || (b == BaseEssai && A("coursAutre"));
  }
  bool AvecFicheEntreprise() const override { return A("FE"); }
  bool AvecIdentifiantsENT() const override { return A("ENT"); }
  bool AvecOptionAssistantSaisie() const override { return A("assistant"); }
  double DonnerPremierJourSemaine1() const override { return premierJour; }
  double DonnerDernierJourAnneeScolaire() const override { return dernierJour; }
  bool MasquerOngletZelmark() const override { return A("zelmark"); }
  // Teacher identifier -> teacher record.
  std::map<int32_t, uint32_t> fiches;
  uint32_t DonnerProfesseurDeIdent(int32_t ident) const override {
    auto it = fiches.find(ident);
    // An identifier without an entry gives 0, meaning no record. The session tests expect such a
    // teacher to end up with value 1, never 0, because 0 would mean administration.
    return it == fiches.end() ? 0 : it->second;
  }
};

class DroitsSession : public ::testing::Test {
 protected:
  // The session keeps a pointer to this member, so facts changed in the middle of a test count at
  // the next query.
  TDonneesEssai donnees;
  void SetUp() override { DefinirDonneesDroitsSession(&donnees); }
  void TearDown() override {
    // The data source goes first because it belongs to the fixture and dies with it. The other
    // resets bring the session back to administration mode with an empty rights record, so that no
    // test inherits a teacher, a flag or a provider from the one before.
    DefinirDonneesDroitsSession(nullptr);
    ModifierProfesseurConnecte(0);
    ModifierEstProfesseurConnectePrincipal(0);
    ModifierEstProfesseurConnectePrincipalTroisieme(0);
    ModifierIdentProfesseurConnecte(0);
    FournisseurProfesseurConnexion().Vider();
    ModifierDroitsSession(TDroitsAdministration{});
  }
  // The session in mode 0, 1 or 2 (a teacher record) with the facts and flags given.
  void Preparer(int mode, const TAtomes& atomes) {
    donnees.base = IndiceBaseCourante();
    // Value 1 still counts as a teacher when the data source is asked, which is why a cell such as
    // "FE P62" can grant a right in the mode without a record. 42 stands for any value above 1.
    const uint32_t valeur = mode == 0 ? 0 : mode == 1 ? 1 : 42;
    ModifierProfesseurConnecte(valeur);
    // The source expects the same value as the session, even 0 in administration mode. The last
    // table row needs this: it passes the connected teacher explicitly and expects "PPclasse |
    // P58" to hold in mode 0 as well.
    donnees.professeur = valeur;
    donnees.atomes = atomes;
    // The principal flags exist twice, in the session and as facts of the source. Both are set
    // from the same names, so the result does not depend on which of them a query reads.
    ModifierEstProfesseurConnectePrincipal(atomes.count("principal") ? 1 : 0);
    ModifierEstProfesseurConnectePrincipalTroisieme(atomes.count("principal3") ? 1 : 0);
    TDroitsAdministration d{};
    // A fact named like a right sets that field through its member pointer. Names such as "P64" or
    // "FE" match no description and leave the record alone, and rights not named stay 0.
    for (const TDescriptionDroit& desc : DonnerDescriptionsDroits())
      if (atomes.count(desc.Nom)) d.*desc.Champ = 1;
    ModifierDroitsSession(d);
  }
};

// A cell: "-" never, "1" always, else alternatives split by "|", each the facts that must all
// hold ("!x": x must not hold).
struct TAlternative {
  // Both lists may be empty; such an alternative holds for any facts, which is how the cell "1" is
  // stored.
  std::vector<std::string> oui, non;
};
// Turns a cell into its alternatives. "P66 !F | P42 F" becomes two: P66 required with F forbidden,
// then P42 and F both required. "-" gives an empty list, which can never be satisfied. Words are
// split on blanks, so the bar needs a space on both sides.
std::vector<TAlternative> Lire(const std::string& cellule) {
  std::vector<TAlternative> r;
  if (cellule == "-") return r;
  if (cellule == "1") return {TAlternative{}};
  std::stringstream flux(cellule);
  std::string mot;
  // The first alternative must exist before the first word is stored. An empty cell would
  // therefore read as one alternative without conditions, the same as "1".
  r.emplace_back();
  while (flux >> mot) {
    if (mot == "|") r.emplace_back();
    else if (mot[0] == '!') r.back().non.push_back(mot.substr(1));
    else r.back().oui.push_back(mot);
  }
  return r;
}
// True as soon as one alternative has its required facts present and its forbidden ones absent.
// With the facts P66 and F, the cell "P66 !F | P42 F" is false: the first alternative is barred by
// F, the second lacks P42.
bool Attendu(const std::vector<TAlternative>& alternatives, const TAtomes& atomes) {
  for (const TAlternative& a : alternatives) {
    bool ok = true;
    for (const std::string& o : a.oui) ok = ok && atomes.count(o);
    for (const std::string& n : a.non) ok = ok && !atomes.count(n);
    if (ok) return true;
  }
  return false;
}

// One query and its three cells, in the order of modes 0, 1 and 2. The main test indexes the cells
// by mode, so this order matters.
struct TLigne {
  const char* nom;
  // Takes no argument, so queries that need a class, a service or a base are wrapped in a lambda
  // that supplies the test value.
  std::function<bool()> requete;
  const char* administration;
  const char* sansFiche;
  const char* avecFiche;
};

// Cells as the rights table reads: "P64" teacher profile byte 64, "P66 !F | P42 F" a byte that
// a teacher file keeps elsewhere, "principal" / "principal3" the session's principal flags,
// "PPclasse" principal of the class given (or current), "PPeleve" principal of the current
// student's class, "svcProf" teaches the service, "svcApp" the service accepts appreciations.
const std::vector<TLigne>& Table() {
  // Built at the first call and then shared. A query with an optional class has two rows: with
  // ClasseEssai a teacher also needs "PPclasse", with 0 that condition falls away, as the
  // AvecDroitModifFicheStage rows show. A row whose cells are identical states that the mode does
  // not matter to that query.
  static const std::vector<TLigne> table = {
      {"AvecDroitModifFicheEleve", AvecDroitModifFicheEleve, "ModifFicheEleve", "-", "-"},
      {"AvecDroitAccesSuiviAdministratif", AvecDroitAccesSuiviAdministratif, "AccesSuiviAdministratif",
       "AccesSuiviAdministratif", "P64"},
      {"AvecDroitModifSuiviAdministratif", AvecDroitModifSuiviAdministratif,
       "AccesSuiviAdministratif ModifSuiviAdministratif", "AccesSuiviAdministratif ModifSuiviAdministratif", "-"},
      {"AvecDroitAccesFicheStage", AvecDroitAccesFicheStage, "FE AccesDossierEleveStage", "FE P62", "FE P62"},
      {"AvecDroitModifFicheStage(classe)", [] { return AvecDroitModifFicheStage(ClasseEssai); },
       "FE ModifEleveStage", "FE principal P62 PPclasse", "FE principal P62 PPclasse"},
      {"AvecDroitModifFicheStage", [] { return AvecDroitModifFicheStage(0); }, "FE ModifEleveStage",
       "FE principal P62", "FE principal P62"},
      {"AvecDroitFicheStageProfesseur", AvecDroitFicheStageProfesseur, "-", "FE P62", "FE P62"},
      {"AvecDroitAccesEmploiDuTempsEleve", AvecDroitAccesEmploiDuTempsEleve, "AccesDossierEleveEmploiDuTemps",
       "P123", "P123"},
      {"AvecDroitAccesReleveEleve", AvecDroitAccesReleveEleve, "AccesDossierEleveNotes", "-", "P67 | principal"},
      {"AvecDroitAccesBulletinEleve", AvecDroitAccesBulletinEleve, "AccesDossierEleveBulletin", "-",
       "P67 | principal"},
      {"AvecDroitAccesSuiviPluriannuelEleve", AvecDroitAccesSuiviPluriannuelEleve,
       "AccesDossierEleveSuiviPluriannuel", "-", "P66 !F | P42 F"},
      {"AvecDroitAccesFicheBrevetEleve", AvecDroitAccesFicheBrevetEleve, "AccesDossierEleveBrevet", "-",
       "principal3"},
      {"AvecDroitAccesOrientationEleve", AvecDroitAccesOrientationEleve, "AccesDossierEleveOrientation", "-",
       "P60 | principal"},
      {"AvecDroitAccesInfirmerieEleve", AvecDroitAccesInfirmerieEleve, "AccesDossierEleveInfirmerie", "P63", "P63"},
      {"AvecDroitInfirmerie", AvecDroitInfirmerie, "AccesDossierEleveInfirmerie", "P63", "P63"},
      {"AvecDroitAccesAbsencesEleve", AvecDroitAccesAbsencesEleve, "AccesDossierEleveAbsence", "P72 | P73",
       "P72 | P73"},
      {"AvecDroitAccesSanctionsEleve", AvecDroitAccesSanctionsEleve, "AccesDossierEleveSanction", "P88", "P88"},
      {"AvecDroitModifFicheProfesseur", AvecDroitModifFicheProfesseur, "ModifFicheProfesseur", "-", "-"},
      {"AvecDroitAccesPhotosEleves", AvecDroitAccesPhotosEleves, "AccesPhotoEleve", "P65", "P65"},
      {"AvecDroitPhotosEleves", AvecDroitPhotosEleves, "AccesPhotoEleve | SaisieAbsencesRestreinte", "P65", "P65"},
      {"AvecDroitModifPhotosEleves", AvecDroitModifPhotosEleves, "ModifPhotoEleve", "PPclasse P106",
       "PPclasse P106"},
      {"AvecDroitAccesStages", AvecDroitAccesStages, "FE AccesStage", "FE P126 principal", "FE P126 principal"},
      {"AvecDroitSaisieStages(classe)", [] { return AvecDroitSaisieStages(ClasseEssai); }, "FE SaisieStage",
       "FE P126 principal PPclasse", "FE P126 principal PPclasse"},
      {"AvecDroitSaisieStages", [] { return AvecDroitSaisieStages(0); }, "FE SaisieStage", "FE P126 principal",
       "FE P126 principal"},
      {"AvecDroitServicesProfesseur", AvecDroitServicesProfesseur, "1", "P57", "P57"},
      {"AvecDroitAccesCahierDeTextes", AvecDroitAccesCahierDeTextes, "AccesCahierDeTexte cours", "-",
       "P96 cours | P97 cours"},
      {"AvecDroitAccesCahierDeTextesBase", [] { return AvecDroitAccesCahierDeTextesBase(BaseEssai); },
       "AccesCahierDeTexte coursAutre", "-", "-"},
      {"AvecDroitSaisieCahierDeTextes", AvecDroitSaisieCahierDeTextes, "SaisieCahierDeTexte cours", "-",
       "P96 cours"},
      {"AvecDroitAccesNotesResultats", AvecDroitAccesNotesResultats, "AccesNoteResultat", "AccesNoteResultat",
       "AccesNoteResultat"},
      {"AvecDroitSaisieNotes", AvecDroitSaisieNotes, "SaisieDeNotes", "SaisieDeNotes", "SaisieDeNotes"},
      {"AvecDroitEvaluationCompetences", AvecDroitEvaluationCompetences, "1", "competences", "competences"},
      {"AvecDroitResultatsEtBilans", AvecDroitResultatsEtBilans,
       "AccesNoteResultat !SaisieAbsencesRestreinte | AccesBilanAnnuel !SaisieAbsencesRestreinte | "
       "AccesSuiviPluriannuel !SaisieAbsencesRestreinte | AccesFicheBrevet !SaisieAbsencesRestreinte | "
       "AccesOrientation !SaisieAbsencesRestreinte",
       "AccesNoteResultat | AccesBilanAnnuel | AccesSuiviPluriannuel | AccesFicheBrevet",
       "AccesNoteResultat | AccesBilanAnnuel | AccesSuiviPluriannuel | AccesFicheBrevet | P60 | principal"},
      {"AvecDroitResultats", AvecDroitResultats,
       "AccesNoteResultat !SaisieAbsencesRestreinte | AccesBilanAnnuel !SaisieAbsencesRestreinte | "
       "AccesSuiviPluriannuel !SaisieAbsencesRestreinte | AccesFicheBrevet !SaisieAbsencesRestreinte",
       "AccesNoteResultat | AccesBilanAnnuel | AccesSuiviPluriannuel | AccesFicheBrevet",
       "AccesNoteResultat | AccesBilanAnnuel | AccesSuiviPluriannuel | AccesFicheBrevet"},
      {"AvecDroitToutResultat", AvecDroitToutResultat, "1", "1", "1"},
      {"AvecDroitConsultationResultats", AvecDroitConsultationResultats,
       "AccesNoteResultat !SaisieAbsencesRestreinte | AccesBilanAnnuel !SaisieAbsencesRestreinte | "
       "AccesSuiviPluriannuel !SaisieAbsencesRestreinte | AccesFicheBrevet !SaisieAbsencesRestreinte",
       "-", "-"},
      {"AvecDroitResultatsTousModes", AvecDroitResultatsTousModes,
       "AccesNoteResultat !SaisieAbsencesRestreinte | AccesBilanAnnuel !SaisieAbsencesRestreinte | "
       "AccesSuiviPluriannuel !SaisieAbsencesRestreinte | AccesFicheBrevet !SaisieAbsencesRestreinte",
       "AccesNoteResultat | AccesBilanAnnuel | AccesSuiviPluriannuel | AccesFicheBrevet",
       "AccesNoteResultat | AccesBilanAnnuel | AccesSuiviPluriannuel | AccesFicheBrevet"},
      {"AvecDroitResultatsOuPrincipal", AvecDroitResultatsOuPrincipal,
       "AccesNoteResultat !SaisieAbsencesRestreinte | AccesBilanAnnuel !SaisieAbsencesRestreinte | "
       "AccesSuiviPluriannuel !SaisieAbsencesRestreinte | AccesFicheBrevet !SaisieAbsencesRestreinte",
       "-",
       "AccesNoteResultat principal | AccesBilanAnnuel principal | AccesSuiviPluriannuel principal | "
       "AccesFicheBrevet principal"},
      {"AvecZelmark", AvecZelmark, "!zelmark", "!zelmark", "!zelmark"},
      {"AvecDroitAccesBilanAnnuel", AvecDroitAccesBilanAnnuel, "AccesBilanAnnuel", "AccesBilanAnnuel",
       "AccesBilanAnnuel"},
      {"AvecDroitAccesSuiviPluriannuel", AvecDroitAccesSuiviPluriannuel, "AccesSuiviPluriannuel", "-",
       "P66 !F | P42 F"},
      {"AvecDroitAccesFicheBrevet", AvecDroitAccesFicheBrevet, "AccesFicheBrevet", "AccesFicheBrevet",
       "AccesFicheBrevet"},
      {"AvecDroitModifFichesBrevets", AvecDroitModifFichesBrevets, "ModifFichesBrevets", "ModifFichesBrevets",
       "ModifFichesBrevets"},
      {"AvecDroitModifFichesBrevetsProfesseur", AvecDroitModifFichesBrevetsProfesseur, "ModifFichesBrevets",
       "P121 principal", "P121 principal"},
      {"AvecDroitModifAvisBrevet", AvecDroitModifAvisBrevet, "ModifFichesBrevets", "P122 principal",
       "P122 principal"},
      {"AvecDroitConseilDeClasseOuPrincipal", AvecDroitConseilDeClasseOuPrincipal, "1", "-", "principal"},
      {"AvecDroitMenuBulletins", AvecDroitMenuBulletins,
       "AccesBulletin | ModifParametrageBulletin | AutoriseVerifBull", "-", "-"},
      {"AvecDroitModifParametrageBulletin", AvecDroitModifParametrageBulletin, "ModifParametrageBulletin", "-",
       "-"},
      {"AvecDroitAccesBulletins", AvecDroitAccesBulletins, "AccesBulletin", "AccesBulletin", "P67"},
      {"AvecDroitVerifBullOuPrincipal", AvecDroitVerifBullOuPrincipal, "AutoriseVerifBull", "AutoriseVerifBull",
       "principal"},
      {"AvecDroitAssistantSaisie", AvecDroitAssistantSaisie, "1", "-", "P70"},
      {"AvecAssistantSaisieBulletin", AvecAssistantSaisieBulletin, "assistant", "-", "P70 assistant"},
      {"AvecDroitSaisieAppBull", AvecDroitSaisieAppBull, "SaisieAppBull", "SaisieAppBull", "P104 !F | P47 F"},
      {"AvecDroitSaisieAppBullEleve", AvecDroitSaisieAppBullEleve, "SaisieAppBull", "SaisieAppBull",
       "PPeleve P104"},
      {"AvecDroitSaisieAppBullEleve2", AvecDroitSaisieAppBullEleve2, "SaisieAppBull", "SaisieAppBull",
       "PPeleve P104"},
      {"AvecDroitSaisieAppBullEleve3", AvecDroitSaisieAppBullEleve3, "SaisieAppBull", "SaisieAppBull",
       "PPeleve P104"},
      {"AvecDroitSaisieAppBullEleve4", AvecDroitSaisieAppBullEleve4, "SaisieAppBull", "SaisieAppBull",
       "PPeleve P104"},
      {"AvecDroitSaisieAppBullClasse", [] { return AvecDroitSaisieAppBullClasse(ClasseEssai); }, "SaisieAppBull",
       "SaisieAppBull", "PPclasse P104"},
      {"AvecDroitSaisieAppProf", AvecDroitSaisieAppProf, "SaisieAppProf", "SaisieAppProf",
       "svcProf | PPeleve P105 !F | PPeleve P48 F"},
      {"AvecDroitSaisieAppProfService", AvecDroitSaisieAppProfService, "SaisieAppProf svcApp",
       "SaisieAppProf svcApp", "svcProf svcApp | PPclasse P105 !F svcApp | PPclasse P48 F svcApp"},
      {"AvecDroitSaisieAppProfServiceNumero", [] { return AvecDroitSaisieAppProfServiceNumero(ServiceEssai); },
       "SaisieAppProf svcApp", "SaisieAppProf svcApp",
       "svcProf svcApp | PPclasse P105 !F svcApp | PPclasse P48 F svcApp"},
      {"AvecDroitSaisieAppProfServiceNumero(0)", [] { return AvecDroitSaisieAppProfServiceNumero(0); }, "-", "-",
       "-"},
      {"AvecDroitSaisieAppAnnuelle", AvecDroitSaisieAppAnnuelle, "SaisieAppAnnuelle", "SaisieAppAnnuelle",
       "svcProf | PPclasse P105"},
      {"AvecDroitSaisieReleve", AvecDroitSaisieReleve, "1", "1", "P104"},
      {"AvecDroitSaisieReleveService", [] { return AvecDroitSaisieReleveService(ServiceEssai); }, "1", "1",
       "svcProf | PPeleve P105"},
      {"AvecDroitSaisieAppService", AvecDroitSaisieAppService, "1", "1", "P105"},
      {"AvecDroitSaisieFicheBrevet", AvecDroitSaisieFicheBrevet, "1", "1", "P104"},
      {"AvecDroitAccesAbsences", AvecDroitAccesAbsences,
       "AccesAbsences | AccesAbsenceSemaine | SaisieAbsencesRestreinte", "P72 | P73", "P72 | P73"},
      {"AvecDroitAbsencesToutesDates", AvecDroitAbsencesToutesDates, "AccesAbsences", "AccesAbsences",
       "AccesAbsences"},
      {"AvecDroitPublipostageAbsences", AvecDroitPublipostageAbsences, "AutoriserPublipostage", "-", "-"},
      {"AvecDroitAbsencesSemaine", AvecDroitAbsencesSemaine, "AccesAbsenceSemaine", "AccesAbsenceSemaine",
       "AccesAbsenceSemaine"},
      {"AvecDroitToutesStatAbsences", AvecDroitToutesStatAbsences, "AccesTouteStatAbsClasse",
       "AccesTouteStatAbsClasse", "AccesTouteStatAbsClasse"},
      {"AvecDroitSaisieAbsences", AvecDroitSaisieAbsences, "SaisieAbsence", "SaisieAbsence", "SaisieAbsence"},
      {"AvecDroitModifAbsencesRepas", AvecDroitModifAbsencesRepas, "ModifAbsenceRepas", "ModifAbsenceRepas",
       "ModifAbsenceRepas"},
      {"AvecDroitCreationMotifs", AvecDroitCreationMotifs, "CreationMotif", "CreationMotif", "CreationMotif"},
      {"AvecDroitStatAbsences", AvecDroitStatAbsences, "VisualisationStat", "P85", "P85"},
      {"AvecDroitSaisieAbsencesAdministration", AvecDroitSaisieAbsencesAdministration,
       "AccesAbsences SaisieAbsence | AccesAbsenceSemaine SaisieAbsence | SaisieAbsencesRestreinte SaisieAbsence",
       "-", "-"},
      {"AvecDroitGestionAbsences", AvecDroitGestionAbsences, "SaisieAbsence", "-", "-"},
      {"ProfesseurAutoriseSaisieAbsences", ProfesseurAutoriseSaisieAbsences, "-", "P28", "P28"},
      {"AvecDroitEditionLettresType", AvecDroitEditionLettresType, "AutoriserEditionLettreType", "-", "-"},
      {"AvecDroitCourriersResponsables", AvecDroitCourriersResponsables, "AccesCourrierResponsable", "-", "-"},
      {"AvecDroitCourriersProfesseurs", AvecDroitCourriersProfesseurs, "AccesCourrierProfesseur", "-", "-"},
      {"AvecDroitCourriers", AvecDroitCourriers,
       "AutoriserEditionLettreType | AccesCourrierResponsable | AccesCourrierProfesseur", "-", "-"},
      {"AvecDroitAccesPunitions", AvecDroitAccesPunitions, "AccesPunition", "P88", "P88"},
      {"AvecDroitSaisiePunitions", AvecDroitSaisiePunitions, "SaisiePunition", "P89", "P89"},
      {"AvecDroitPublipostagePunitions", AvecDroitPublipostagePunitions, "PublipostagePunition", "-", "-"},
      {"AvecDroitSMSPunitions", AvecDroitSMSPunitions, "SMSPunition", "-", "-"},
      {"AvecDroitStatPunitions", AvecDroitStatPunitions, "AccesStatPunition", "P91", "P91"},
      {"AvecDroitAccesSanctions", AvecDroitAccesSanctions, "AccesSanction", "P92", "P92"},
      {"AvecDroitSaisieSanctions", AvecDroitSaisieSanctions, "SaisieSanction", "P93", "P93"},
      {"AvecDroitPublipostageSanctions", AvecDroitPublipostageSanctions, "PublipostageSanction", "-", "-"},
      {"AvecDroitSMSSanctions", AvecDroitSMSSanctions, "SMSSanction", "-", "-"},
      {"AvecDroitStatSanctions", AvecDroitStatSanctions, "AccesStatSanction", "P94", "P94"},
      {"AvecDroitEnvoyerSMS", AvecDroitEnvoyerSMS, "AutoriserSMS | EnvoiSMSEleveDivers | EnvoiSMSProfesseurDivers",
       "-", "-"},
      {"AvecDroitSMSAbsences", AvecDroitSMSAbsences, "AutoriserSMS", "-", "-"},
      {"AvecDroitAccesOrientation", AvecDroitAccesOrientation, "AccesOrientation", "-", "P60 | principal"},
      {"AvecDroitSaisieOrientation", AvecDroitSaisieOrientation, "SaisieOrientation", "P108 !F | P51 F",
       "P108 !F | P51 F"},
      {"AvecDroitSaisieOrientationEleve", AvecDroitSaisieOrientationEleve, "SaisieOrientation", "SaisieOrientation",
       "P108 !F PPeleve | P51 F PPeleve"},
      {"AvecDroitStatOrientation", AvecDroitStatOrientation, "AccesStatOrientation", "-", "-"},
      {"AvecDroitModifOrientationAdministration", AvecDroitModifOrientationAdministration, "SaisieOrientation",
       "SaisieOrientation", "-"},
      {"AvecDroitStatistiques", AvecDroitStatistiques, "1", "P85 | P91 | P94", "P85 | P91 | P94"},
      {"EstModeAdministration", EstModeAdministration, "1", "-", "-"},
      {"AvecDroitAdministration", AvecDroitAdministration, "1", "-", "-"},
      {"SansSaisieAbsencesRestreinte", SansSaisieAbsencesRestreinte, "!SaisieAbsencesRestreinte", "1", "1"},
      {"EstProfesseurConnectePrincipalSession", EstProfesseurConnectePrincipalSession, "-", "principal",
       "principal"},
      {"AvecDroitIdentifiantsENT", AvecDroitIdentifiantsENT, "ENT", "ENT", "ENT"},
      {"AvecDroitPublication", AvecDroitPublication, "AccesActualites | SaisieActualites | SaisieAgenda | SaisieMenus",
       "P114 | P115 | P68 | P69", "P114 | P115 | P68 | P69"},
      {"AvecDroitAccesActualites", AvecDroitAccesActualites, "AccesActualites", "P114", "P114"},
      {"AvecDroitSaisieActualites", AvecDroitSaisieActualites, "SaisieActualites", "P115", "P115"},
      {"AvecDroitSaisieAgenda", AvecDroitSaisieAgenda, "SaisieAgenda", "P68", "P68"},
      {"AvecDroitSaisieMenus", AvecDroitSaisieMenus, "SaisieMenus", "P69", "P69"},
      {"AvecDroitSaisieAbsencesRestreinte", AvecDroitSaisieAbsencesRestreinte, "SaisieAbsencesRestreinte", "-",
       "-"},
      {"AvecDroitCorrecteurOrthographique", AvecDroitCorrecteurOrthographique, "1", "-", "P71"},
      {"AvecDroitCDCSaisieAppGenBulletin", AvecDroitCDCSaisieAppGenBulletin, "CDCSaisieAppGenBulletin",
       "SaisieAppBull", "P104 !F | P47 F"},
      {"AvecDroitCDCSaisieAppGenBulletinEleve", AvecDroitCDCSaisieAppGenBulletinEleve, "CDCSaisieAppGenBulletin",
       "SaisieAppBull", "PPeleve P104"},
      {"AvecDroitCDCSaisieAppGenBulletinClasse", [] { return AvecDroitCDCSaisieAppGenBulletinClasse(ClasseEssai); },
       "CDCSaisieAppGenBulletin", "SaisieAppBull", "PPclasse P104"},
      {"AvecDroitCDCSaisieAppProfesseur", AvecDroitCDCSaisieAppProfesseur, "CDCSaisieAppProfesseur",
       "SaisieAppProf", "svcProf | PPeleve P105 !F | PPeleve P48 F"},
      {"AvecDroitCDCSaisieAppProfesseurService", AvecDroitCDCSaisieAppProfesseurService, "CDCSaisieAppProfesseur",
       "SaisieAppProf svcApp", "svcProf svcApp | PPclasse P105 !F svcApp | PPclasse P48 F svcApp"},
      {"AvecDroitCDCSaisieOrientation", AvecDroitCDCSaisieOrientation, "CDCSaisieOrientation", "P108 !F | P51 F",
       "P108 !F | P51 F"},
      {"AvecDroitCDCSaisieOrientationEleve", AvecDroitCDCSaisieOrientationEleve, "CDCSaisieOrientation",
       "SaisieOrientation", "P108 !F PPeleve | P51 F PPeleve"},
      {"AvecDroitCDCSaisieDossierVieScolaire", AvecDroitCDCSaisieDossierVieScolaire, "CDCSaisieDossierVieScolaire",
       "AccesSuiviAdministratif ModifSuiviAdministratif", "-"},
      {"ProfesseurVoitResultatsClasse", [] { return ProfesseurVoitResultatsClasse(DonnerProfesseurConnecte(),
                                                                                 ClasseEssai); },
       "PPclasse | P58", "PPclasse | P58", "PPclasse | P58"},
  };
  return table;
}

// Lists the facts for a failure message. The set is sorted, so the same situation reads the same
// in each run.
std::string Texte(const TAtomes& a) {
  std::string t = "{";
  for (const std::string& s : a) t += s + " ";
  return t + "}";
}

// Every query in every session mode, against the situations that tell its cell apart: no
// fact, each fact alone, each alternative, each alternative short of one fact or with a
// forbidden fact, and all the facts the row names.
TEST_F(DroitsSession, QueriesFollowTheRightsTableInTheThreeModes) {
  // Facts the data source knows by a fixed name. The rights' names and the profile bytes are added
  // below from the descriptions and the cells, so a new row brings its own facts along.
  TAtomes univers = {"F", "principal", "principal3", "PPclasse", "PPeleve", "competences", "svcProf", "svcApp",
                     "cours", "coursAutre", "FE", "ENT", "assistant", "zelmark"};
  for (const TDescriptionDroit& d : DonnerDescriptionsDroits()) univers.insert(d.Nom);
  // Collecting over the whole table lets a row be tried with bytes that only other rows name. A
  // query that read P66 in place of P67, for example, would be granted by the lone fact P66 and
  // fail.
  for (const TLigne& l : Table())
    for (const char* c : {l.administration, l.sansFiche, l.avecFiche})
      for (const TAlternative& a : Lire(c)) {
        univers.insert(a.oui.begin(), a.oui.end());
        univers.insert(a.non.begin(), a.non.end());
      }
  for (const TLigne& l : Table()) {
    const char* cellules[] = {l.administration, l.sansFiche, l.avecFiche};
    // The list starts with the empty situation, in which only "1" cells and purely negative ones
    // such as "!zelmark" are true.
    std::vector<TAtomes> cas = {{}};
    for (const std::string& a : univers) cas.push_back({a});
    // Union of the facts required in the row's three cells. Forbidden facts enter it only if
    // another alternative requires them.
    TAtomes ligne;
    for (const char* c : cellules)
      for (const TAlternative& a : Lire(c)) {
        TAtomes oui(a.oui.begin(), a.oui.end());
        ligne.insert(oui.begin(), oui.end());
        cas.push_back(oui);
        // "FE P62" adds the situations {P62} and {FE}, which shows that each of the two facts is
        // really needed.
        for (const std::string& o : a.oui) {
          TAtomes moins = oui;
          moins.erase(o);
          cas.push_back(moins);
        }
        // "P66 !F" adds {P66, F}, where the profile byte alone would grant the right but the
        // teacher file must withdraw it.
        for (const std::string& n : a.non) {
          TAtomes plus = oui;
          plus.insert(n);
          cas.push_back(plus);
        }
      }
    cas.push_back(ligne);
    // The situations drawn from all three cells are run in each mode, so a right that counts for
    // administration is also shown not to leak into a teacher mode whose cell leaves it out.
    for (int mode = 0; mode < 3; ++mode) {
      const auto alternatives = Lire(cellules[mode]);
      for (const TAtomes& atomes : cas) {
        // Must come before the query, since the query takes its mode, flags and facts from the
        // session this call sets up.
        Preparer(mode, atomes);
        // The expected value is worked out from the same facts, so situations need no hand-written
        // result and one that satisfies several alternatives is handled too.
        EXPECT_EQ(l.requete(), Attendu(alternatives, atomes))
            << l.nom << " mode " << mode << " with " << Texte(atomes);
      }
    }
  }
}

// The session's teacher is the one its connection authenticated as; a request's session ends
// with the request, however it ends.
TEST_F(DroitsSession, TheTeacherOfARequestComesFromItsConnectionAndGoesWithIt) {
  // Only identifier 314 leads to a record; 315, used further down, stays unknown on purpose.
  donnees.fiches = {{314, 42}};
  donnees.professeur = 42;
  donnees.atomes = {"principal", "P64"};
  TDroitsAdministration admin{};
  // The two rights separate the modes. ModifFicheEleve counts in administration only.
  // AccesSuiviAdministratif is read from this record in modes 0 and 1, while a teacher with a
  // record gets it through profile byte 64.
  admin.ModifFicheEleve = admin.AccesSuiviAdministratif = 1;
  ModifierDroitsSession(admin);
  // Maps a connection to a teacher identifier, with 0 for a connection that belongs to no teacher.
  // Connections 7, 8 and 9 thus cover a known teacher, an unknown one and an administration user.
  FournisseurProfesseurConnexion().Installer("essai", [](uint32_t c) { return c == 7 ? 314 : c == 8 ? 315 : 0; });
  struct Cas {
    uint32_t connexion;
    uint32_t valeur;
    int32_t ident;
    uint8_t principal;
    bool suiviAdministratif, modifFicheEleve;
  };
  const Cas cas[] = {
      {7, 42, 314, 1, true, false},  // a teacher of the base: its record, its profile
      {8, 1, 315, 0, true, false},   // a teacher the base does not know: no record, never administration
      {9, 0, 0, 0, true, true},      // an administration user
  };
  for (const Cas& c : cas) {
    {
      // The object opens the request's session from its connection and gives it back when
      // destroyed. The inner block ends its life before the checks that follow, which look at the
      // state after the request.
      TSessionRequete session(c.connexion);
      EXPECT_EQ(DonnerProfesseurConnecte(), c.valeur) << c.connexion;
      EXPECT_EQ(DonnerIdentProfesseurConnecte(), c.ident) << c.connexion;
      EXPECT_EQ(DonnerIdentProfesseurSession(), c.ident) << c.connexion;
      EXPECT_EQ(DonnerEstProfesseurConnectePrincipal(), c.principal) << c.connexion;
      EXPECT_EQ(AvecDroitAccesSuiviAdministratif(), c.suiviAdministratif) << c.connexion;
      EXPECT_EQ(AvecDroitModifFicheEleve(), c.modifFicheEleve) << c.connexion;
      EXPECT_EQ(AvecDroitAdministration(), c.valeur == 0) << c.connexion;
    }
    // Whatever the request was, the session is back in administration mode with no identifier and
    // no principal flag, so the next request starts without the previous teacher.
    EXPECT_TRUE(EstModeAdministration()) << c.connexion;
    EXPECT_EQ(DonnerIdentProfesseurConnecte(), 0);
    EXPECT_EQ(DonnerEstProfesseurConnectePrincipal(), 0);
  }
  // A request that raises gives the session back too.
  try {
    // Unwinding destroys the session object before the handler is entered, so the check after the
    // catch sees the restored state.
    TSessionRequete session(7);
    throw std::runtime_error("handler failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(EstModeAdministration());
  // Without a provider every connection is an administration session.
  FournisseurProfesseurConnexion().Vider();
  EXPECT_EQ(DonnerProfesseurConnexion(7), 0);
  // This session stays open until the end of the test body and is destroyed before TearDown clears
  // the shared state.
  TSessionRequete session(7);
  EXPECT_TRUE(EstModeAdministration());
}

// After the base is read again, the connected teacher is found again by its identifier.
TEST_F(DroitsSession, TheConnectedTeacherIsFoundAgainAfterALoad) {
  // Connects the session to the steps run around a base load. OublierEtapesBase at the end takes
  // them away again, so that loads in later tests do not touch the session.
  InstallerSessionBaseDomaine();
  donnees.fiches = {{314, 42}};
  donnees.professeur = 42;
  donnees.atomes = {"principal"};
  // Starts from the identifier, not from a record value: 314 is looked up to give 42, and the
  // principal flag is then read from the data source for that record.
  AppliquerProfesseurSession(314);
  EXPECT_EQ(DonnerProfesseurConnecte(), 42u);
  EXPECT_EQ(DonnerEstProfesseurConnectePrincipal(), 1);
  // The reloaded base keeps the teacher under another record, no longer principal.
  donnees.fiches = {{314, 77}};
  // The source must now expect 77. The identifier stays 314, so the test shows that the record
  // value is not trusted across a load and that the principal flag is computed again with it.
  donnees.professeur = 77;
  donnees.atomes = {};
  ApresChargementBase();
  EXPECT_EQ(DonnerProfesseurConnecte(), 77u);
  EXPECT_EQ(DonnerEstProfesseurConnectePrincipal(), 0);
  // Gone from the base: teacher mode without a record, not administration.
  donnees.fiches.clear();
  ApresChargementBase();
  // The identifier is kept although no record answers to it, and the value drops to 1. Falling to
  // 0 would turn a teacher removed from the base into an administration user.
  EXPECT_EQ(DonnerProfesseurConnecte(), 1u);
  EXPECT_EQ(DonnerIdentProfesseurConnecte(), 314);
  // In administration mode a load changes nothing.
  AppliquerProfesseurSession(0);
  ApresChargementBase();
  EXPECT_TRUE(EstModeAdministration());
  OublierEtapesBase();
}

TEST_F(DroitsSession, WeekCountsAreReadInEveryMode) {
  TDroitsAdministration d{};
  d.NombreSemainesAvant = 3;
  d.NombreSemainesApres = 5;
  // One value for each mode. Both counts come straight from the rights record and depend on
  // neither the mode nor the teacher data.
  for (uint32_t valeur : {0u, 1u, 42u}) {
    ModifierProfesseurConnecte(valeur);
    ModifierDroitsSession(d);
    EXPECT_EQ(DonnerNombreSemainesAvant(), 3);
    EXPECT_EQ(DonnerNombreSemainesApres(), 5);
  }
}

TEST_F(DroitsSession, ModesAndPrincipalFlags) {
  struct Cas {
    uint32_t valeur;
    bool professeur, sansFiche, estSansFiche, avecFiche, administration;
  };
  // Value 0 counts as "without a teacher record" for EstSansFicheProfesseur but not for
  // EstModeProfesseurSansFiche, which also requires teacher mode. Records start at 2, so 2 is the
  // boundary case and 900 an ordinary one.
  for (const Cas& c : {Cas{0, false, false, true, false, true}, Cas{1, true, true, true, false, false},
                       Cas{2, true, false, false, true, false}, Cas{900, true, false, false, true, false}}) {
    ModifierProfesseurConnecte(c.valeur);
    EXPECT_EQ(EstModeProfesseur(), c.professeur) << c.valeur;
    EXPECT_EQ(EstModeProfesseurSansFiche(), c.sansFiche) << c.valeur;
    EXPECT_EQ(EstSansFicheProfesseur(), c.estSansFiche) << c.valeur;
    EXPECT_EQ(AvecFicheProfesseur(), c.avecFiche) << c.valeur;
    EXPECT_EQ(EstModeAdministration(), c.administration) << c.valeur;
  }
  // Facts are granted to 42 only, which lets the calls below show which teacher the flags were
  // computed for.
  donnees.professeur = 42;
  donnees.atomes = {"principal", "principal3"};
  ModifierProfesseurConnecte(42);
  // With true the teacher already connected is used and the second argument does not select one:
  // the flags become 1 although 0 is passed, and the source would have refused teacher 0.
  MettreAJourDroitsProfesseurConnecte(true, 0);
  EXPECT_EQ(DonnerEstProfesseurConnectePrincipal(), 1);
  EXPECT_EQ(DonnerEstProfesseurConnectePrincipalTroisieme(), 1);
  MettreAJourDroitsProfesseurConnecte(false, 0);  // back to administration mode
  EXPECT_EQ(DonnerEstProfesseurConnectePrincipal(), 0);
  EXPECT_EQ(DonnerEstProfesseurConnectePrincipalTroisieme(), 0);
  // The source still holds "principal", but for 42. The flag stays 0 because 43 is the teacher
  // asked about.
  MettreAJourDroitsProfesseurConnecte(false, 43);  // another teacher: not a principal one
  EXPECT_EQ(DonnerEstProfesseurConnectePrincipal(), 0);
  ModifierIdentProfesseurConnecte(1234);
  EXPECT_EQ(DonnerIdentProfesseurConnecte(), 1234);
}

TEST_F(DroitsSession, NoTeacherDataGrantsNothingToTeachers) {
  // Without a source, profile bytes and facts cannot be confirmed, and a teacher must then be
  // refused rather than granted.
  DefinirDonneesDroitsSession(nullptr);
  ModifierProfesseurConnecte(42);
  // The principal flag lives in the session, not in the source, so it is cleared separately to
  // keep it from granting anything here.
  ModifierEstProfesseurConnectePrincipal(0);
  EXPECT_FALSE(AvecDroitAccesSuiviAdministratif());
  EXPECT_FALSE(AvecDroitServicesProfesseur());
  EXPECT_FALSE(AvecDroitStatistiques());
  // This query is negative: it holds unless the source asks for hiding. With no source nothing
  // asks for it, so the answer is true.
  EXPECT_TRUE(AvecZelmark());
}

// --- Record and set ---

TEST_F(DroitsSession, EachFlagHasItsOwnElement) {
  // The conversion limits week counts by the length of the year, so the dates are fixed first: 300
  // days make 300 div 7 + 1 = 43 weeks.
  donnees.premierJour = 45000;
  donnees.dernierJour = 45300;
  std::set<int> elements;
  for (const TDescriptionDroit& d : DonnerDescriptionsDroits()) {
    // The insertion fails when two rights share an element, which would make them impossible to
    // tell apart in a stored set.
    EXPECT_TRUE(elements.insert(d.Element).second) << d.Nom;
    TDroitsAdministration droits{};
    // One flag at a time in an otherwise zero record, so an element found in the set can come only
    // from that flag.
    droits.*d.Champ = 1;
    const TypeEnsembleDroits e = ConvertirDroitsEnEnsemble(droits);
    // Scans all 256 elements, not just the expected one, to catch a flag that also sets a
    // neighbour.
    for (int n = 0; n < 256; ++n)
      EXPECT_EQ(EstDroitDansEnsemble(e, static_cast<uint8_t>(n)), n == d.Element) << d.Nom << " " << n;
    // Converting back must restore the whole record, week counts included; comparing only the flag
    // would miss a field filled by accident.
    EXPECT_EQ(ConvertirEnsembleEnDroits(e), droits) << d.Nom;
  }
  // The complete list of elements that carry a flag: 77 + 25 + 7 = 109 of them. Elements 123 to
  // 134 are left out because they hold the two week counts in binary, not flags.
  std::set<int> attendus;
  for (int n = 1; n <= 77; ++n) attendus.insert(n);
  for (int n = 90; n <= 114; ++n) attendus.insert(n);
  for (int n : {120, 121, 122, 140, 141, 142, 143}) attendus.insert(n);
  EXPECT_EQ(elements, attendus);
  EXPECT_EQ(std::string(DonnerDescriptionsDroits()[0].Nom), "GenererFichierNotes");
  // Element n is bit n mod 8 of byte n div 8.
  TDroitsAdministration d{};
  d.ModifPhotoEleve = 1;        // 1
  d.AccesDossierEleve = 1;      // 114
  d.SaisieAbsencesRestreinte = 1;  // 140
  const TypeEnsembleDroits e = ConvertirDroitsEnEnsemble(d);
  // Element 1 is bit 1 of byte 0, hence 0x02. 114 = 14 * 8 + 2 gives bit 2 of byte 14, hence 0x04.
  // 140 = 17 * 8 + 4 gives bit 4 of byte 17, hence 0x10. This layout is that of the stored set, so
  // changing it would alter the meaning of saved groups.
  EXPECT_EQ(e[0], 0x02);
  EXPECT_EQ(e[14], 0x04);
  EXPECT_EQ(e[17], 0x10);
}

TEST_F(DroitsSession, WeekCounts) {
  donnees.premierJour = 45000.25;  // whole days between the dates count, weeks = days div 7 + 1
  TypeEnsembleDroits e{};
  // Elements 123 to 128 are the six bits of the count before, lowest first: 123, 124 and 126 give
  // 1 + 2 + 8 = 11.
  for (uint8_t n : {123, 124, 126}) AjouterDroitEnsemble(e, n);
  // Elements 129 to 134 hold the count after in the same way: 129 and 134 give 1 + 32 = 33.
  AjouterDroitEnsemble(e, 129);
  AjouterDroitEnsemble(e, 134);
  struct Cas {
    double jours;
    int32_t semaines, avant, apres;
  };
  // A stored count larger than the year's weeks reads as 0, not as the maximum. 69.9 days give 69
  // div 7 + 1 = 10 weeks, so 11 is dropped; 229 days give exactly 33, so 33 is kept. The 69.9 case
  // also shows that the difference is truncated, not each date: 45070 - 45000 would give 70 days
  // and 11 weeks.
  for (const Cas& c : {Cas{70.5, 11, 11, 0}, Cas{69.9, 10, 0, 0}, Cas{229, 33, 11, 33}, Cas{300, 43, 11, 33},
                       Cas{-1, 0, 0, 0}}) {
    donnees.dernierJour = donnees.premierJour + c.jours;
    // For a year that ends before it starts only the decoded counts are compared; both must read
    // as 0.
    if (c.jours >= 0) {
      EXPECT_EQ(DonnerNombreSemainesAnneeScolaire(), c.semaines) << c.jours;
    }
    const TDroitsAdministration d = ConvertirEnsembleEnDroits(e);
    EXPECT_EQ(d.NombreSemainesAvant, c.avant) << c.jours;
    EXPECT_EQ(d.NombreSemainesApres, c.apres) << c.jours;
  }
  // Encoding: a count beyond the year's weeks, or beyond six elements, is lost.
  donnees.dernierJour = donnees.premierJour + 70;  // 11 weeks
  TDroitsAdministration d{};
  // 11 equals the number of weeks and is stored; 12 exceeds it and leaves elements 129 to 134
  // empty.
  d.NombreSemainesAvant = 11;
  d.NombreSemainesApres = 12;
  TypeEnsembleDroits attendu{};
  for (uint8_t n : {123, 124, 126}) AjouterDroitEnsemble(attendu, n);
  EXPECT_EQ(ConvertirDroitsEnEnsemble(d), attendu);
  // 1000 days make 143 weeks, so the year no longer limits anything and only the six-bit width
  // does.
  donnees.dernierJour = donnees.premierJour + 1000;
  // 63 is the largest value six bits can hold and fills 123 to 128. 64 would need a seventh bit
  // and is dropped whole instead of being cut to its low bits.
  d.NombreSemainesAvant = 63;
  d.NombreSemainesApres = 64;
  attendu = {};
  AjouterIntervalleDroits(attendu, 123, 128);
  EXPECT_EQ(ConvertirDroitsEnEnsemble(d), attendu);
  // A negative count leaves no bits behind, so it is stored like 0 and reads back as 0.
  d.NombreSemainesAvant = -1;
  d.NombreSemainesApres = 0;
  EXPECT_EQ(ConvertirDroitsEnEnsemble(d), TypeEnsembleDroits{});
}

TEST_F(DroitsSession, RestrictionByGroupKind) {
  TypeEnsembleDroits tout{};
  // Starting from the full set, whatever is missing afterwards was removed by the restriction.
  AjouterIntervalleDroits(tout, 0, 255);
  auto garde = [&](uint8_t genre) {
    // The restriction changes the set in place, so each kind works on its own copy and the calls
    // do not affect one another.
    TypeEnsembleDroits e = tout;
    RestreindreDroitsAuGenre(e, genre);
    std::set<int> r;
    for (int n = 0; n < 256; ++n)
      if (EstDroitDansEnsemble(e, static_cast<uint8_t>(n))) r.insert(n);
    return r;
  };
  // Bounds are inclusive on both sides; {34, 34} stands for a single element.
  auto intervalles = [](std::initializer_list<std::pair<int, int>> l) {
    std::set<int> r;
    for (auto [a, b] : l)
      for (int n = a; n <= b; ++n) r.insert(n);
    return r;
  };
  const std::set<int> modification = intervalles({{1, 77}, {90, 114}});
  // Kinds 0 and 1 keep the same elements. Element 0 is lost, and so is everything from 115 up,
  // including the week counts in 123 to 134.
  EXPECT_EQ(garde(0), modification);
  EXPECT_EQ(garde(1), modification);
  EXPECT_EQ(garde(2), intervalles({{24, 27}, {34, 34}, {77, 77}, {140, 143}}));
  const std::set<int> consultation = intervalles({{90, 114}, {120, 134}});
  // Kind 3 and the arbitrary value 200 give the same result, so a kind other than 0, 1 and 2 falls
  // back to this set and not to full rights.
  EXPECT_EQ(garde(3), consultation);
  EXPECT_EQ(garde(200), consultation);
}

TEST_F(DroitsSession, OldUsersFileVersions) {
  auto convertir = [](int32_t version, std::initializer_list<int> anciens) {
    TypeEnsembleDroits e{};
    for (int n : anciens) AjouterDroitEnsemble(e, static_cast<uint8_t>(n));
    // Converts in place according to the version of the file the set was read from. The result is
    // listed in full, so an element that appears without being expected is seen as well.
    ConvertirDroitsAnciensFichiers(version, e);
    std::set<int> r;
    for (int n = 0; n < 256; ++n)
      if (EstDroitDansEnsemble(e, static_cast<uint8_t>(n))) r.insert(n);
    return r;
  };
  std::set<int> tout;
  for (int n = 1; n <= 255; ++n) tout.insert(n);
  // For these versions even an empty set becomes elements 1 to 255: the result does not come from
  // the stored content. Element 0 stays out.
  for (int v : {1, 3, 4}) EXPECT_EQ(convertir(v, {}), tout) << v;
  struct Cas {
    int32_t version;
    int ancien;
    // What a single old element becomes: nothing, one element or several.
    std::set<int> nouveau;
  };
  // Old numbers move by blocks. In version 5, 44 becomes 43, 50 becomes 90 and 100 becomes 120,
  // while 49 disappears. In version 6, 60 becomes 90 and 107 becomes 127, while 52 disappears.
  // Some elements bring others along, as 63 in version 6, which gives 61, 93 and 114. Versions 0,
  // 7 and 8 leave 44 as it is.
  const Cas cas[] = {
      {5, 1, {1, 90, 114}}, {5, 7, {7}},       {5, 8, {8, 95, 114}}, {5, 14, {14, 98, 114}}, {5, 42, {42}},
      {5, 43, {112}},       {5, 44, {43}},     {5, 48, {47}},        {5, 49, {}},            {5, 50, {90, 114}},
      {5, 51, {91}},        {5, 71, {111}},    {5, 72, {}},          {5, 100, {120}},        {5, 114, {134}},
      {5, 120, {140}},      {5, 0, {}},        {5, 255, {}},         {6, 1, {1, 90, 114}},   {6, 10, {10}},
      {6, 11, {11, 96}},    {6, 51, {51}},     {6, 52, {}},          {6, 60, {90, 114}},     {6, 61, {61, 91, 114}},
      {6, 62, {92}},        {6, 63, {61, 93, 114}}, {6, 64, {94}},   {6, 65, {95, 114}},     {6, 66, {96}},
      {6, 67, {97}},        {6, 68, {98, 114}}, {6, 69, {99}},       {6, 70, {54, 100, 114}}, {6, 72, {102}},
      {6, 73, {56, 103, 114}}, {6, 74, {57, 104, 114}}, {6, 75, {55, 105, 114}}, {6, 76, {106}},
      {6, 77, {60, 107, 114}}, {6, 79, {109}},  {6, 80, {58, 110, 114}}, {6, 83, {113}},     {6, 84, {}},
      {6, 107, {127}},      {6, 120, {140}},   {7, 44, {44}},        {8, 44, {44}},          {0, 44, {44}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(convertir(c.version, {c.ancien}), c.nouveau) << "version " << c.version << " element " << c.ancien;
  // Two elements at once: 1 gives 1, 90 and 114, and 8 gives 8, 95 and 114. The union shows that a
  // newly written element is not taken for an old one and converted again.
  EXPECT_EQ(convertir(5, {1, 8}), (std::set<int>{1, 8, 90, 95, 114}));
}

// --- With the users base ---

class DroitsBaseUtilisateurs : public ::testing::Test {
 protected:
  // Identifiers given by the tables during SetUp, needed to link users to groups and to find the
  // groups again.
  uint32_t profil = 0, saisie = 0, gestion = 0;
  void SetUp() override {
    essai::RepartirBaseUtilisateursVide();
    DonnerCrochetsBaseUtilisateurs() = {};
    // The profile and the groups are created before the users, because an assignment needs the
    // identifiers of all three.
    TypeProfilRadirir p;
    InitialiserProfilRadirir(p);
    p.Nom.Ecrire(NomProfilParDefaut);
    ASSERT_TRUE(CreerProfilRadirir(p));
    profil = DonnerIdentProfilRadirir(NomProfilParDefaut);
    // The second argument is the group's kind, which decides how many of its stored rights are
    // kept when they are read.
    saisie = Groupe("Saisie", 2);
    gestion = Groupe("Gestion", 1);
    Groupe("Administration", 0);
    Utilisateur("ABS", saisie);
    Utilisateur("GES", gestion);
    // From here on the session takes its rights from the connected user's group instead of a
    // record given to it. Administration mode is set too, since most of the rights checked here
    // are refused to a teacher.
    SuivreDroitsUtilisateurConnecte();
    ModifierProfesseurConnecte(0);
  }
  void TearDown() override {
    FinaliserBaseUtilisateurs();
    G_CodeUtilisateurConnecte = "SPR";
    // Giving the session a record also stops it from following the users base, whose tables have
    // just been closed.
    ModifierDroitsSession(TDroitsAdministration{});
  }
  // A group holding every right, of the given kind.
  uint32_t Groupe(const std::string& nom, uint8_t genre) {
    // EXPECT is used because the function returns a value, and the ASSERT macros work only in
    // functions returning void.
    EXPECT_TRUE(CreerGroupe(nom));
    // Creation leaves the new group current, so the copy taken here is that of the group just
    // made. Changes to the copy count only once ModifierGroupe has written it back.
    TypeGroupeUtilisateurs g = DonnerGroupeCourant();
    g.Genre = genre;
    g.Droits = TypeEnsembleDroits{};
    // All 256 elements are stored whatever the kind, so a right that a test finds missing was
    // removed on reading, not absent from the table.
    AjouterIntervalleDroits(g.Droits, 0, 255);
    EXPECT_TRUE(ModifierGroupe(g));
    return g.Ident;
  }
  void Utilisateur(const std::string& code, uint32_t groupe) {
    // A failed ASSERT leaves only this helper, not the SetUp that called it.
    ASSERT_TRUE(CreerUtilisateur(code));
    TypeUtilisateur u = DonnerUtilisateurCourant();
    const std::string codee = TMotDePasse("SECRET12").DonnerValeurCodee();
    // The password field holds 16 coded bytes without a terminator, so the coded value must be at
    // least that long.
    std::memcpy(u.MotDePasse, codee.data(), 16);
    ASSERT_TRUE(ModifierUtilisateur(u));
    // The assignment is what links a user to a group; the session goes through it to find the
    // connected user's rights.
    TypeAffectationUtilisateur a{};
    a.IdentProfil = profil;
    a.IdentGroupe = groupe;
    a.IdentUtilisateur = u.Ident;
    ASSERT_TRUE(CreerAffectation(a));
  }
};

TEST_F(DroitsBaseUtilisateurs, CurrentGroupIsRestrictedToItsKind) {
  // The call below works on the group the table stands on, so the group must be found first.
  ASSERT_TRUE(RechercherGroupeParIdent(saisie));
  TDroitsAdministration d;
  DonnerDroitsGroupeCourant(d);
  const TypeEnsembleDroits e = ConvertirDroitsEnEnsemble(d);
  for (int n = 0; n < 256; ++n) {
    // The elements of kind 2, although the group stores all 256: the restriction is applied while
    // reading.
    const bool garde = (n >= 24 && n <= 27) || n == 34 || n == 77 || (n >= 140 && n <= 143);
    EXPECT_EQ(EstDroitDansEnsemble(e, static_cast<uint8_t>(n)), garde) << n;
  }
  // Stored back through the facade, which refuses the administration group.
  d.SaisieAbsence = 0;
  EXPECT_TRUE(EnregistrerDroitsGroupeCourant(d));
  // Looked up again so that the checks read what was stored rather than an earlier copy. Element
  // 24 belongs to SaisieAbsence, and its neighbour 25 shows that only the cleared flag was lost.
  ASSERT_TRUE(RechercherGroupeParIdent(saisie));
  EXPECT_FALSE(EstDroitDansEnsemble(DonnerGroupeCourant().Droits, 24));
  EXPECT_TRUE(EstDroitDansEnsemble(DonnerGroupeCourant().Droits, 25));
  ASSERT_TRUE(RechercherGroupeAdministration());
  EXPECT_FALSE(EnregistrerDroitsGroupeCourant(TDroitsAdministration{}));
}

// Before a base is read the users table is put on the session's user.
TEST_F(DroitsBaseUtilisateurs, TheDomainBaseFindsTheConnectedUserBeforeARead) {
  InstallerSessionBaseDomaine();
  ASSERT_FALSE(DonnerServicesDomaineBase().PositionnerUtilisateurConnecte.EstVide());
  G_CodeUtilisateurConnecte = "GES";
  // Puts the table on another user first, so that finding GES afterwards can come only from the
  // step being run.
  ASSERT_TRUE(RechercherUtilisateurParCode("ABS"));
  DonnerServicesDomaineBase().PositionnerUtilisateurConnecte.Executer();
  EXPECT_EQ(DonnerUtilisateurCourant().Code.Lire(), "GES");
  OublierEtapesBase();
}

// A teacher's request never gets the rights of the users base's administration user.
TEST_F(DroitsBaseUtilisateurs, ATeachersRequestHasNoAdministrationRights) {
  G_CodeUtilisateurConnecte = "GES";
  // Connection 3 belongs to teacher 12. This fixture gives no teacher data, so no record can be
  // found and the session has to become that of a teacher without a record.
  FournisseurProfesseurConnexion().Installer("essai", [](uint32_t c) { return c == 3 ? 12 : 0; });
  // GES has the right before and after the request. The refusal in between therefore comes from
  // the teacher session and not from the user's group.
  EXPECT_TRUE(AvecDroitModifFicheEleve());
  {
    TSessionRequete session(3);
    EXPECT_TRUE(EstModeProfesseurSansFiche());
    EXPECT_FALSE(AvecDroitModifFicheEleve());
    EXPECT_FALSE(AvecDroitAdministration());
  }
  EXPECT_TRUE(AvecDroitModifFicheEleve());
  FournisseurProfesseurConnexion().Vider();
}

TEST_F(DroitsBaseUtilisateurs, WithoutUsersTables) {
  // TearDown closes the base a second time after this, so closing it twice has to remain possible.
  FinaliserBaseUtilisateurs();
  ASSERT_EQ(DonnerTablesUtilisateurs().Groupes, nullptr);
  // The current group's rights: every element 1 to 255 as kinds 0 and 1 keep them.
  TDroitsAdministration d;
  DonnerDroitsGroupeCourant(d);
  const TypeEnsembleDroits e = ConvertirDroitsEnEnsemble(d);
  // The 102 elements left are those of kinds 0 and 1: without tables the current group is treated
  // as a full one, unlike the session's user below, who gets nothing.
  for (int n = 0; n < 256; ++n)
    EXPECT_EQ(EstDroitDansEnsemble(e, static_cast<uint8_t>(n)), (n >= 1 && n <= 77) || (n >= 90 && n <= 114)) << n;
  // The session's user cannot be found: no right.
  G_CodeUtilisateurConnecte = "SPR";
  // The record still holds the rights read above, so the comparison also proves that the call
  // clears it when the user is not found.
  RemplirDroitsSession(d);
  EXPECT_EQ(d, TDroitsAdministration{});
  EXPECT_FALSE(AvecDroitModifFicheEleve());
}

TEST_F(DroitsBaseUtilisateurs, SessionRightsFollowTheConnectedUser) {
  // Changing the code is enough to change user, as the rights are looked up again at the next
  // query. ABS is in the group of kind 2, which keeps elements 24 and 140 but not the right to
  // modify student files.
  G_CodeUtilisateurConnecte = "ABS";
  EXPECT_TRUE(AvecDroitSaisieAbsences());
  EXPECT_TRUE(AvecDroitSaisieAbsencesRestreinte());
  EXPECT_FALSE(AvecDroitModifFicheEleve());
  // The tables' positions are kept by the readings.
  ASSERT_TRUE(RechercherUtilisateurParCode("GES"));
  ASSERT_TRUE(RechercherGroupeParIdent(saisie));
  EXPECT_TRUE(AvecDroitSaisieAbsences());
  EXPECT_EQ(DonnerUtilisateurCourant().Code.Lire(), "GES");
  EXPECT_EQ(DonnerGroupeCourant().Ident, saisie);
  // A change of the group's rights counts at once.
  TypeGroupeUtilisateurs g = DonnerGroupeCourant();
  // Element 24 is the right just granted to ABS. The next query refuses it without any call to
  // refresh the session, so the rights must not be cached between queries.
  RetirerDroitEnsemble(g.Droits, 24);
  ASSERT_TRUE(ModifierGroupe(g));
  EXPECT_FALSE(AvecDroitSaisieAbsences());

  G_CodeUtilisateurConnecte = "GES";
  EXPECT_TRUE(AvecDroitModifFicheEleve());
  EXPECT_FALSE(AvecDroitSaisieAbsencesRestreinte());  // element 140 is not kept for kind 1
  G_CodeUtilisateurConnecte = "ZZZ";  // unknown: no right
  EXPECT_FALSE(AvecDroitModifFicheEleve());
  // A record given to the session is kept until the session follows the users base again.
  TDroitsAdministration donne{};
  // The connected user is unknown at this point and would have no right, so the granted query can
  // be answered only from this record.
  donne.ModifFicheEleve = 1;
  ModifierDroitsSession(donne);
  EXPECT_TRUE(AvecDroitModifFicheEleve());
  SuivreDroitsUtilisateurConnecte();
  EXPECT_FALSE(AvecDroitModifFicheEleve());
}

TEST_F(DroitsBaseUtilisateurs, LoginAgainstTheUsersBase) {
  class TDialogue : public IDialogueConnexion {
   public:
    // Pairs of code and password typed in turn. When they run out the dialogue reports that it was
    // cancelled, which also keeps the login from asking for ever.
    std::vector<std::pair<std::string, std::string>> reponses;
    size_t suivante = 0;
    bool Afficher(TSaisieConnexion& s) override {
      if (suivante == reponses.size()) return false;
      s.Code = reponses[suivante].first;
      s.MotDePasse = reponses[suivante++].second;
      return true;
    }
  } dialogue;
  class TSilence : public IAfficheurMessages {
   public:
    // Answers OK at once, so the messages shown for a refused login neither open a window nor stop
    // the test.
    int32_t Afficher(const std::string&, const std::string&, int32_t, uint32_t) override { return reponseOk; }
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  } silence;
  DefinirAfficheurMessages(&silence);
  // The first attempt fails on the password and the second succeeds. Lower case is accepted for
  // both the code GES and the password SECRET12.
  dialogue.reponses = {{"ges", "faux"}, {"ges", "secret12"}};
  ASSERT_TRUE(RechercherUtilisateurParCode("GES"));
  const uint32_t attendu = DonnerUtilisateurCourant().Ident;
  // Moves the table off the user about to log in, so that the later check can tell a kept position
  // from one left by the login.
  ASSERT_TRUE(RechercherUtilisateurParCode("ABS"));
  EXPECT_EQ(ConnecterUtilisateur("T", "", false, dialogue), attendu);
  // The code is kept as typed, in lower case. The right checked below shows that the session still
  // finds GES with it.
  EXPECT_EQ(G_CodeUtilisateurConnecte, "ges");
  EXPECT_EQ(DonnerUtilisateurCourant().Code.Lire(), "ABS");  // position kept
  EXPECT_TRUE(AvecDroitModifFicheEleve());
  // An empty password, an unknown code with a password valid for others, and a known user with a
  // wrong password. None is accepted, and the result is 0 instead of a user's identifier.
  dialogue.reponses = {{"GES", ""}, {"XYZ", "SECRET12"}, {"ABS", "X"}};
  // The index stands at 2 after the first login, so it must go back to 0 for the new list to be
  // read from its start.
  dialogue.suivante = 0;
  EXPECT_EQ(ConnecterUtilisateur("T", "", false, dialogue), 0u);
  // The message object is local to this test, so its pointer is withdrawn before it goes out of
  // scope.
  DefinirAfficheurMessages(nullptr);
}

}  // namespace
