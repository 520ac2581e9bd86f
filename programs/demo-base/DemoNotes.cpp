/*
 * Builds the school's grading data: subjects, services, assignments, grades, coefficients, report
 * cards, transcripts, the brevet, competences and language groups. CreerServicesEtDevoirs lays the
 * base: it creates the subjects that CreerCoefficients looks up by name and the assignments that
 * CreerNotes grades, so it must run before them. CompleterNotesEtAppreciations counts what exists
 * and adds what is lacking, which places it after the others. Walks call a function that returns
 * true to stop and false to go on. Creations leave the new record current, and its number is read
 * from there to link the next one.
 */
#include "programs/demo-base/DemoNotes.h"

#include <map>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/competences/KorCompetence.h"
#include "domain/competences/KorElementPilierDeCompetence.h"
#include "domain/competences/KorInfosBrevetEleve.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationClassePilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/OrdresKor_Competences.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/structure/KorGroupe.h"
#include "domain/grades/KorAppreciationGenerique.h"
#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorCategorieService.h"
#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorImportHistorique.h"
#include "domain/grades/KorJeuCoefficient.h"
#include "domain/grades/KorMaquetteReleve.h"
#include "domain/grades/KorMention.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/grades/KorRelationPeriodeEleve.h"
#include "domain/orders/KorOrdresMaquetteReleve.h"
#include "domain/orders/OrdreChampParIdent.h"
#include "domain/orientation/KorLV1.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/DateHeure.h"
#include "programs/demo-base/DemoOutils.h"

