/*
 * Adds a few records to each secondary table of a base that is already filled, hanging them on
 * existing students, classes, courses, teachers and staff. CreerTablesComplementaires runs the
 * steps in turn; each tests its tables with Sert and skips what is absent, while a refused
 * creation goes to Echec. New records are linked through their table's NumeroCourant, which is
 * read right after the creation. Existing records are picked by rank or by name, so the steps
 * depend on the order and the names used when the base was filled.
 */
#include "programs/demo-base/DemoComplements.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "domain/grades/KorCommentaire.h"
#include "domain/grades/KorRelationClasseSimulation.h"
#include "domain/grades/KorSimulation.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresControleDemiPension.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorLienDocumentJoint.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorOffreDeStage.h"
#include "domain/orientation/internships/KorSujetDeStage.h"
#include "domain/orientation/internships/KorTypeDeStage.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorEtiquetteCours.h"
#include "domain/reference/KorFamille.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorMotifAbsenceProfesseur.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationAgentDiscipline.h"
#include "domain/reference/KorRelationCoursEtiquette.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorRelationFamille.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorSousFamille.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/schoollife/KorExclusionCours.h"
#include "domain/structure/KorAbsenceProfesseur.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "programs/demo-base/DemoOutils.h"
#include "web/tables/KorAgenda.h"
#include "web/tables/KorCantine.h"
#include "web/tables/KorInfosDiverses.h"
#include "web/tables/KorPublicationInfosDiverses.h"

