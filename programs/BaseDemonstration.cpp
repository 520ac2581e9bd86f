/*
 * Fills the current base with a demonstration school and reads back what it then holds.
 * RemplirBaseDemonstration checks the requested size, makes teachers, then classes with their
 * students, then holidays, and hands over to a long chain of steps that find earlier records in
 * the base itself, so their order matters. The creation routines leave the new record current, and
 * the calls that follow a creation work on that current record. A refused record ends the run
 * through Echec. A separate entry adds one graded assignment to a base that already has services,
 * and the counting and describing functions work on whatever base is current.
 */
#include "programs/BaseDemonstration.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorService.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/DateHeure.h"
#include "programs/demo-base/DemoCahierEtWeb.h"
#include "programs/demo-base/DemoCommunication.h"
#include "programs/demo-base/DemoComplements.h"
#include "programs/demo-base/DemoFamilles.h"
#include "programs/demo-base/DemoNotes.h"
#include "programs/demo-base/DemoOrientation.h"
#include "programs/demo-base/DemoOutils.h"
#include "programs/demo-base/DemoVieScolaire.h"
#include "server/LigneCommandeRadirir.h"

namespace korvale {

namespace {

using namespace demo;

// The teachers' record numbers: those of `kProfesseurs` first, in order, then the others of a
// larger school, named from the students' names and first names.
std::vector<uint32_t> CreerProfesseurs(uint32_t nombre) {
  std::vector<uint32_t> numeros;
  // A request below the number of named teachers is raised to it, so the list returned is not
  // empty as long as kProfesseurs has entries.
  for (uint32_t i = 0; i < std::max<uint32_t>(nombre, std::size(kProfesseurs)); ++i) {
    std::string nom, prenom;
    if (i < std::size(kProfesseurs)) {
      nom = kProfesseurs[i].Nom;
      prenom = kProfesseurs[i].Prenom;
    } else {
      // Surnames advance fastest: j runs through all of them with one first name, then the other
      // first-name list is used, and after both lists the first-name index moves on. With N
      // surnames, j = N pairs surname 0 with entry 0 of the second list, and j = 2N pairs it with
      // entry 1 of the first.
      const size_t j = i - std::size(kProfesseurs), noms = std::size(kNomsEleves);
      nom = kNomsEleves[j % noms];
      prenom = (j / noms) % 2 == 0 ? kPrenomsFilles[(j / noms / 2) % std::size(kPrenomsFilles)]
                                   : kPrenomsGarcons[(j / noms / 2) % std::size(kPrenomsGarcons)];
    }
    if (!CreerProfesseur(nom, prenom)) Echec("professeur " + nom + " " + prenom + " refus\xE9");
    // Read while the teacher just created is still current; the civility change below relies on
    // the same position.
    numeros.push_back(TableProfesseur().NumeroCourant());
    // The list alternates women and men.
    if (const uint32_t civilite =
            DonnerCiviliteParDefaut(i % 2 == 0 ? TCiviliteParDefaut::Madame : TCiviliteParDefaut::Monsieur))
      ModifierCiviliteProfesseur(civilite);
  }
  return numeros;
}

// A class of its level, its principal teacher and its students.
void CreerClasseEtEleves(const std::string& nom, int32_t niveau, uint32_t professeurPrincipal, uint32_t eleves,
                         TSuite& suite) {
  // The literal is split after \xE9 because a hexadecimal escape takes in every hex digit that
  // follows: the "e" would otherwise become part of the character code. The same split recurs in
  // the other messages of this kind.
  if (!CreerClasse(nom)) Echec("classe " + nom + " refus\xE9" "e");
  // Takes no argument: it works on the class just created, so it must come before another class
  // becomes current.
  AffecterNiveauSelonNomClasse();
  if (!ModifierProfesseursPrincipauxClasse(professeurPrincipal, 0)) Echec("professeur principal de la classe " + nom);
  const uint32_t classe = TableClasse().NumeroCourant();
  // 11 years old in 6EME at the start of the school year, 14 in 3EME.
  const int32_t anneeScolaire = DecoderDate(ParametresBase().DebutAnneeScolaire).Annee;
  // Level numbers fall as pupils get older: 17 - 6 = 11 years for 6EME, 17 - 3 = 14 for 3EME.
  const int32_t anneeNaissance = anneeScolaire - (17 - niveau);
  for (uint32_t rang = 0; rang < eleves; ++rang) {
    TArticleEleve a;
    InitialiserArticleEleve(a);
    // The generator is shared by all classes, so each draw shifts those after it. Adding, removing
    // or reordering a draw here changes every later student of the demonstration.
    const bool fille = suite.Suivant(2) == 1;
    a.Sexe = fille ? 1 : 0;
    a.Nom.Ecrire(kNomsEleves[suite.Suivant(std::size(kNomsEleves))]);
    a.Prenom.Ecrire(fille ? kPrenomsFilles[suite.Suivant(std::size(kPrenomsFilles))]
                          : kPrenomsGarcons[suite.Suivant(std::size(kPrenomsGarcons))]);
    a.DateNaissance = EncoderDate(anneeNaissance, 1, 1) + suite.Suivant(365);
    a.Ville.Ecrire("VILLEBOURG");
    a.CodePostal.Ecrire("45000");
    a.DateEntree = ParametresBase().DebutAnneeScolaire;
    // Two students of the same identity cannot both exist: another birth day is drawn.
    bool cree = CreerEleveDepuisArticle(a, classe);
    // Nine attempts in all. Name, first name and sex are kept; the extra draws also move the
    // shared sequence on, in the same way on each run.
    for (int essai = 0; essai < 8 && !cree; ++essai) {
      a.DateNaissance = EncoderDate(anneeNaissance, 1, 1) + suite.Suivant(365);
      cree = CreerEleveDepuisArticle(a, classe);
    }
    if (!cree) Echec("\xE9l\xE8ve de la classe " + nom + " refus\xE9");
  }
}

// A holiday period within the school year, with its label (none: the table's default label).
void AjouterVacances(TDateTime debut, TDateTime fin, std::string_view libelle) {
  const TParametresBase& p = ParametresBase();
  // A period that sticks out of the school year at either end is dropped whole, not shortened.
  if (debut < p.DebutAnneeScolaire || fin > p.FinAnneeScolaire) return;
  // Looks at the first day only, which is enough for the one-day holidays, provided the longer
  // periods were added before them.
  if (EstJourFerie(debut)) return;  // a public holiday that falls within the school holidays
  if (!CreerJourFerie(debut, fin)) Echec("vacances du " + DateCourteVersTexte(debut) + " refus\xE9" "es");
  if (!libelle.empty() && !ModifierLibelleJourFerieCourant(libelle)) Echec("libell\xE9 de vacances refus\xE9");
}

// School holidays go in first so that a public holiday inside one, such as Easter Monday during
// the spring break, is found already covered and skipped. Autumn dates use the year the school
// year starts in, the others the year after.
void CreerJoursFeries() {
  const int32_t a = DecoderDate(ParametresBase().DebutAnneeScolaire).Annee;
  // The school holidays: from a Saturday to the Sunday of the next week.
  const TDateTime toussaint = SamediDepuis(a, 10, 18), noel = SamediDepuis(a, 12, 18);
  const TDateTime hiver = SamediDepuis(a + 1, 2, 14), printemps = SamediDepuis(a + 1, 4, 11);
  // Both ends count, as the one-day holidays show by passing the same date twice: Saturday + 15 is
  // a Sunday, which makes sixteen days with three weekends.
  AjouterVacances(toussaint, toussaint + 15, "");
  AjouterVacances(noel, noel + 15, "");
  AjouterVacances(hiver, hiver + 15, "Vacances d'hiver");
  AjouterVacances(printemps, printemps + 15, "Vacances de printemps");
  // The public holidays that fall on a school day.
  const TDateTime paques = Paques(a + 1);
  // Offsets count from Easter Sunday: 39 days are five weeks and four days, hence a Thursday, and
  // 50 give a Monday. When two entries share a date the earlier one wins: with Easter on 30 March,
  // Ascension falls on 8 May and is skipped as already a holiday.
  const struct {
    TDateTime Date;
    const char* Libelle;
  } jours[] = {
      {EncoderDate(a, 11, 11), "Armistice"},
      {paques + 1, "Lundi de P\xE2ques"},
      {EncoderDate(a + 1, 5, 1), "F\xEAte du travail"},
      {EncoderDate(a + 1, 5, 8), "Victoire 1945"},
      {paques + 39, "Ascension"},
      {paques + 40, "Pont de l'Ascension"},
      {paques + 50, "Lundi de Pentec\xF4te"},
  };
  // ISO weekdays run from 1 for Monday to 7 for Sunday, so weekend dates create no record.
  for (const auto& j : jours)
    if (JourDeSemaineIso(j.Date) <= 5) AjouterVacances(j.Date, j.Date, j.Libelle);
}










































}  // namespace

TTailleDemonstration TailleDemonstration(uint32_t eleves) {
  TTailleDemonstration t;
  // Bounded first, because the class count derived from it is a divisor below and must not be 0.
  eleves = std::clamp<uint32_t>(eleves, ELEVES_DEMONSTRATION_MIN, ELEVES_DEMONSTRATION_MAX);
  t.ClassesParNiveau = (eleves + 99) / 100;
  // Both divisions round up, so the school can exceed the request: 2,450 students give 25 classes
  // per level and (2450 + 99) / 100 = 25 per class, 2,500 in all.
  t.ElevesParClasse = (eleves + 4 * t.ClassesParNiveau - 1) / (4 * t.ClassesParNiveau);
  // Multiplied before halving to keep the integer result exact. Two classes per level would give
  // 12, which the minimum raises to 14.
  t.Professeurs = std::max<uint32_t>(14, 4 * t.ClassesParNiveau * 3 / 2);
  t.Matieres = 10;
  t.DevoirsParService = 40;
  t.DevoirsToutesClasses = true;
  return t;
}

uint32_t CreerDevoirPremierServiceDeClasse(double date, uint32_t eleves, uint32_t graine, uint32_t& notes) {
  using namespace demo;
  // Set before the early return, so the caller reads 0 when no service is found.
  notes = 0;
  uint32_t service = 0, classe = 0;
  // Returning true stops the walk, so the first service that has a subject and a class but no
  // group is kept.
  ParcourirTousLesServices([&] {
    const TArticleService& s = ServiceCourant();
    if (s.Matiere == 0 || s.Classe == 0 || s.Groupe != 0) return false;
    service = TableService().NumeroCourant();
    classe = s.Classe;
    return true;
  });
  if (service == 0) return 0;
  // Record numbers are gathered before any grade is made, so creating records does not happen in
  // the middle of the student walk. A class smaller than requested gives all its students.
  std::vector<uint32_t> liste;
  ParcourirElevesDeClasseParOrdre(classe, 0, FIN_DES_TEMPS,
                                  [&] { return liste.push_back(TableEleve().NumeroCourant()), liste.size() >= eleves; });
  TDescriptionDevoir d;
  d.Service = service;
  d.Date = d.DatePublication = date;
  d.Commentaire = "Interrogation";
  if (!CreerDevoirAvecServices(d, {{service, 1, 0}})) Echec("devoir refus\xE9");
  const uint32_t devoir = TableDevoir().NumeroCourant();
  for (size_t k = 0; k < liste.size(); ++k) {
    // r runs from 0 to 21 and counts half points above 8. For k = 3 and graine = 2, (93 + 14) % 22
    // = 19, which gives 8 + 9 = 17 and 50 hundredths, so 17.50. As 31 and 22 share no factor, 22
    // students in a row get 22 different grades.
    const uint32_t r = uint32_t(k * 31 + graine * 7) % 22;
    if (!CreerNoteDEleve(ComposerNote(8 + r / 2, r % 2 * 50), liste[k], devoir, false)) Echec("note refus\xE9" "e");
    ++notes;
  }
  // Comes after the loop so that the statistics take in every grade just made.
  RecalculerStatistiquesDevoir(devoir);
  return devoir;
}

TContenuBase RemplirBaseDemonstration(const TTailleDemonstration& taille) {
  using namespace demo;
  // Checked before anything is written, so a refused size leaves the base as it was. The number of
  // teachers needs no check, since CreerProfesseurs applies its own minimum.
  if (taille.ClassesParNiveau < 1 || taille.ElevesParClasse < 1 || taille.Matieres < 2)
    Echec("taille de l'\xE9tablissement");
  RemplirIdentiteEtablissement();
  const std::vector<uint32_t> professeurs = CreerProfesseurs(taille.Professeurs);
  TSuite suite;
  // Carries on across levels, so no teacher heads a second class until the whole list has been
  // used; the default size has 8 classes for 14 teachers.
  size_t principal = 0;
  for (int32_t niveau : kNiveauxCollege)
    for (uint32_t rang = 0; rang < taille.ClassesParNiveau; ++rang)
      CreerClasseEtEleves(NomClasseDemonstration(niveau, rang), niveau, professeurs[principal++ % professeurs.size()],
                          taille.ElevesParClasse, suite);
  CreerJoursFeries();
  CreerDossiersMedicaux();
  // Needs the teachers' numbers and the classes made above. The steps from here on receive at most
  // the teachers and the size, and must find anything else in the base, so moving one ahead of the
  // records it uses would change or break its result.
  CreerServicesEtDevoirs(professeurs, taille);
  CreerNotes();
  CreerCoefficients();
  CreerBulletinsEtAppreciations();
  CreerAbsences();
  CreerRetards();
  CreerSuivis();
  CreerAbsencesRepas();
  CreerAbsencesInternat();
  CreerDispenses();
  CreerPassagesInfirmerie();
  CreerAppreciationsBrevetEtHistorique(professeurs, taille);
  CreerFicheBrevet();
  CreerCompetences(professeurs);
  CreerGroupesEtServices(professeurs);
  CompleterNotesEtAppreciations();
  CreerTitresBulletinEtAssistant();
  CreerPunitions(professeurs);
  CreerDossiers();
  CreerSanctions();
  CreerElementsDossiers();
  CreerCourriersEtCommunications();
  CreerMaquettesReleve();
  CreerDocumentsJoints(professeurs);
  CreerModelesTravailAFaire(professeurs);
  CreerLieuxEtOrientations();
  CreerResponsablesEtContacts();
  CreerEtablissementsAccueil();
  CreerAgendaEtMenus();
  CreerActualites();
  CreerSequencesGrille();
  CreerStatistiquesInternet(professeurs);
  CreerStages();
  CreerLettresTypes();
  CreerSMSTypes();
  CreerSMSEnvoyes();
  CreerEmploiDuTempsEtCahier();
  CreerVieScolaireDesClasses(professeurs);
  CreerPhotos(professeurs);
  CreerTablesComplementaires(professeurs);
  // Counted from the tables rather than added up along the way, so records the new base already
  // held are included.
  return CompterContenuBase();
}

TContenuBase CompterContenuBase() {
  TContenuBase c;
  // The walks return false to go through to the end, and skip unnamed levels and empty teacher
  // records.
  ParcourirNiveaux([&c] {
    c.Niveaux += NiveauCourant().Nom.EstVide() ? 0 : 1;
    return false;
  });
  c.Classes = DonnerNombreClasses();
  ParcourirProfesseurs([&c] {
    c.Professeurs += EstProfesseurVide(ProfesseurCourant()) ? 0 : 1;
    return false;
  });
  c.Eleves = DonnerNombreEleves();
  c.Periodes = DonnerNombrePeriodes();
  c.JoursFeries = TableJourFerie().Nombre();
  // These four tables may be absent from the program; each is looked up by its extension before
  // use, and its count stays 0 when it is not registered.
  if (DonnerTableDomaine(".DEV") != nullptr) c.Devoirs = TableDevoir().Nombre();
  if (DonnerTableDomaine(".APA") != nullptr) c.AppreciationsBrevet = TableAppreciationBrevet().Nombre();
  if (DonnerTableDomaine(".HIS") != nullptr) c.Historiques = TableHistorique().Nombre();
  if (DonnerTableDomaine(".NOE") != nullptr) c.Notes = TableNoteDEleve().Nombre();
  return c;
}

std::string DecrireContenuBase(const TContenuBase& c) {
  // The first six counts appear even when 0. The last four are left out at 0, whether the table is
  // empty or absent, and each carries its own leading comma so that a dropped part leaves no stray
  // separator.
  return std::to_string(c.Niveaux) + " niveaux, " + std::to_string(c.Classes) + " classes, " +
         std::to_string(c.Professeurs) + " professeurs, " + std::to_string(c.Eleves) + " \xE9l\xE8ves, " +
         std::to_string(c.Periodes) + " p\xE9riodes, " + std::to_string(c.JoursFeries) + " p\xE9riodes de cong\xE9" +
         (c.Devoirs != 0 ? ", " + std::to_string(c.Devoirs) + " devoirs" : std::string()) +
         (c.AppreciationsBrevet != 0 ? ", " + std::to_string(c.AppreciationsBrevet) + " appr\xE9" "ciations de brevet"
                                     : std::string()) +
         (c.Historiques != 0 ? ", " + std::to_string(c.Historiques) + " r\xE9sultats des ann\xE9" "es pr\xE9" "c\xE9" "dentes"
                             : std::string()) +
         (c.Notes != 0 ? ", " + std::to_string(c.Notes) + " notes" : std::string());
}

}  // namespace korvale