namespace korvale::demo {

namespace {

// On the report card, MATHEMATIQUES and FRANCAIS of a class are grouped under the category "TRONC COMMUN"
// (group 1 of the report-card order): the grouping's average row, its average after its name
// (when the base serves the service categories and the class teaches both).
void GrouperTroncCommunBulletin(const std::vector<uint32_t>& services) {
  // Either table missing leaves the services ungrouped, without an error.
  if (DonnerTableDomaine(".SRM") == nullptr || TableCategorieService().Xi() == nullptr) return;
  // The outer loop runs over the names, so the maths service comes first in `groupes` whatever the
  // order of `services`. That order becomes the rank inside the group below.
  std::vector<uint32_t> groupes;
  for (const char* nom : {"MATHEMATIQUES", "FRANCAIS"})
    for (uint32_t service : services)
      if (CopieArticle<TArticleMatiere>(TableMatiere(), CopieArticle<TArticleService>(TableService(), service).Matiere)
              .Libelle.Lire() == nom)
        groupes.push_back(service);
  // Exactly one service of each subject is expected. A class that lacks one, or has a subject
  // taught twice, usually misses this count and is left as it is.
  if (groupes.size() != 2) return;
  uint32_t categorie = 0;
  // The category is shared: the first class creates it and the next ones find it here by its name.
  ParcourirCategoriesService([&] {
    if (CategorieServiceCourante().Libelle.Lire() == "TRONC COMMUN") categorie = TableCategorieService().NumeroCourant();
    return categorie != 0;
  });
  if (categorie == 0) {
    if (!CreerCategorieService("TRONC COMMUN")) Echec("cat\xE9gorie de services");
    categorie = TableCategorieService().NumeroCourant();
  }
  for (size_t i = 0; i < groupes.size(); ++i)
    TableService().SurReference(groupes[i], [&] {
      // The current service is copied, changed and written back whole, so the fields not named
      // here keep their values. Maths gets rank 1 and French rank 2 in the same group 1.
      TArticleService a = ServiceCourant();
      a.SRM = categorie;
      a.Valeur1 = 1;
      a.Valeur2 = uint32_t(i + 1);
      a.Reglage10 = a.Reglage19 = 1;
      if (!ModifierArticleService(a)) Echec("regroupement du tronc commun");
      return true;
    });
}

// The first two students of each 3rd-grade class: a transcript appreciation (kind 0) in each of
// their class's services and a general one (no service), in the first period.
void CreerAppreciationsReleve() {
  if (DonnerTableDomaine(".APS") == nullptr || TableAppreciation().Xi() == nullptr) return;
  constexpr const char* kService[] = {"Bons r\xE9sultats, travail r\xE9gulier.", "Participation \xE0 d\xE9velopper."};
  constexpr const char* kGenerale[] = {"Ensemble solide, un bon d\xE9" "but d'ann\xE9" "e.",
                                       "Des progr\xE8s attendus au prochain trimestre."};
  // The class numbers are gathered first, and the records are created once the walk is over.
  std::vector<uint32_t> classes;
  ParcourirClasses([&] {
    if (EstClasseDeTroisieme(TableClasse().NumeroCourant())) classes.push_back(TableClasse().NumeroCourant());
    return false;
  });
  for (uint32_t classe : classes) {
    // The limit is the number of sentences, because `i` indexes the students and both lists of
    // sentences.
    const std::vector<uint32_t> eleves = PremiersElevesDeClasse(classe, std::size(kGenerale));
    const std::vector<uint32_t> services = ServicesDeClasse(classe);
    for (size_t i = 0; i < eleves.size(); ++i) {
      for (uint32_t service : services)
        if (!CreerAppreciation(eleves[i], classe, service, kService[i], 1, 0)) Echec("appr\xE9" "ciation de relev\xE9");
      // Service 0 marks an appreciation that belongs to no service, hence the general one.
      if (!CreerAppreciation(eleves[i], classe, 0, kGenerale[i], 1, 0))
        Echec("appr\xE9" "ciation g\xE9n\xE9rale de relev\xE9");
    }
  }
}

}  // namespace

// Creates the subjects, then one service per named class and subject, then the assignments.
// `professeurs` must not be empty, since its size is used as a divisor. Depending on `taille`, the
// assignments cover every class or just those whose name starts with 6.
void CreerServicesEtDevoirs(const std::vector<uint32_t>& professeurs, const TTailleDemonstration& taille) {
  if (DonnerTableDomaine(".DEV") == nullptr || TableDevoir().Xi() == nullptr) return;
  std::vector<uint32_t> matieres;
  // The count asked for is capped by the length of the list of subjects.
  for (uint32_t i = 0; i < taille.Matieres && i < std::size(kMatieresEnseignees); ++i) {
    const char* m = kMatieresEnseignees[i];
    // The same text serves as label and as code; later searches for a subject pass it twice for
    // that reason.
    if (!CreerMatiere(m, m, 0, false, 0)) Echec(std::string("mati\xE8re ") + m + " refus\xE9" "e");
    matieres.push_back(TableMatiere().NumeroCourant());
  }
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  std::vector<std::pair<uint32_t, std::string>> classes;
  ParcourirClasses([&] {
    // Classes without a name are left out. The name is kept beside the number for the test on "6"
    // and for the error messages.
    if (!ClasseCourante().Nom.EstVide()) classes.emplace_back(TableClasse().NumeroCourant(), ClasseCourante().Nom.Lire());
    return false;
  });
  // With one or two assignments they fall 28 and 56 days after the start of the year; with more,
  // they follow each other on days 28, 33, 38 and so on.
  const TDateTime ecart = taille.DevoirsParService <= 2 ? 28 : 5;  // days between two assignments
  size_t rang = 0;
  for (const auto& [classe, nom] : classes) {
    for (uint32_t matiere : matieres) {
      TArticleService a;
      InitialiserArticleService(a);
      a.Matiere = matiere;
      // `rang` is not reset between classes, so the rota goes on: with 8 teachers and 10 subjects,
      // the second class starts with teacher 2.
      a.Professeur = professeurs[rang++ % professeurs.size()];
      a.Classe = classe;
      if (!CreerService(a, {}, false)) Echec("service de la classe " + nom + " refus\xE9");
      // This comes after the service is created: every class has its services, even when it gets
      // no assignments.
      if (!taille.DevoirsToutesClasses && nom.rfind("6", 0) != 0) continue;
      const uint32_t service = TableService().NumeroCourant();
      for (uint32_t k = 0; k < taille.DevoirsParService; ++k) {
        TDescriptionDevoir d;
        d.Service = service;
        d.Date = debut + 28 + ecart * k;
        d.DatePublication = d.Date;
        d.Commentaire = k % 2 == 0 ? "Contr\xF4le" : "Devoir maison";
        // The assignment is attached to its own service, in period 1.
        if (!CreerDevoirAvecServices(d, {{service, 1, 0}})) Echec("devoir de la classe " + nom + " refus\xE9");
      }
    }
  }
}

void CreerBulletinsEtAppreciations() {
  if (DonnerTableDomaine(".BUL") == nullptr || TableBulletin().Xi() == nullptr) return;
  // The default kinds must exist before the standard one is looked up by name; the search then
  // makes it the current record.
  CreerBulletinsParDefaut();
  if (!RechercherBulletinParNom(NomBulletinStandard())) Echec("genre de bulletin standard absent");
  const uint32_t standard = TableBulletin().NumeroCourant();
  std::vector<uint32_t> classes;
  ParcourirClasses([&] {
    if (!ClasseCourante().Nom.EstVide()) classes.push_back(TableClasse().NumeroCourant());
    return false;
  });
  // The standard kind prints the mention and the road-safety attestation in every period.
  TArticleBulletin genre = BulletinCourant();
  // Block 7 is the one CreerTitresBulletinEtAssistant titles "Mention".
  genre.Blocs[7].Affiche = 1;
  genre.Attestation1.Drapeau = 1;
  genre.Attestation1.Valeur = 0xFFFF;
  if (!ModifierBulletin(genre)) Echec("genre de bulletin standard");
  // Every period of every named class receives the standard kind. The comma expression makes the
  // change, then returns false so that the walk goes on to the next period.
  for (uint32_t classe : classes)
    ParcourirPeriodesDeClasse(classe, [standard] { return ModifierBulletinRelationPeriodeClasse(standard), false; });
  // The report-card kind is already in place at this point; a base without appreciations or
  // assignments just gets no texts.
  if (DonnerTableDomaine(".APS") == nullptr || TableAppreciation().Xi() == nullptr ||
      DonnerTableDomaine(".DEV") == nullptr)
    return;
  constexpr const char* kAppreciations[] = {"Bon trimestre, continuez ainsi.", "Des efforts \xE0 poursuivre \xE0 l'oral.",
                                            "Travail s\xE9rieux et r\xE9gulier.", "R\xE9sultats en progr\xE8s."};
  for (uint32_t classe : classes) {
    // Only the classes whose name starts with 6 are given texts here.
    // CompleterNotesEtAppreciations later covers the remaining ones.
    if (CopieArticle<TArticleClasse>(TableClasse(), classe).Nom.Lire().rfind("6", 0) != 0) continue;
    const std::vector<uint32_t> eleves = PremiersElevesDeClasse(classe, std::size(kAppreciations));
    const std::vector<uint32_t> services = ServicesDeClasse(classe);
    size_t rang = 0;
    // `rang` runs on across services. With four students each one keeps the same sentence in every
    // service; with three, the sentences shift by one from a service to the next.
    for (uint32_t service : services)
      for (uint32_t eleve : eleves)
        if (!CreerAppreciation(eleve, classe, service, kAppreciations[rang++ % std::size(kAppreciations)], 1, 1))
          Echec("appr\xE9" "ciation refus\xE9" "e");
    // Under the grid: the council's overall appreciation and the school-life office's of the
    // first two students.
    constexpr const char* kConseil[] = {"Trimestre satisfaisant, des efforts \xE0 maintenir.",
                                        "Ensemble encourageant, poursuivez."};
    constexpr const char* kVieScolaire[] = {"\xC9l\xE8ve ponctuel et assidu.", "Quelques retards \xE0 \xE9viter."};
    // Two sentences exist for each author, so at most two students are served. Service 0 means a
    // general text; the last argument tells the authors apart, 3 for the council and 7 for the
    // school-life office.
    for (size_t i = 0; i < 2 && i < eleves.size(); ++i)
      if (!CreerAppreciation(eleves[i], classe, 0, kConseil[i], 1, 3) ||
          !CreerAppreciation(eleves[i], classe, 0, kVieScolaire[i], 1, 7))
        Echec("appr\xE9" "ciation g\xE9n\xE9rale refus\xE9" "e");
    // The first student's mention, when the base serves the mentions.
    if (!eleves.empty() && DonnerTableDomaine(".MET") != nullptr && DonnerTableDomaine(".RPE") != nullptr) {
      // The default mentions are made just once: a later class finds the table filled and uses the
      // same first mention.
      if (TableMention().Nombre() == 0 && !CreerMentionsParDefaut(0)) Echec("mentions");
      const std::vector<uint32_t> mentions = TableMention().Numeros(0);
      if (mentions.empty() || !CreerRelationPeriodeEleve(eleves[0], 1, mentions.front(), 0)) Echec("mention");
    }
    // The first student's general evolution in the second period, entered by the teachers.
    if (!eleves.empty() && !CreerAppreciation(eleves[0], classe, 0, "+", 2, GENRE_APPRECIATION_EVOLUTION))
      Echec("\xE9volution g\xE9n\xE9rale refus\xE9" "e");
    // Last step for the class, working on the same list of services that received the
    // appreciations.
    GrouperTroncCommunBulletin(services);
  }
}

// Grades every assignment found in the base whose service belongs to a class. The marks come from
// the student's rank and the assignment's number, so they vary between students and assignments
// but are the same each time for the same numbers.
void CreerNotes() {
  if (DonnerTableDomaine(".NOE") == nullptr || TableNoteDEleve().Xi() == nullptr) return;
  for (uint32_t devoir : TableDevoir().Numeros()) {
    const TArticleDevoir d = CopieArticle<TArticleDevoir>(TableDevoir(), devoir);
    TArticleService s{};
    // An assignment whose service cannot be read, or has no class, is passed over; there would be
    // no class list to grade.
    if (!LireService(d.Service, s) || s.Classe == 0) continue;
    // The class's students over the year (their memberships start on its first day).
    std::vector<uint32_t> eleves;
    // The comma expression adds the student, then yields false so that the walk continues to the
    // last one.
    ParcourirElevesDeClasseParOrdre(s.Classe, 0, FIN_DES_TEMPS,
                                    [&] { return eleves.push_back(TableEleve().NumeroCourant()), false; });
    for (size_t k = 0; k < eleves.size(); ++k) {
      // `rang` lies between 0 and 28, which gives marks from 6.00 to 20.00 in half points. For k =
      // 0 and assignment 1 it is 11: 6 + 5 = 11, and the odd rest adds 50 hundredths, so 11.50.
      const uint32_t rang = uint32_t(k * 37 + devoir * 11) % 29;
      // About one student in eleven is absent; adding the assignment's number moves the absence to
      // another student from one assignment to the next.
      const TNote note = (k + devoir) % 11 == 0 ? NOTE_ABSENT : ComposerNote(6 + rang / 2, rang % 2 * 50);
      if (!CreerNoteDEleve(note, eleves[k], devoir, false)) Echec("note refus\xE9" "e");
    }
    // Done once per assignment, after its last grade, so that the figures take in the whole class.
    RecalculerStatistiquesDevoir(devoir);
  }
}

void CreerCoefficients() {
  if (DonnerTableDomaine(".COE") == nullptr || TableCoefficient().Xi() == nullptr) return;
  // The search leaves the subject current, and its number is read from there. A missing subject is
  // a failure, so CreerServicesEtDevoirs must have created both beforehand.
  const auto matiere = [](const char* libelle) {
    if (!RechercherMatiereParLibelleEtCode(libelle, libelle)) Echec(std::string("mati\xE8re ") + libelle);
    return TableMatiere().NumeroCourant();
  };
  const uint32_t maths = matiere("MATHEMATIQUES"), francais = matiere("FRANCAIS");
  // Changes the maths service of each class; services without a class are left alone. Returning
  // false keeps the walk going through all the services.
  ParcourirTousLesServices([maths] {
    if (ServiceCourant().Matiere == maths && ServiceCourant().Classe != 0)
      FixerCoefficientDuService(TableService().NumeroCourant(), 0, 1, 512);
    return false;
  });
  if (!PositionnerClasseSurNom("6A")) Echec("classe 6A");
  const uint32_t classe = TableClasse().NumeroCourant();
  // The || order counts: the coefficient is attached to the set through the set's current number,
  // which exists only once the left side has succeeded.
  if (!CreerJeuCoefficient(classe, "Latinistes", 1) ||
      !CreerCoefficient(francais, 0, TableJeuCoefficient().NumeroCourant(), 1, 768, classe))
    Echec("jeu de coefficients refus\xE9");
  const uint32_t jeu = TableJeuCoefficient().NumeroCourant();
  // The students are made class by class, 6A first.
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  // Needs two students at least; a shorter list goes to Echec before `eleves[rang]` is read.
  for (size_t rang = 0; rang < 2; ++rang)
    if (rang >= eleves.size() ||
        !TableEleve().SurReference(eleves[rang], [jeu] { return AffecterJeuCoefficientEleve(jeu, 1); }))
      Echec("jeu de coefficients d'un \xE9l\xE8ve refus\xE9");
}

// Creates one transcript layout, switches on three of its options and gives it to the classes of
// the 3rd grade. The appreciations that such transcripts print are added at the end.
void CreerMaquettesReleve() {
  if (DonnerTableDomaine(".MRQ") == nullptr || TableMaquetteReleve().Xi() == nullptr) return;
  if (!CreerMaquetteReleve(LIBELLE_MAQUETTE_RELEVE_DEMONSTRATION)) Echec("maquette de relev\xE9");
  const uint32_t maquette = TableMaquetteReleve().NumeroCourant();
  TTableDomaine& t = TableMaquetteReleve();
  // Each option is changed by its own order, addressed to the layout by its number. The first
  // refusal ends the chain and goes to Echec.
  if (!ExecuterOrdreChampParIdent<TOrdreModifierAfficherAppreciationsMaquetteReleve>(t, maquette, true) ||
      !ExecuterOrdreChampParIdent<TOrdreModifierAfficherAbsencesMaquetteReleve>(t, maquette, true) ||
      !ExecuterOrdreChampParIdent<TOrdreModifierAfficherRegimeMaquetteReleve>(t, maquette, true))
    Echec("options de la maquette de relev\xE9");
  // ModifierMaquetteReleveClasse takes no class: it acts on the current one, so it has to be
  // called from inside the walk.
  ParcourirClasses([maquette] {
    if (EstClasseDeTroisieme(TableClasse().NumeroCourant()) && !ModifierMaquetteReleveClasse(maquette))
      Echec("maquette de relev\xE9 de " + ClasseCourante().Nom.Lire());
    return false;
  });
  CreerAppreciationsReleve();
}

// Gives six students, taken by rank from the first of 3A, one brevet appreciation and one result
// of the year before. The two parts are independent: a base with just one of the tables gets just
// that part.
void CreerAppreciationsBrevetEtHistorique(const std::vector<uint32_t>& professeurs, const TTailleDemonstration& taille) {
  constexpr const char* kAppreciations[] = {"\xC9l\xE8ve s\xE9rieux et r\xE9gulier.", "Bon trimestre, continuez.",
                                            "Des efforts \xE0 poursuivre.", "Excellent travail.",
                                            "R\xE9sultats en progr\xE8s.", "Travail insuffisant."};
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  // The classes were made level by level, 6A, 6B, ... then 3A.
  const size_t kPremierDe3A = size_t(3) * taille.ClassesParNiveau * taille.ElevesParClasse;
  // The 3rd grade is index 4 of the standard level names and the 4th is index 3. The brevet texts
  // go with the former, last year's results with the latter.
  const uint32_t troisieme = DonnerReferenceNiveauDeNom(NOMS_NIVEAUX_STANDARD[4]);
  const uint32_t quatrieme = DonnerReferenceNiveauDeNom(NOMS_NIVEAUX_STANDARD[3]);
  const std::vector<uint32_t> familles = TableMetaMatiere().Numeros(2);
  const bool brevet = DonnerTableDomaine(".APA") != nullptr && TableAppreciationBrevet().Xi() != nullptr;
  const bool historique = DonnerTableDomaine(".HIS") != nullptr && TableHistorique().Xi() != nullptr;
  // Checked before any record is made. With 2 classes per level and 25 students per class, 3A
  // starts at rank 150, so at least 156 students are needed.
  if (eleves.size() < kPremierDe3A + std::size(kAppreciations) || troisieme == 0 || quatrieme == 0) Echec("brevet");
  // The result belongs to the school year that began one year before the current one.
  const int32_t anneePrecedente = DecoderDate(ParametresBase().DebutAnneeScolaire).Annee - 1;
  for (size_t i = 0; i < std::size(kAppreciations); ++i) {
    const uint32_t eleve = eleves[kPremierDe3A + i];
    if (brevet && !CreerAppreciationBrevet(eleve, 0, troisieme, kAppreciations[i], 0))
      Echec("appr\xE9" "ciation de brevet refus\xE9" "e");
    // Without a subject family there is nothing to file the result under, so the appreciation
    // alone is kept.
    if (!historique || familles.empty()) continue;
    TArticleHistorique h{};  // the first result of its student: a record that is its own father
    h.Annee = anneePrecedente;
    h.NumeroEleve = eleve;
    h.NumeroMetaMatiere = familles.front();
    h.NumeroProfesseur = professeurs[i % professeurs.size()];
    h.NumeroNiveau = quatrieme;
    // Marks are stored in hundredths: i = 0 gives 900 and i = 5 gives 900 + 750 = 1650.
    h.MoyenneEleve = static_cast<uint16_t>(900 + 150 * i);  // 9.00 to 16.50
    h.MoyenneClasse = 1150;
    if (!AjouterHistorique(h, false)) Echec("historique refus\xE9");
  }
}

// Prepares the brevet sheet of one class: links subjects to their families, sets the exam series
// on the class and on its students, and makes sure that there are grades to report. All four
// tables are required before anything is changed.
void CreerFicheBrevet() {
  if (DonnerTableDomaine(".EXA") == nullptr || DonnerTableDomaine(".REM") == nullptr ||
      DonnerTableDomaine(".DEV") == nullptr || DonnerTableDomaine(".NOE") == nullptr)
    return;
  constexpr std::pair<const char*, const char*> kFamilles[] = {
      {"MATHEMATIQUES", "MATHEMATIQUES"}, {"FRANCAIS", "FRANCAIS"},     {"HISTOIRE-GEO", "HISTOIRE-GEOGRAPHIE"},
      {"ANGLAIS", "LV1"},                 {"ESPAGNOL", "LV2"},          {"SVT", "SVT"},
      {"PHYSIQUE", "PHYSIQUE-CHIMIE"},    {"TECHNOLOGIE", "TECHNOLOGIE"}, {"ARTS PLAST.", "ARTS PLASTIQUES"},
      {"EPS", "EPS"}};
  // Each pair is a subject's label and its family's code, which may differ: ANGLAIS goes to LV1.
  // An absent family or subject is passed over; a refused change is a failure. The search makes
  // current the subject that is then changed.
  for (const auto& [matiere, famille] : kFamilles) {
    const uint32_t f = DonnerReferenceMetaMatiereDeCode(famille);
    if (f != 0 && RechercherMatiereParLibelleEtCode(matiere, matiere) && !ModifierMetaMatiereDeMatiere(f))
      Echec(std::string("famille de la mati\xE8re ") + matiere);
  }
  uint32_t examen = 0;
  // The series is recognised by its description, compared with the first default exam. The walk
  // stops there, and `examen` stays 0 if none matches.
  TableExamenScolaire().Parcourir([&] {
    if (ExamenScolaireCourant().Description.Lire() != EXAMENS_PAR_DEFAUT[0].Description) return false;
    examen = TableExamenScolaire().NumeroCourant();
    return true;
  });
  uint32_t classe = 0;
  ParcourirClasses([&] {
    if (ClasseCourante().Nom.Lire() != NomClasseDemonstration(3, 0)) return false;
    classe = TableClasse().NumeroCourant();
    return true;
  });
  // Both are needed: the class is found by name and must have been created with the standard
  // naming.
  if (examen == 0 || classe == 0) Echec("s\xE9rie de brevet");
  if (!TableClasse().SurReference(classe, [&] { return ModifierExamenClasse(examen); })) Echec("s\xE9rie de la classe");
  std::vector<uint32_t> eleves;
  ParcourirElevesDeClasseParOrdre(classe, 0, FIN_DES_TEMPS,
                                  [&] { return eleves.push_back(TableEleve().NumeroCourant()), false; });
  // The series is written on each student as well as on the class. The field is changed on the
  // record that SurReference has made current.
  for (uint32_t eleve : eleves)
    if (!TableEleve().SurReference(
            eleve, [&] { return TableEleve().ModifierChamp(ChampEleve::SerieExamen, &examen, 0x020F); }))
      Echec("s\xE9rie d'un \xE9l\xE8ve");
  std::vector<uint32_t> services;
  ParcourirServicesDeClasse(classe, false, [&] { return services.push_back(TableService().NumeroCourant()), false; });
  // One existing assignment in the class is enough: the walk stops at the first one, and the loop
  // below then adds nothing, so existing grades are not mixed with new ones.
  bool avecDevoirs = false;
  ParcourirDevoirsDeClasse(classe, false, [&] { return avecDevoirs = true; });
  for (size_t i = 0; i < services.size() && !avecDevoirs; ++i) {
    TDescriptionDevoir d;
    d.Service = services[i];
    d.Date = ParametresBase().DebutAnneeScolaire + 30;
    d.DatePublication = d.Date;
    d.Commentaire = "Contr\xF4le";
    if (!CreerDevoirAvecServices(d, {{services[i], 1, 0}})) Echec("devoir de 3e refus\xE9");
    const uint32_t devoir = TableDevoir().NumeroCourant();
    for (size_t k = 0; k < eleves.size(); ++k) {
      // `rang` lies between 0 and 26, so marks run from 7.00 to 20.00. For k = 1 and i = 0 it is
      // 37 % 27 = 10, which gives 12.00. Nobody is marked absent here.
      const uint32_t rang = uint32_t(k * 37 + i * 11) % 27;
      if (!CreerNoteDEleve(ComposerNote(7 + rang / 2, rang % 2 * 50), eleves[k], devoir, false)) Echec("note de 3e");
    }
    RecalculerStatistiquesDevoir(devoir);
  }
  if (DonnerTableDomaine(".IBE") == nullptr) return;
  // The first three students get this entry, or fewer in a smaller class. The grades above are
  // kept even when the table for it is absent.
  for (size_t k = 0; k < eleves.size() && k < 3; ++k)
    if (!OperationBrevetEleve(eleves[k], 0x0252, 1)) Echec("B2I");
}

// Works in two passes: it first makes sure that both pillars exist with their domains and items,
// then links the 3rd-grade classes and students to them and records evaluations. `items` carries
// the item numbers from the first pass to the second.
void CreerCompetences(const std::vector<uint32_t>& professeurs) {
  using P = TParametragePilierDeCompetence;
  if (DonnerTableDomaine(".REC") == nullptr || DonnerTableDomaine(".REI") == nullptr) return;
  constexpr const char* kItems[][2][3] = {
      {{"S'approprier un environnement informatique", "Utiliser les logiciels usuels", "Organiser ses fichiers"},
       {"Cr\xE9" "er et traiter des documents", "Chercher et s'informer", "Communiquer et \xE9" "changer"}},
      {{"Comprendre un message oral simple", "Suivre des instructions courtes", "Comprendre un texte court"},
       {"Se pr\xE9senter simplement", "Lire \xE0 voix haute", "\xC9" "crire un message simple"}}};
  // The index `p` ties together `noms`, `libelles`, `domaines`, `kItems` and `items`: 0 is the
  // B2I, 1 the language level A2. A new pillar needs an entry in each.
  const std::string noms[] = {P::NomPilierB2ICollege(), P::NomPilierLVEA2()};
  const char* libelles[] = {"B2I coll\xE8ge", "Langue vivante niveau A2"};
  const char* domaines[][2] = {{"Domaine 1 : environnement num\xE9rique", "Domaine 2 : produire et communiquer"},
                               {"Comprendre", "S'exprimer"}};
  std::vector<uint32_t> items[2];
  for (size_t p = 0; p < 2; ++p) {
    // The search gives 0 when the pillar is missing, and it is then created.
    uint32_t pilier = TPilierDeCompetence::RechercherParNom(noms[p]);
    if (pilier == 0) {
      if (!CreerPilierDeCompetence(libelles[p], noms[p])) Echec("pilier de comp\xE9tences");
      pilier = TablePilierDeCompetence().NumeroCourant();
    }
    // A pillar that already has domains is not filled a second time; its existing items are read
    // for the evaluations.
    if (!TElementPilierDeCompetence::DonnerElementsPilier(pilier).empty()) {
      items[p] = TCompetence::DonnerCompetencesPilier(pilier);
      continue;
    }
    // Two domains of three items each, so a newly filled pillar ends with six items, in the order
    // of `kItems`. Orders start at 1.
    for (int32_t e = 0; e < 2; ++e) {
      TArticleElementPilierDeCompetence element{};
      element.Parent = pilier;
      element.Ordre = e + 1;
      element.Libelle = CreerChaineTexteLong(domaines[p][e]);
      if (!CreerElementPilierDeCompetenceSurModele(element)) Echec("domaine de comp\xE9tences");
      // Read before the inner loop, because the three items below all name this domain as their
      // parent.
      const uint32_t numero = TableElementPilierDeCompetence().NumeroCourant();
      for (int32_t c = 0; c < 3; ++c) {
        TArticleCompetence competence{};
        competence.Parent = numero;
        competence.Ordre = c + 1;
        competence.Libelle = CreerChaineTexteLong(kItems[p][e][c]);
        if (!CreerCompetenceSurModele(competence)) Echec("comp\xE9tence");
        items[p].push_back(TableCompetence().NumeroCourant());
      }
    }
  }
  // Every 3EME class, 3A first, and its students.
  std::vector<uint32_t> classes;
  ParcourirClassesVisiblesNonHistoriques([&] {
    if (EstClasseDeTroisieme(TableClasse().NumeroCourant())) classes.push_back(TableClasse().NumeroCourant());
    return false;
  });
  // The class must have at least four students, so that the four cases of i % 4 used below all
  // occur.
  if (classes.empty() || ListerElevesDontDerniereClasseEst(classes.front()).size() < 4)
    Echec("comp\xE9tences de la classe " + NomClasseDemonstration(3, 0));
  const uint32_t piliers[] = {P::DonnerPilierB2ICollege(), P::DonnerPilierLVEA2()};
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  for (uint32_t classe : classes) {
    // The existence test avoids a second link where the class already has the pillar; the
    // students' links below follow the same rule.
    for (uint32_t pilier : piliers)
      if (!TRelationClassePilierDeCompetence::Existe(classe, pilier)) CreerRelationClassePilierDeCompetence(classe, pilier);
    const std::vector<uint32_t> eleves = ListerElevesDontDerniereClasseEst(classe);
    for (size_t i = 0; i < eleves.size(); ++i) {
      const uint32_t eleve = eleves[i];
      for (uint32_t pilier : piliers)
        if (!TRelationElevePilierDeCompetence::Existe(eleve, pilier)) CreerRelationElevePilierDeCompetence(eleve, pilier, 0);
      // B2I: the first two to five items validated, by one of two teachers.
      const std::vector<uint32_t> valides(items[0].begin(), items[0].begin() + std::ptrdiff_t(2 + i % 4));
      // i % 4 sets both the number of items and the date: student 0 has 2 items validated on day
      // 30, student 3 has 5 on day 51. The first pillar must therefore hold at least five items.
      // The second modulo keeps the teacher's rank at 0 when there is a single teacher.
      ValiderCompetencesEleve(eleve, valides, professeurs[i % 2 % professeurs.size()], TEC_Acquis, debut + 30 + 7 * (i % 4));
      // A2: an item acquired in the first trimester, another not acquired, one absent in the second.
      EvaluerCompetencesEleve(eleve, {items[1][i % items[1].size()]}, 1, TEC_Acquis);
      // The modulo wraps around the list: with six items, student 5 has item 5 acquired, item 0
      // not acquired and item 1 absent. Three different items are used as long as the pillar has
      // three or more.
      EvaluerCompetencesEleve(eleve, {items[1][(i + 1) % items[1].size()]}, 1, TEC_NonAcquis);
      EvaluerCompetencesEleve(eleve, {items[1][(i + 2) % items[1].size()]}, 2, TEC_Absent);
    }
  }
}

}  // namespace korvale::demo