namespace korvale::demo {

namespace {

// A null table means that the base lacks it. The steps test this before they touch the table.
bool Sert(const char* extension) { return DonnerTableDomaine(extension) != nullptr; }

// Two students sent out of class in the autumn.
void CreerExclusions() {
  if (!Sert(".EXC") || TableExclusionCours().Xi() == nullptr) return;
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  // Two days after a Saturday, hence a Monday. The offsets below count from it: 23 is three weeks
  // and two days, a Wednesday, and 45 is six weeks and three days, a Thursday.
  const TDateTime lundi = SamediDepuis(DecoderDate(ParametresBase().DebutAnneeScolaire).Annee, 9, 1) + 2;
  const struct {
    size_t Eleve;
    int32_t Jours, Place;  // days after the first Monday, place of the day
  } exclusions[] = {{30, 23, 2}, {75, 45, 5}};
  for (const auto& e : exclusions) {
    // A base with fewer students simply gets fewer exclusions; the rank must be tested before it
    // indexes `eleves`.
    if (e.Eleve >= eleves.size()) continue;
    // The place number of the day plus the offset within that day gives the exact place of the
    // exclusion.
    const int32_t place = DonnerPlaceDeDate(lundi + e.Jours) + e.Place;
    if (!CreerExclusionCours(eleves[e.Eleve], uint32_t(place))) Echec("exclusion de cours refus\xE9" "e");
  }
}

// The canteen's control of the week of meals: the midday meal's students registered, the absent
// ones, those to prepare and served.
void CreerControleCantine() {
  if (!Sert(".CDP") || TableControleDemiPension().Xi() == nullptr || !Sert(".IRE")) return;
  // Two thirds of the students, rounded down. Multiplying before dividing matters in integers: 100
  // students give 200 / 3 = 66, whereas 2 / 3 alone would be 0.
  const uint32_t inscrits = uint32_t(TableEleve().Nombre() * 2 / 3);
  uint32_t jour = 0;
  // One control per meal record. `jour` varies the figures: with 66 registered, the first day has
  // 2 absent, 64 to prepare and 64 served; the second has 3 absent, 63 to prepare and 62 served.
  for (uint32_t repas : TableRepas().Numeros()) {
    TArticleControleDemiPension a{};
    // floor drops the time of day, so that the hour set on the next line is 11:00 of that very
    // day.
    a.Date = std::floor(CopieArticle<TArticleRepas>(TableRepas(), repas).Date);
    a.Heure = a.Date + 11.0 / 24;
    a.NbInscrits[REPAS_MIDI] = inscrits;
    a.NbAbsents[REPAS_MIDI] = 2 + jour % 3;
    a.NbAPreparer[REPAS_MIDI] = inscrits - a.NbAbsents[REPAS_MIDI];
    a.NbAPreparerSup[REPAS_MIDI] = 3;
    a.NbServis[REPAS_MIDI] = a.NbAPreparer[REPAS_MIDI] - jour % 2;
    a.NbServisSup[REPAS_MIDI] = 2;
    ++jour;
    if (!ExecuterOrdreKorVale<TOrdreCreerControleDemiPension>(a, REPAS_MIDI)) Echec("contr\xF4le de demi-pension refus\xE9");
  }
}

// The class council's comment on the first orientation wishes of 3A.
void CreerCommentairesOrientation() {
  if (!Sert(".CMT") || !Sert(".ORE") || TableCommentaire().Xi() == nullptr) return;
  constexpr const char* kCommentaires[] = {"Projet r\xE9" "fl\xE9" "chi, \xE0 confirmer au second trimestre.",
                                           "Envisager aussi la voie professionnelle.",
                                           "Le conseil encourage ce projet."};
  size_t rang = 0;
  for (uint32_t voeu : TableOrientationEleve().Numeros(0)) {
    // Tested before `rang` is used as an index, so the walk stops once the three sentences are
    // spent.
    if (rang == std::size(kCommentaires)) break;
    TArticleOrientationEleve a = CopieArticle<TArticleOrientationEleve>(TableOrientationEleve(), voeu);
    // A wish that already has a comment keeps it and uses up no sentence, since `rang` moves on
    // only with a creation.
    if (a.Commentaire != 0) continue;
    if (!CreerCommentaire(kCommentaires[rang++], a.Eleve)) Echec("commentaire refus\xE9");
    // The comment has to exist before the wish can refer to it. The copy `a` then goes back whole,
    // with this one field changed.
    a.Commentaire = TableCommentaire().NumeroCourant();
    if (!TableOrientationEleve().SurReference(voeu, [&a] { return ModifierOrientationEleveCourante(a); }))
      Echec("commentaire du v\x9Cu");
  }
}

// What the companies offer: two places of observation, on the first subject.
void CreerOffresDeStage() {
  if (!Sert(".ODS") || TableOffreDeStage().Xi() == nullptr || TableEntreprise().Nombre() == 0) return;
  uint32_t type = 0;
  // The assignment inside the condition keeps the first type's number and ends the walk; `type`
  // stays 0 when the table is empty.
  TableTypeDeStage().Parcourir([&type] { return (type = TableTypeDeStage().NumeroCourant()) != 0; });
  const std::vector<uint32_t> sujets = TableSujetDeStage().Numeros(0);
  // Each company gets one offer, all with the same type and the same subject; 0 is passed when
  // there is no subject.
  for (uint32_t entreprise : TableEntreprise().Numeros(0))
    if (!CreerOffreDeStage(entreprise, type, sujets.empty() ? 0 : sujets.front())) Echec("offre de stage refus\xE9" "e");
}

// The primary schools the 6EME students come from.
void CreerEtablissementsOrigine() {
  if (!Sert(".ETA")) return;
  if (!CreerEtablissement("0450101A", "EC. J. JAURES", "ECOLE JEAN JAURES", "VILLEBOURG") ||
      !CreerEtablissement("0450102B", "EC. PASTEUR", "ECOLE PASTEUR", "VILLEBOURG"))
    Echec("\xE9tablissement d'origine refus\xE9");
}

// The teachers' families: the sciences and the letters, with their teachers of maths and French.
void CreerFamillesProfesseurs(const std::vector<uint32_t>& professeurs) {
  // Four teachers are needed because the ranks below go up to 3.
  if (!Sert(".FAM") || !Sert(".SFM") || !Sert(".RFM") || professeurs.size() < 4) return;
  if (!CreerFamille(1, "P\xF4les")) Echec("famille refus\xE9" "e");
  // Kept before the loop, since both sub-families hang on this one family.
  const uint32_t famille = TableFamille().NumeroCourant();
  const struct {
    const char* Nom;
    size_t Professeurs[2];  // ranks among the teachers
  } sous[] = {{"Sciences", {0, 2}}, {"Lettres", {1, 3}}};
  // Sciences takes the teachers of ranks 0 and 2, Lettres those of ranks 1 and 3. CreerDisciplines
  // follows the same alternation, so the ranks here and there must change together.
  for (const auto& s : sous) {
    if (!CreerSousFamille(famille, s.Nom)) Echec("sous-famille refus\xE9" "e");
    const uint32_t sousFamille = TableSousFamille().NumeroCourant();
    for (size_t p : s.Professeurs)
      if (!CreerRelationFamille(sousFamille, professeurs[p])) Echec("membre de famille refus\xE9");
  }
}

// The teacher of 6A's first course away for training one day of its third week, which cancels
// that course; and the course marked "Sortie p\xE9dagogique" the week after.
void CreerAbsenceProfesseurEtEtiquettes() {
  if (!Sert(".COU") || TableCours().Nombre() == 0) return;
  const uint32_t cours = TableCours().Numeros(0).front();
  const TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
  int32_t premiere = 0;
  bool ouvre = false;
  // Only the week of the school year's first day is used afterwards; `ouvre` is there because the
  // call requires it.
  DecomposerPlaceAnnuelle(DonnerPlaceDeDate(ParametresBase().DebutAnneeScolaire), premiere, ouvre);
  // Two weeks after the starting week, which is raised to 1 if it is lower: a start in week 1 or
  // week 0 both give week 3.
  const int32_t semaine = std::max(premiere, 1) + 2;
  if (Sert(".MAP") && Sert(".ABP") && Sert(".ANC") && TableAbsenceProfesseur().Xi() != nullptr) {
    if (!CreerMotifAbsenceProfesseur("Formation", 0x00C08000, 1)) Echec("motif d'absence de professeur");
    const std::vector<uint32_t> enseignants = DonnerProfesseursDeCoursDeReference(cours);
    const uint32_t professeur = enseignants.empty() ? 0 : enseignants.front();
    TArticleAbsenceProfesseur a{};
    // The course's weekly place is moved into the chosen week. The end is inclusive, hence the -
    // 1: a course of 2 places starting at 100 ends at 101.
    a.Debut = DonnerPlaceAnnuelle(int32_t(c.Place), semaine);
    a.Fin = a.Debut + int32_t(c.Duree) - 1;
    a.Motif = TableMotifAbsenceProfesseur().NumeroCourant();
    a.Professeur = professeur;
    // A course without a teacher counts as a failure here, as the absence would belong to nobody.
    if (professeur == 0 || !CreerAbsenceProfesseur(a)) Echec("absence de professeur refus\xE9" "e");
    TypeDomaineHebdomadaire domaine;
    domaine.Ajouter(semaine);
    // The cancellation carries the number of the absence, so the absence must be created first.
    // The domain holds the one week concerned, and the course's other weeks are untouched.
    if (!CreerAnnulationCours(cours, int32_t(TableAbsenceProfesseur().NumeroCourant()), domaine))
      Echec("annulation de cours refus\xE9" "e");
  }
  if (Sert(".ECO") && Sert(".RCL") && TableEtiquetteCours().Xi() != nullptr) {
    // The label goes to the same course one week later, so that it does not fall on the cancelled
    // session.
    if (!CreerEtiquetteCoursDeLibelle("Sortie p\xE9" "dagogique") ||
        !CreerRelationCoursEtiquette(cours, TableEtiquetteCours().NumeroCourant(), uint32_t(semaine + 1)))
      Echec("\xE9tiquette de cours refus\xE9" "e");
  }
}

// A simulation of the coefficients of 3A (the school's); bonus points of two students of 6A in
// its last service (FRANCAIS) for the first trimester; the first web page linked to the homework
// book's first content.
void CreerSimulationBonusEtLiens() {
  // The class is looked up last, once the tables are known to exist, and becomes the current one
  // that the next line reads.
  if (Sert(".SIM") && Sert(".RCS") && TableSimulation().Xi() != nullptr && PositionnerClasseSurNom("3A")) {
    const uint32_t classe = TableClasse().NumeroCourant();
    // The || runs left to right: the relation is attempted only after the simulation exists and
    // its number is current.
    if (!CreerSimulation(0, "Maths renforc\xE9" "es") || !CreerRelationClasseSimulation(classe, TableSimulation().NumeroCourant()))
      Echec("simulation refus\xE9" "e");
  }
  if (Sert(".RES") && PositionnerClasseSurNom("6A")) {
    const std::vector<uint32_t> services = ServicesDeClasse(TableClasse().NumeroCourant());
    const std::vector<uint32_t> eleves = PremiersElevesDeClasse(TableClasse().NumeroCourant(), 2);
    // `services.empty()` comes first because back() must not be called on an empty list.
    for (uint32_t eleve : eleves)
      if (services.empty() || !CreerRelationEleveServicePourPeriode(eleve, services.back(), 1, 0x0100))
        Echec("points de bonus refus\xE9s");
    // The service counts its students' points in that trimester.
    if (!RechercherRelationPeriodeServicePourService(1, services.back()) ||
        !ModifierPrendreEnCompteBonusRelationPeriodeService(1))
      Echec("prise en compte des points de bonus refus\xE9" "e");
  }
  // The two counts are tested before front() is called on the lists, which would otherwise be
  // empty.
  if (Sert(".RDT") && Sert(".DOJ") && TableDocumentJoint().Nombre() > 0 && TableContenuDeCours().Nombre() > 0 &&
      !CreerLienDocumentJoint(TableDocumentJoint().Numeros(0).front(), 0, TableContenuDeCours().Numeros(0).front()))
    Echec("lien de document refus\xE9");
}

// The receiving lycee's specialities and their options.
void CreerOffresEtablissementsAccueil() {
  if (!Sert(".RSE") || !Sert(".ROA") || TableEtablissementDAccueil().Nombre() == 0) return;
  const uint32_t lycee = TableEtablissementDAccueil().Numeros(0).front();
  // Every speciality in the base is offered by the first receiving establishment; the next loop
  // does the same for every speciality and option pair.
  for (uint32_t specialite : TableSpecialite().Numeros(0))
    if (!CreerRelationSpecialiteEtablissementAccueil(specialite, lycee)) Echec("sp\xE9" "cialit\xE9 du lyc\xE9" "e");
  for (uint32_t relation : TableRelationSpecialiteOption().Numeros(0))
    if (!CreerRelationOptionEtablissementAccueil(relation, lycee)) Echec("option du lyc\xE9" "e");
}

// The teaching disciplines, each teacher in the one of the subject it teaches first, and the
// staff's (the school-life office teaches none: the first staff member in LETTRES).
void CreerDisciplines(const std::vector<uint32_t>& professeurs) {
  if (!Sert(".DSP") || TableDiscipline().Xi() == nullptr) return;
  const struct {
    const char *Code, *Libelle;
  } disciplines[] = {{"L0202", "LETTRES MOD."}, {"L1300", "MATHEMATIQUES"}};
  std::vector<uint32_t> numeros;
  for (const auto& d : disciplines) {
    if (!CreerDiscipline(d.Code, d.Libelle)) Echec(std::string("discipline ") + d.Libelle);
    numeros.push_back(TableDiscipline().NumeroCourant());
  }
  // The + 1 sends even ranks to MATHEMATIQUES and odd ranks to LETTRES MOD.: teacher 0 gets index
  // 1, teacher 1 gets index 0.
  for (size_t i = 0; i < professeurs.size(); ++i)
    if (!ModifierDisciplineProfesseurDeReference(professeurs[i], numeros[(i + 1) % 2])) Echec("discipline d'un professeur");
  // This relation is made from the Ident of both records and not from their table numbers, hence
  // the two copies.
  if (Sert(".RAD") && TableAgent().Nombre() > 0 &&
      !CreerRelationsAgentDiscipline(CopieArticle<TArticleAgent>(TableAgent(), TableAgent().Numeros(0).front()).Ident,
                                     {CopieArticle<TArticleDiscipline>(TableDiscipline(), numeros[0]).Ident}))
    Echec("discipline d'un personnel");
}

// The web agenda's parents' evening and the news' outing also given to the 5EME Latinists; two
// 3EME students' answers to the survey.
void CreerPublicationsEtReponses() {
  if (!Sert(".IEV") || TableEvenement().Nombre() == 0 || !Sert(".GRO")) return;
  // The name is the one CreerGroupesEtServices composes for the Latin group of this level. A base
  // without that group gives 0, and both group links are then skipped.
  const uint32_t latin = DonnerReferenceGroupe(DonnerNumeroGroupeDeNom("LAT 5EME"));
  if (latin != 0 && Sert(".IEG") && !CreerLienEvenementGroupe(TableEvenement().Numeros(0).front(), latin))
    Echec("agenda d'un groupe");
  if (!Sert(".IID") || TableInfosDiverses().Nombre() == 0) return;
  uint32_t sortie = 0, sondage = 0;
  // The conditional picks which variable receives the number: news answered by a choice goes to
  // `sondage`, other news to `sortie`. The last record of each sort wins.
  for (uint32_t n : TableInfosDiverses().Numeros(0))
    (CopieArticle<TArticleInfosDiverses>(TableInfosDiverses(), n).GenreReponse == GRI_Choix ? sondage : sortie) = n;
  if (latin != 0 && sortie != 0 && Sert(".IRG") && !CreerRelationGroupeInfosDiverses(sortie, latin))
    Echec("actualit\xE9 d'un groupe");
  if (sondage == 0 || !Sert(".IRQ") || !PositionnerClasseSurNom("3A")) return;
  const std::vector<uint32_t> eleves = PremiersElevesDeClasse(TableClasse().NumeroCourant(), 2);
  for (size_t i = 0; i < eleves.size(); ++i) {
    // One byte per possible choice, zero at first. Student 0 answers 1 and student 1 answers 2.
    uint8_t choix[7] = {};
    choix[0] = uint8_t(i + 1);  // the first, then the second destination
    if (!CreerReponseQuestionnaire(sondage, eleves[i], choix, 1, 0, ParametresBase().DebutAnneeScolaire + 25))
      Echec("r\xE9ponse au sondage refus\xE9" "e");
  }
}

// A student event of the school-life office: a talk with the student, in the autumn.
void CreerEvenementsEleves() {
  // Forty students are required because rank 37 is used below.
  if (!Sert(".EVE") || TableEvenementSuivi().Nombre() == 0 || TableEleve().Nombre() < 40) return;
  const uint32_t type = TableEvenementSuivi().Numeros(0).front();
  const uint32_t agent = TableAgent().Nombre() > 0 ? TableAgent().Numeros(0).front() : 0;
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  // The rank also shifts the date: rank 5 falls 45 days after the start of the year and rank 37
  // falls 77 days after it.
  for (size_t i : {size_t(5), size_t(37)})
    if (!CreerEvenementEleve(eleves[i], type, false, "Entretien avec l'\xE9l\xE8ve", agent,
                             ParametresBase().DebutAnneeScolaire + 40 + double(i)))
      Echec("\xE9v\xE9nement d'\xE9l\xE8ve refus\xE9");
}

// The written and oral parts of FRANCAIS, which its services may grade apart.
void CreerSousMatieres() {
  // Without the subject the step ends quietly. When it is found it becomes current, and its number
  // is kept for both parts.
  if (!Sert(".SSM") || !RechercherMatiereParLibelleEtCode("FRANCAIS", "FRANCAIS")) return;
  const uint32_t francais = TableMatiere().NumeroCourant();
  for (const char* partie : {"ECRIT", "ORAL"})
    if (!CreerSousMatiere(francais, partie)) Echec(std::string("sous-mati\xE8re ") + partie);
}

}  // namespace

// The steps are independent in their guards: a table missing for one does not stop the next. A
// failure, however, leaves through Echec and the remaining steps do not run. `professeurs` must
// keep its order, as two of the steps choose teachers by rank.
void CreerTablesComplementaires(const std::vector<uint32_t>& professeurs) {
  CreerExclusions();
  CreerControleCantine();
  CreerCommentairesOrientation();
  CreerOffresDeStage();
  CreerEtablissementsOrigine();
  CreerFamillesProfesseurs(professeurs);
  CreerAbsenceProfesseurEtEtiquettes();
  CreerSimulationBonusEtLiens();
  CreerOffresEtablissementsAccueil();
  CreerDisciplines(professeurs);
  CreerPublicationsEtReponses();
  CreerEvenementsEleves();
  CreerSousMatieres();
}

}  // namespace korvale::demo