namespace korvale::demo {

namespace {

// The first and last days of trimester `rang` (1 to 3) as the base's periods set them.
std::pair<TDateTime, TDateTime> BornesTrimestre(uint32_t rang) {
  // The selection changes under `garde`, and both dates are copied into the returned pair before
  // `garde` is destroyed at the end of the function.
  TSelectionPeriodeSauvee garde;
  SelectionnerPeriode(2, rang);
  return {DescriptionSelection().Debut, DescriptionSelection().Fin};
}

// An assignment of `service` on `date` in trimester `periode` with a grade for each of `eleves`,
// between 6.00 and 20.00 in half points, one in thirteen absent, and its statistics.
void CreerDevoirNote(uint32_t service, TDateTime date, uint32_t periode, const std::vector<uint32_t>& eleves,
                     uint32_t graine) {
  // `graine` stands for the assignment's rank within the service. It sets the kind of work and
  // shifts both the marks and the absences, so that two assignments of a service do not get the
  // same grades.
  TDescriptionDevoir d;
  d.Service = service;
  d.Date = date;
  d.DatePublication = date;
  d.Commentaire = graine % 2 == 0 ? "Contr\xF4le" : "Devoir maison";
  // A group's assignment belongs to each of its class parts, as the assignment form makes it.
  std::vector<TElementServiceDevoir> elements;
  const TArticleService s = CopieArticle<TArticleService>(TableService(), service);
  // A service with a group and no class is a group's main service, and each class part receives
  // the assignment in the same period.
  if (s.Classe == 0 && s.Groupe != 0)
    for (uint32_t partie : ListerServicesRegroupes(service)) elements.push_back({partie, periode, 0});
  // Covers a class's service, and also a group without class parts: the assignment then has its
  // own service as sole element.
  if (elements.empty()) elements.push_back({service, periode, 0});
  if (!CreerDevoirAvecServices(d, elements)) Echec("devoir refus\xE9");
  // Kept before the grades are created, because each grade and the final statistics need it.
  const uint32_t devoir = TableDevoir().NumeroCourant();
  for (size_t k = 0; k < eleves.size(); ++k) {
    // `rang` lies between 0 and 28. For k = 1, graine 0 and service 1 it is (37 + 7) % 29 = 15: 6
    // + 7 = 13, and the odd rest adds 50 hundredths, so 13.50.
    const uint32_t rang = uint32_t(k * 37 + graine * 13 + service * 7) % 29;
    const TNote note = (k + graine) % 13 == 0 ? NOTE_ABSENT : ComposerNote(6 + rang / 2, rang % 2 * 50);
    if (!CreerNoteDEleve(note, eleves[k], devoir, false)) Echec("note refus\xE9" "e");
  }
  RecalculerStatistiquesDevoir(devoir);
}

// The students a service grades over the year: its class's, or its group's.
std::vector<uint32_t> ElevesDuService(const TArticleService& s) {
  std::vector<uint32_t> eleves;
  // Shared by both walks: it adds the current student and returns false to continue.
  const auto ajouter = [&] { return eleves.push_back(TableEleve().NumeroCourant()), false; };
  // The group is tested first, so a service that has one is graded on the group's students even if
  // it also names a class.
  if (s.Groupe != 0)
    ParcourirElevesDeGroupe(s.Groupe, true, 0, FIN_DES_TEMPS, ajouter);
  else
    ParcourirElevesDeClasseParOrdre(s.Classe, 0, FIN_DES_TEMPS, ajouter);
  return eleves;
}

constexpr const char* kAppreciationsService[] = {
    "Bon trimestre, continuez ainsi.",          "Des efforts \xE0 poursuivre \xE0 l'oral.",
    "Travail s\xE9rieux et r\xE9gulier.",       "R\xE9sultats en progr\xE8s.",
    "Ensemble fragile : il faut s'investir davantage.", "Tr\xE8s bon travail, participation active.",
    "Des r\xE9sultats corrects, de la m\xE9thode \xE0 acqu\xE9rir.", "Trimestre d\xE9" "cevant, manque de travail personnel."};
constexpr const char* kAppreciationsConseil[] = {
    "Trimestre satisfaisant, des efforts \xE0 maintenir.", "Ensemble encourageant, poursuivez.",
    "Bon trimestre : f\xE9licitations du conseil.",        "Des r\xE9sultats in\xE9gaux, un travail plus r\xE9gulier est attendu.",
    "Trimestre s\xE9rieux, continuez ainsi."};

}  // namespace

// Brings each main service up to three assignments in the first trimester and one early in the
// second, then adds the missing appreciations. What is already there is counted or looked up
// first, so a second run finds its own records and does not double them.
void CompleterNotesEtAppreciations() {
  if (DonnerTableDomaine(".DEV") == nullptr || DonnerTableDomaine(".NOE") == nullptr || TableDevoir().Xi() == nullptr)
    return;
  const auto [debut1, fin1] = BornesTrimestre(1);
  const auto [debut2, fin2] = BornesTrimestre(2);
  // The assignments each service has in the first trimester and in the first half of the second.
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> devoirs;
  // The first count takes the whole first trimester, both ends included. The second stops halfway:
  // in a trimester of 90 days, an assignment after day 45 is not counted. Assignments are filed
  // under their own service, not under the class parts.
  ParcourirDevoirs([&] {
    const TArticleDevoir& d = DevoirCourant();
    if (d.Date >= debut1 && d.Date <= fin1) ++devoirs[d.Service].first;
    if (d.Date >= debut2 && d.Date <= debut2 + (fin2 - debut2) / 2) ++devoirs[d.Service].second;
    return false;
  });
  const bool appreciations = DonnerTableDomaine(".APS") != nullptr && TableAppreciation().Xi() != nullptr;
  std::vector<uint32_t> services;
  // The services are listed before anything is created; the second pass below then works from the
  // numbers.
  ParcourirTousLesServices([&] {
    const TArticleService& s = ServiceCourant();
    // The main services: a class's own, or a group's (its class parts follow it).
    if (s.Matiere != 0 && ((s.Classe != 0 && s.Groupe == 0) || (s.Groupe != 0 && s.Classe == 0)))
      services.push_back(TableService().NumeroCourant());
    return false;
  });
  for (uint32_t service : services) {
    const TArticleService s = CopieArticle<TArticleService>(TableService(), service);
    const std::vector<uint32_t> eleves = ElevesDuService(s);
    // A service without students would give assignments without grades, so it is passed over.
    if (eleves.empty()) continue;
    // A service absent from the map reads as 0 and 0. The loop then starts at the existing count:
    // with none, assignments fall on days 20, 41 and 62 of the trimester; with two, just the one
    // on day 62 is added.
    const auto [premier, second] = devoirs[service];
    // Three assignments in the first trimester, three weeks apart, one in the second.
    for (uint32_t k = premier; k < 3; ++k) CreerDevoirNote(service, debut1 + 20 + 21 * k, 1, eleves, k);
    // Added 17 days after the start of the second trimester. The seed 3 continues the ranks 0 to 2
    // of the first trimester.
    if (second == 0) CreerDevoirNote(service, debut2 + 17, 2, eleves, 3);
    if (!appreciations) continue;
    for (size_t k = 0; k < eleves.size(); ++k) {
      // A group gathers several classes, so the student's class is looked up for the first
      // trimester and not taken from the service.
      const uint32_t classe = s.Classe != 0 ? s.Classe : DonnerDerniereClasseDeEleve(eleves[k], debut1, fin1);
      // A group's student is appreciated in the class part of his class, the line of his card.
      uint32_t ligne = service;
      if (s.Classe == 0)
        for (uint32_t partie : ListerServicesRegroupes(service))
          if (CopieArticle<TArticleService>(TableService(), partie).Classe == classe) ligne = partie;
      // The search moves the position in the table of appreciations, hence the guard that
      // surrounds it.
      TTableDomaine::TPosition garde(TableAppreciation());
      // An existing appreciation is kept as it is; the texts already given to the 6th-grade
      // classes are not replaced.
      if (RechercherAppreciationService(ligne, eleves[k], 1, 1, classe)) continue;
      // The step of 5 has no common factor with the eight sentences, so eight students in a row
      // get eight different ones; the service's number shifts the series between subjects.
      if (!CreerAppreciation(eleves[k], classe, ligne,
                             kAppreciationsService[(k * 5 + service) % std::size(kAppreciationsService)], 1, 1))
        Echec("appr\xE9" "ciation refus\xE9" "e");
    }
  }
  if (!appreciations) return;
  // The council's appreciation of every student in the first trimester.
  for (uint32_t classe : TableClasse().Numeros()) {
    if (CopieArticle<TArticleClasse>(TableClasse(), classe).Nom.EstVide()) continue;
    size_t k = 0;
    ParcourirElevesDeClasseParOrdre(classe, 0, FIN_DES_TEMPS, [&] {
      const uint32_t eleve = TableEleve().NumeroCourant();
      TTableDomaine::TPosition garde(TableAppreciation());
      // Kind 3 with service 0 is the council's text. The same kind and period are used for the
      // search and for the creation, so that each finds what the other wrote.
      if (!RechercherAppreciationGenerale(eleve, 3, classe, 1) &&
          !CreerAppreciation(eleve, classe, 0, kAppreciationsConseil[k % std::size(kAppreciationsConseil)], 1, 3))
        Echec("appr\xE9" "ciation du conseil refus\xE9" "e");
      // Moves on even when the student already had a text, so the sentence depends on the rank in
      // the class alone.
      ++k;
      return false;
    });
  }
}

}  // namespace korvale::demo

namespace korvale::demo {

// Two independent parts: the headings of the standard report card, then the families of ready-made
// sentences. A base that lacks the tables of one part still gets the other.
void CreerTitresBulletinEtAssistant() {
  if (DonnerTableDomaine(".BUL") != nullptr && TableBulletin().Xi() != nullptr &&
      RechercherBulletinParNom(NomBulletinStandard())) {
    constexpr const char* kSections[] = {"Appr\xE9" "ciations", "Progression", "Conseils"};
    constexpr const char* kBlocs[] = {"Assiduit\xE9",           "Autonomie",          "Appr\xE9" "ciation globale",
                                      "Commentaire 1",          "Commentaire 2",      "Projet personnel",
                                      "Appr\xE9" "ciation du CPE", "Mention"};
    TArticleBulletin genre = BulletinCourant();
    // An empty heading alone is filled, so a text already entered stays. The copy is written back
    // whole once both loops are done.
    for (size_t i = 0; i < std::size(kSections); ++i)
      if (genre.Sections[i].Titre.EstVide()) genre.Sections[i].Titre.Ecrire(kSections[i]);
    for (size_t i = 0; i < std::size(kBlocs); ++i)
      if (genre.Blocs[i].Texte.EstVide()) genre.Blocs[i].Texte.Ecrire(kBlocs[i]);
    if (!ModifierBulletin(genre)) Echec("titres du genre de bulletin standard");
  }
  if (DonnerTableDomaine(".FGN") == nullptr || DonnerTableDomaine(".AGN") == nullptr ||
      TableFamilleGenerique().Xi() == nullptr)
    return;
  const struct {
    uint8_t Genre;  // the appreciations' kind: 1 a service's, 3 the council's
    const char* Nom;
    std::array<const char*, 3> Textes;
  } familles[] = {
      {1, "Encouragements", {"Tr\xE8s bon travail, continuez ainsi.", "R\xE9sultats en progr\xE8s, c'est encourageant.",
                             "Bon trimestre, participation active."}},
      {1, "Travail", {"Travail s\xE9rieux et r\xE9gulier.", "Le travail personnel doit \xEAtre plus r\xE9gulier.",
                      "Des le\xE7ons \xE0 apprendre avec plus de soin."}},
      {1, "Comportement", {"Attitude positive en classe.", "Bavardages \xE0 limiter.", "Doit gagner en concentration."}},
      {3, "Avis du conseil", {"F\xE9licitations du conseil de classe.", "Encouragements du conseil de classe.",
                              "Avertissement pour le travail."}},
  };
  // Each family is created first and its number kept, because its three sentences refer to it. The
  // kind separates the families for a service's appreciation from the one for the council.
  for (const auto& f : familles) {
    if (!CreerFamilleGenerique(f.Genre, f.Nom, 0)) Echec(std::string("famille d'appr\xE9" "ciations ") + f.Nom);
    const uint32_t famille = TableFamilleGenerique().NumeroCourant();
    for (const char* texte : f.Textes)
      if (!CreerAppreciationGenerique(famille, texte, 0)) Echec("appr\xE9" "ciation de l'assistant refus\xE9" "e");
  }
}

}  // namespace korvale::demo

namespace korvale::demo {

// For each level from 5EME to 3EME, creates three language groups with their members, the members'
// options and the group's service. Classes and students must exist; the subjects are created if
// need be. `professeurs` must not be empty, as its size is a divisor.
void CreerGroupesEtServices(const std::vector<uint32_t>& professeurs) {
  if (DonnerTableDomaine(".GRO") == nullptr || DonnerTableDomaine(".RGE") == nullptr || TableGroupe().Xi() == nullptr)
    return;
  // Finds the subject or creates it; in both cases it ends up current, so one line can read its
  // number. A subject taught in several levels is therefore created once.
  const auto matiere = [](const char* libelle) {
    if (!RechercherMatiereParLibelleEtCode(libelle, libelle) && !CreerMatiere(libelle, libelle, 0, false, 0))
      Echec(std::string("mati\xE8re ") + libelle);
    return TableMatiere().NumeroCourant();
  };
  // The second language's halves of each level from 5EME, and its Latinists (one in four).
  const struct {
    const char* Prefixe;
    const char* Matiere;
    uint32_t Modulo, Reste;  // the level's students of rank k with k % Modulo == Reste
  } groupes[] = {{"ESP", "ESPAGNOL", 2, 0}, {"ALL", "ALLEMAND", 2, 1}, {"LAT", "LATIN", 4, 1}};
  const TDateTime debut = ParametresBase().DebutAnneeScolaire, fin = ParametresBase().FinAnneeScolaire;
  // Teachers are taken from the end of the list backwards, whereas CreerServicesEtDevoirs starts
  // from the front, which spreads the load.
  size_t enseignant = professeurs.size();
  for (int32_t niveau : {5, 4, 3}) {
    // The level's students, class by class.
    std::vector<uint32_t> eleves;
    ParcourirClasses([&] {
      // A class belongs to the level when its name starts with the digit, so 5A and 5B both count
      // for 5.
      if (ClasseCourante().Nom.Lire().rfind(std::to_string(niveau), 0) == 0)
        for (uint32_t e : PremiersElevesDeClasse(TableClasse().NumeroCourant(), SIZE_MAX)) eleves.push_back(e);
      return false;
    });
    for (const auto& g : groupes) {
      // CreerPublicationsEtReponses looks up "LAT 5EME" by this exact form of name.
      const std::string nom = std::string(g.Prefixe) + " " + std::to_string(niveau) + "EME";
      if (!CreerGroupe(nom)) Echec("groupe " + nom + " refus\xE9");
      const uint32_t groupe = TableGroupe().NumeroCourant();
      const uint32_t enseignee = matiere(g.Matiere);
      for (size_t k = 0; k < eleves.size(); ++k) {
        // Even ranks learn Spanish and odd ranks German. Rank 5 is in German and, as 5 % 4 is 1,
        // in Latin as well: the Latinists all come from the German half.
        if (k % g.Modulo != g.Reste) continue;
        if (!CreerRelationGroupeEleve(groupe, eleves[k], debut, fin)) Echec("\xE9l\xE8ve du groupe " + nom);
        // The student's options of the year, in the order of the groups: LV2 first, then LATIN.
        if (DonnerTableDomaine(".RME") != nullptr &&
            !CreerRelationMatiereEleve(enseignee, eleves[k], g.Modulo == 2 ? 1 : 2, false, 1))
          Echec("option de l'\xE9l\xE8ve du groupe " + nom);
      }
      // Run once the members are in, so that it takes the complete group into account.
      RecalculerNotationGroupeDeReference(groupe);
      TArticleService a;
      InitialiserArticleService(a);
      a.Matiere = enseignee;
      a.Professeur = professeurs[--enseignant % professeurs.size()];
      // The counter is unsigned: without this reset, the next decrement from 0 would wrap around.
      // With 8 teachers the groups get ranks 7 down to 0, then 7 again.
      if (enseignant == 0) enseignant = professeurs.size();
      // The group is set here and no class is named. CompleterNotesEtAppreciations recognises a
      // group's main service by a group without a class.
      a.Groupe = groupe;
      if (!CreerService(a, {}, false)) Echec("service du groupe " + nom + " refus\xE9");
    }
  }
}

}  // namespace korvale::demo
