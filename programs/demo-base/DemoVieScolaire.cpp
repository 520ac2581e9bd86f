/*
 * Fills the base with school-life events: medical records, absences, lateness, follow-ups,
 * exemptions, punishments, files, sanctions and a letter. Students are picked by fixed ranks and
 * dates are counted from the school year's start, so nothing is drawn at random. Some routines
 * read back what others made: CreerSuivis needs the absences, CreerElementsDossiers the absences,
 * punishments, files and sanctions, CreerCourriersEtCommunications a sanction and a file of the
 * same student. CreerVieScolaireDesClasses spreads further events over the larger classes, by the
 * rank of each class.
 */
#include "programs/demo-base/DemoVieScolaire.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/grades/KorDevoir.h"
#include "domain/orders/KorOrdresEleve.h"
#include "domain/orders/OrdresKor_ProgrammationPunition.h"
#include "domain/orientation/KorLieu.h"
#include "domain/orientation/KorNature.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/structure/KorClasse.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorActeMedical.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorCourrierEnvoye.h"
#include "messaging/letters/KorLettreType.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/schoollife/KorSymptomeMedical.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/DateHeure.h"
#include "programs/demo-base/DemoOutils.h"

namespace korvale::demo {

void CreerDossiersMedicaux() {
  // Both entries are named by the files below, grippe in the first and kiwi in the second, so they
  // must exist before the lookups.
  if (!CreerInfoMedicale(INFO_MEDICALE_VACCINATION, "grippe", false, 0) ||
      !CreerInfoMedicale(INFO_MEDICALE_ALLERGIE, "kiwi", true, 0))
    Echec("info m\xE9" "dicale refus\xE9" "e");
  // The number beside each label is the type used in the lookup: grippe, created as a vaccination,
  // is sought under 0, and kiwi, created as an allergy, under 1.
  const struct {
    const char* Medecin;
    const char* Telephone;
    const char* Commentaire;
    std::array<std::pair<const char*, uint8_t>, 4> Infos;
  } dossiers[] = {
      {"Dr LEBLANC", "02 38 00 11 22", "Asthme l\xE9ger : ventoline dans le cartable.",
       {{{"arachide", 1}, {"halal", 2}, {"BCG", 0}, {"grippe", 0}}}},
      {"Dr CARON", "02 38 00 33 44", "", {{{"lait", 1}, {"v\xE9g\xE9tarien", 2}, {"ROR", 0}, {"kiwi", 1}}}},
  };
  std::vector<uint32_t> eleves;
  // Collects idents, not record numbers, for the order run below. The comma expression stops the
  // walk at two students, one per row; a base with fewer students leaves rows unused.
  ParcourirEleves([&] { return eleves.push_back(TableEleve().IdentCourant()), eleves.size() == std::size(dossiers); });
  for (size_t i = 0; i < eleves.size(); ++i) {
    const auto& d = dossiers[i];
    // The modifications apply to the file just created, still current. An empty comment is
    // skipped, as for the second doctor.
    if (!CreerDossierMedical(d.Medecin, 0) || !ModifierNoTelephoneMedecinDossierMedical(d.Telephone, 0) ||
        (*d.Commentaire && !ModifierCommentaireDossierMedical(0, d.Commentaire, 0)))
      Echec("dossier m\xE9" "dical refus\xE9");
    const uint32_t dossier = TableDossierMedical().NumeroCourant();
    std::vector<uint32_t> infos;
    // A label the base does not know is left out without a failure, so a file may get fewer than
    // four entries.
    for (const auto& [libelle, type] : d.Infos)
      if (RechercherInfoMedicaleParLibelle(libelle, type)) infos.push_back(TableInfoMedicale().NumeroCourant());
    if (!CreerRelationsDossierInfoMedical(dossier, infos, 0)) Echec("infos m\xE9" "dicales refus\xE9" "es");
    TValeursOrdreEleve v;
    v.Eleve = eleves[i];
    // The student is tied to the file through an order, whose value comes from
    // DonnerNumeroDossierMedical rather than directly from the record number.
    v.Valeur = DonnerNumeroDossierMedical(dossier);
    if (!ExecuterOrdreKorVale<TOrdreModifierNumeroDossierMedicalEleve>(v)) Echec("dossier m\xE9" "dical de l'\xE9l\xE8ve");
  }
}

// Each row becomes an absence from the first place of its day to the end of that half-day; the
// last row adds the afternoon.
void CreerAbsences() {
  const struct {
    uint32_t Eleve;   // rank among the students
    int32_t Semaine;  // weeks after the start of the year
    int32_t Jour;     // 0 Monday .. 4 Friday
    uint32_t Motif;   // ident of a default reason
    bool JourneeEntiere;
  } absences[] = {{0, 2, 0, 2, false}, {1, 3, 2, 3, false}, {2, 3, 4, 10, false},
                  {3, 4, 1, 9, false}, {5, 5, 3, 16, false}, {8, 6, 0, 3, true}};
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  // The Monday after the first Saturday of September, from which the rows count: if 1 September is
  // a Sunday, the Saturday is the 7th and this is the 9th. The first row (week 2, day 0) then
  // falls 14 days later, on the 23rd.
  const TDateTime lundi = SamediDepuis(DecoderDate(ParametresBase().DebutAnneeScolaire).Annee, 9, 1) + 2;
  for (const auto& absence : absences) {
    if (absence.Eleve >= eleves.size() || !RechercherMotifAbsence(absence.Motif)) Echec("absences");
    const uint32_t eleve = eleves[absence.Eleve], motif = TableMotifAbsence().NumeroCourant();
    const int32_t debut = DonnerPlaceDeDate(lundi + 7 * absence.Semaine + absence.Jour);
    const int32_t matin = DonnerDernierePlaceDemiJournee(debut);
    // A negative place, or a half-day ending before its start, is refused before the casts to
    // unsigned.
    if (debut < 0 || matin < debut || !CreerAbsenceEleve(eleve, uint32_t(debut), uint32_t(matin), motif, 0))
      Echec("absence refus\xE9" "e");
    if (!absence.JourneeEntiere) continue;
    // The place after the morning's end opens the afternoon. The day is entered as two absences
    // with the same reason, then merged, so the merge must follow both.
    const int32_t soir = DonnerDernierePlaceDemiJournee(matin + 1);
    if (!CreerAbsenceEleve(eleve, uint32_t(matin + 1), uint32_t(soir), motif, 0)) Echec("absence refus\xE9" "e");
    FusionnerAbsencesEleve(eleve);
  }
}

void CreerRetards() {
  if (DonnerTableDomaine(".RET") == nullptr || TableRetard().Xi() == nullptr) return;
  const struct {
    uint32_t Eleve;   // rank among the students
    int32_t Semaine;  // weeks after the start of the year
    int32_t Jour;     // 0 Monday .. 4 Friday
    uint32_t Motif;   // ident of a default lateness reason
    uint32_t Minutes;
  } retards[] = {{1, 1, 1, 4, 10}, {4, 2, 3, 3, 5}, {6, 2, 4, 13, 20}, {1, 4, 0, 2, 15}};
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  const TDateTime lundi = SamediDepuis(DecoderDate(ParametresBase().DebutAnneeScolaire).Annee, 9, 1) + 2;
  for (const auto& retard : retards) {
    if (retard.Eleve >= eleves.size() || !RechercherMotifRetard(retard.Motif)) Echec("retards");
    const int32_t place = DonnerPlaceDeDate(lundi + 7 * retard.Semaine + retard.Jour);
    // The first row falls on the Tuesday of week 1, 8 days after the reference Monday, with 10
    // minutes. The place is the one its date gives, the first of the day.
    if (place < 0 || !CreerRetard(eleves[retard.Eleve], uint32_t(place), TableMotifRetard().NumeroCourant(), 0, "",
                                  retard.Minutes))
      Echec("retard refus\xE9");
  }
}

void CreerSuivis() {
  if (DonnerTableDomaine(".SUI") == nullptr || TableSuivi().Xi() == nullptr) return;
  // The last argument separates the two telephone actions: 1 gives the one used below as sent, 0
  // the one used as the answer.
  const uint32_t telephone = DonnerActionDeSuiviParDefaut(TIconeActionDeSuivi::Telephone, 1);
  const uint32_t courrier = DonnerActionDeSuiviParDefaut(TIconeActionDeSuivi::Courrier, 1);
  const uint32_t rappel = DonnerActionDeSuiviParDefaut(TIconeActionDeSuivi::Telephone, 0);
  // Read from the absences already in the base, so CreerAbsences must come first; with none, no
  // follow-up is made and nothing is thrown.
  const std::vector<uint32_t> absences = TableAbsence().Numeros(0);
  for (size_t i = 0; i < 3 && i < absences.size(); ++i) {
    TArticleSuivi s{};
    s.GenreSource = GSS_Absence;
    s.Source = absences[i];
    s.ActionEnvoi = telephone;
    // The place gives a date that may carry a time: floor keeps the day and 10.0 / 24 of a day
    // sets ten o'clock.
    s.DateEnvoi = std::floor(DonnerDateDePlace(int32_t(CopieArticle<TArticleAbsence>(TableAbsence(), absences[i]).PlaceDebut))) +
                  10.0 / 24;
    s.InterlocuteurEnvoi.Ecrire("Parents");
    if (!CreerSuivi(s)) Echec("suivi refus\xE9");
    // Only the first absence goes on to a second follow-up. The article is reused, so the letter
    // keeps the source, the sending date and the parents, and adds an answer two days later at the
    // same hour.
    if (i != 0) continue;
    s.ActionEnvoi = courrier;
    s.ActionReponse = rappel;
    s.DateReponse = s.DateEnvoi + 2;
    s.InterlocuteurReponse.Ecrire("Parents");
    if (!CreerSuivi(s)) Echec("suivi refus\xE9");
  }
}

void CreerAbsencesRepas() {
  if (DonnerTableDomaine(".ABR") == nullptr || TableAbsenceRepas().Xi() == nullptr) return;
  const struct {
    uint32_t Eleve;   // rank among the students
    int32_t Semaine;  // weeks after the start of the year
    int32_t Jour;     // 0 Monday .. 4 Friday
    bool Soir;        // the evening meal too
  } absences[] = {{2, 1, 1, false}, {7, 2, 3, true}};
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  const TDateTime lundi = SamediDepuis(DecoderDate(ParametresBase().DebutAnneeScolaire).Annee, 9, 1) + 2;
  TTableDomaine::TPosition position(TableEleve());
  for (const auto& absence : absences) {
    // ValiderAbsenceRepas is given a meal and a day but no student, so the record read here has to
    // be the current one when it is called. The rank is tested first, which keeps the read inside
    // the list.
    if (absence.Eleve >= eleves.size() || !LireArticleXi(TableEleve().Xi(), eleves[absence.Eleve])) Echec("absences repas");
    const TDateTime jour = lundi + 7 * absence.Semaine + absence.Jour;
    // Midday is recorded for both rows, the evening only where Soir is set: the second row, on the
    // Thursday of week 2, gives two absences.
    if (!ValiderAbsenceRepas(REPAS_MIDI, jour) || (absence.Soir && !ValiderAbsenceRepas(REPAS_SOIR, jour)))
      Echec("absence repas refus\xE9" "e");
  }
}

void CreerAbsencesInternat() {
  if (DonnerTableDomaine(".ABI") == nullptr || TableAbsenceInternat().Xi() == nullptr) return;
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1), motifs = TableMotifAbsence().Numeros(0);
  const TDateTime lundi = SamediDepuis(DecoderDate(ParametresBase().DebutAnneeScolaire).Annee, 9, 1) + 2;
  // Rank 11 is the highest used below, hence twelve students.
  if (eleves.size() < 12 || motifs.empty()) Echec("absences internat");
  // The first absence runs from day 24 to day 28 after the reference Monday, a Thursday to the
  // next Monday. The second is the single day 36, a Tuesday, without a reason (0). The last call
  // names no record, so it applies to the current absence, the second one.
  if (!CreerAbsenceInternat(eleves[5], lundi + 7 * 3 + 3, lundi + 7 * 4, motifs.front()) ||
      !CreerAbsenceInternat(eleves[11], lundi + 7 * 5 + 1, lundi + 7 * 5 + 1, 0) || !ModifierReglementAbsenceInternat(true))
    Echec("absence internat refus\xE9" "e");
}

void CreerDispenses() {
  // Whichever of the search and the creation succeeds leaves EPS as the current subject, whose
  // number is read just after. The creation is tried only when the search finds nothing.
  if (!RechercherMatiereParLibelleEtCode("EDUCATION PHYSIQUE ET SPORTIVE", "EPS") &&
      !CreerMatiere("EDUCATION PHYSIQUE ET SPORTIVE", "EPS", 0, false, 0))
    Echec("mati\xE8re EPS");
  const uint32_t eps = TableMatiere().NumeroCourant();
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  const TDateTime debut = ParametresBase().DebutAnneeScolaire, fin = ParametresBase().FinAnneeScolaire;
  // The bounds are dates built from the year's: rank 1 is exempt all year, rank 4 from day 30 to
  // day 120, rank 7 from day 60 to day 90.
  const struct {
    uint32_t Eleve;  // rank among the students
    TDateTime Debut, Fin;
    const char* Commentaire;
  } dispenses[] = {{1, debut, fin, "Certificat m\xE9" "dical annuel"},
                   {4, debut + 30, debut + 120, "Entorse de la cheville"},
                   {7, debut + 60, debut + 90, "Fracture du poignet"}};
  for (const auto& d : dispenses)
    if (d.Eleve >= eleves.size() || !CreerDispense(eleves[d.Eleve], eps, d.Commentaire, d.Debut, d.Fin))
      Echec("dispense refus\xE9" "e");
}

void CreerPassagesInfirmerie() {
  // Created before the visits, which look up their act by label. The two symptoms the visits use
  // are not made here, so the base must already hold them, otherwise the routine throws.
  for (const char* acte : {"Soins", "Repos", "Appel aux parents"})
    if (!CreerActeMedical(acte, 0)) Echec("acte m\xE9" "dical refus\xE9");
  if (!CreerSymptomeMedical("Naus\xE9" "e", 0)) Echec("sympt\xF4me refus\xE9");
  const struct {
    uint32_t Eleve;  // rank among the students
    int32_t Jour;    // 0 Monday .. 4 Friday
    int32_t Place;   // place of the day
    const char* Symptome;
    const char* Acte;
    uint8_t Type, Issue;
    int32_t Accompagnateur;  // rank among the students, -1: none
    const char* Commentaire;
  } passages[] = {{0, 1, 3, "Fi\xE8vre", "Appel aux parents", 2, 3, -1, ""},
                  {1, 3, 6, "Coupure", "Soins", 1, 2, 2, "Coupure au doigt en technologie, pansement."}};
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  // One week after the reference Monday of the other routines: Jour 1 is the Tuesday 8 days after
  // that Monday.
  const TDateTime lundi = SamediDepuis(DecoderDate(ParametresBase().DebutAnneeScolaire).Annee, 9, 1) + 2 + 7;
  for (const auto& p : passages) {
    // Counts on from the first place of the day; the visit begins and ends at this one place.
    const int32_t place = DonnerPlaceDeDate(lundi + p.Jour) + p.Place;
    // The chain runs left to right and stops at the first refusal. The creation leaves the visit
    // current for the modifications, and each search leaves its symptom or act current so that the
    // next call can read its number; the pairs must stay together. A companion of -1 and an empty
    // comment are skipped.
    if (p.Eleve >= eleves.size() || !CreerPassageInfirmerieAUnePlace(eleves[p.Eleve], place, place, 0) ||
        !RechercherSymptomeMedicalParLibelle(p.Symptome) ||
        !ModifierSymptomeMedicalPassageInfirmerie(TableSymptomeMedical().NumeroCourant(), 0) ||
        !RechercherActeMedicalParLibelle(p.Acte) ||
        !ModifierActeMedicalPassageInfirmerie(TableActeMedical().NumeroCourant(), 0) ||
        !ModifierTypeInterventionPassageInfirmerie(p.Type, 0) || !ModifierIssueInterventionPassageInfirmerie(p.Issue, 0) ||
        (p.Accompagnateur >= 0 && !ModifierAccompagnateurPassageInfirmerie(eleves[size_t(p.Accompagnateur)], 0)) ||
        (*p.Commentaire && !ModifierCommentairePassageInfirmerie(0, p.Commentaire, 0)))
      Echec("passage \xE0 l'infirmerie refus\xE9");
  }
}

// The list of teachers must not be empty: its size is the divisor that takes them in turn.
void CreerPunitions(const std::vector<uint32_t>& professeurs) {
  if (DonnerTableDomaine(".PUN") == nullptr || TablePunition().Xi() == nullptr) return;
  const struct {
    uint32_t Eleve;  // rank among the students
    uint8_t Genre;   // the default nature's kind
    int32_t Jours;   // days after the start of the year
    int32_t Duree;   // minutes of a detention, else 0
    const char* Circonstance;
    int32_t Seance;  // days after the start of the year of its session, 0: not yet programmed
  } punitions[] = {{0, GNP_Retenue, 20, 60, "Bavardages r\xE9p\xE9t\xE9s", 23},
                   {2, GNP_Devoir, 35, 0, "Travail non fait", 0},
                   {6, GNP_Retenue, 50, 120, "Insolence", 0}};
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  size_t rang = 0;
  for (const auto& d : punitions) {
    // The nature is found by its kind and not by a fixed number; 0 means the base has none of that
    // kind and is refused.
    const uint32_t nature = DonnerNaturePunitionDuGenre(d.Genre);
    if (d.Eleve >= eleves.size() || nature == 0) Echec("punitions");
    TArticlePunition p{};
    p.NumeroEleve = eleves[d.Eleve];
    p.NumeroNaturePunition = nature;
    p.DateDemande = debut + d.Jours;
    p.NumeroProfesseurDemandeur = professeurs[rang++ % professeurs.size()];
    p.DureePunition = d.Duree;
    p.Circonstance.Ecrire(d.Circonstance);
    if (!CreerPunition(p, false, 0)) Echec("punition refus\xE9" "e");
    // Only the first row goes further: its detention is asked for on day 20 and held on day 23.
    if (d.Seance == 0) continue;
    // The session is found from the punishment, not created here. A result of 0 or less is a
    // failure, so the value stays signed until tested. The date is then changed with that session
    // as the current entity.
    const int64_t seance = DonnerProgrammationUniquePunition(TablePunition().NumeroCourant());
    if (seance <= 0 || !SurArticleEntite<TEntiteProgrammationPunition>(uint32_t(seance), nullptr, [&] {
          return ModifierChampEntite<TModifierDateExecutionProgrammationPunition>(debut + d.Seance, 0, nullptr);
        }))
      Echec("s\xE9" "ance de punition");
  }
}

void CreerDossiers() {
  if (DonnerTableDomaine(".DOS") == nullptr || TableDossier().Xi() == nullptr) return;
  const struct {
    uint32_t Eleve;  // rank among the students
    uint8_t Genre;   // the subject's kind: its first subject in name order
    int32_t Jours;   // days after the start of the year
    uint32_t Lieu;   // rank of a school-life place in name order, 0: none
    uint32_t Temoin;  // record number of a default actor, 0: none
    const char* Commentaire;
  } dossiers[] = {{6, GOD_Comportement, 52, 1, 2, "Bagarre pendant la r\xE9" "cr\xE9" "ation"},
                  {3, GOD_Sante, 70, 0, 0, "Hospitalisation de trois jours"}};
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  for (const auto& d : dossiers) {
    TArticleDossier a;
    // Fields not set below keep the values given by the domain's own initialisation.
    InitialiserArticleDossier(a);
    if (d.Eleve >= eleves.size()) Echec("dossiers");
    a.NumeroEleve = eleves[d.Eleve];
    // The subject and the category both come from the row's kind, so they agree; a subject of 0 is
    // refused before the creation.
    a.NumeroObjetDossier = DonnerPremierObjetDossierDuGenre(d.Genre);
    a.GenreCategorieDossier = d.Genre;
    a.DateDossier = debut + d.Jours;
    if (d.Lieu != 0) {
      uint32_t rang = 0;
      // Counts the places as it goes and stops at the wanted rank. When there are fewer places,
      // the field keeps its initial value and the file is still made.
      ParcourirLieuxDossierDuGenre(GLD_VieScolaire, [&] {
        if (++rang == d.Lieu) a.NumeroLieuDossier = TableLieuDossier().NumeroCourant();
        return rang == d.Lieu;
      });
    }
    // A number that is no actor of this base becomes 0, and the file is made without a witness.
    a.NumeroTemoin = EstActeurDossier(d.Temoin) ? d.Temoin : 0;
    a.Commentaire.Ecrire(d.Commentaire);
    if (a.NumeroObjetDossier == 0 || !TableDossier().Creer(reinterpret_cast<const uint8_t*>(&a)))
      Echec("dossier refus\xE9");
  }
}

void CreerSanctions() {
  if (DonnerTableDomaine(".SAN") == nullptr || TableSanction().Xi() == nullptr) return;
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  uint32_t nature = 0;
  // Stops at the first nature of temporary exclusion; 0 left at the end means there is none.
  ParcourirNaturesSanction([&] {
    if (NatureSanctionCourante().Genre == GNS_ExclusionTemporaire) nature = TableNatureSanction().NumeroCourant();
    return nature != 0;
  });
  if (eleves.size() <= 6 || nature == 0) Echec("sanctions");
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  TArticleSanction s;
  InitialiserArticleSanction(s);
  // The same student as the fight file of CreerDossiers and the second detention of
  // CreerPunitions, which CreerElementsDossiers ties together.
  s.NumeroEleve = eleves[6];
  s.NumeroNatureSanction = nature;
  s.NumeroObjetDossier = DonnerPremierObjetDossierDuGenre(GOD_Comportement);
  // Dated the day after the fight file (day 52). Days 56 and 57, both counted, make the duration
  // of 2 set below, so these values must change together.
  s.DateSanction = debut + 53;
  s.DateDebut = debut + 56;
  s.DateFin = debut + 57;
  s.DureeSanction = 2;
  s.GenreDureeSanction = GDS_Jours;
  s.Commentaire.Ecrire("Bagarre pendant la r\xE9" "cr\xE9" "ation");
  if (!CreerSanction(s)) Echec("sanction refus\xE9" "e");
}

void CreerElementsDossiers() {
  if (DonnerTableDomaine(".EDO") == nullptr || TableElementDossier().Xi() == nullptr) return;
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  if (eleves.size() <= 6) Echec("\xE9l\xE9ments de dossiers");
  // The first record of `table` whose student is `eleve` (0: none).
  const auto premier = [](TTableDomaine& table, uint32_t eleve, auto eleveDe) {
    for (uint32_t n : table.Numeros(0))
      if (eleveDe(n) == eleve) return n;
    return uint32_t(0);
  };
  // The student's field has another name in the absences (Eleve) than in the other tables
  // (NumeroEleve), so each caller of the search passes its own way to read it.
  const auto dossierDe = [&](uint32_t eleve) {
    return premier(TableDossier(), eleve, [](uint32_t n) { return CopieArticle<TArticleDossier>(TableDossier(), n).NumeroEleve; });
  };
  // The files are told apart by their student alone: rank 6 has the fight, rank 3 the hospital
  // stay. An earlier file of the same student would be taken instead.
  const uint32_t bagarre = dossierDe(eleves[6]), hospitalisation = dossierDe(eleves[3]);
  const struct {
    uint32_t Dossier;
    uint8_t Genre;
    uint32_t Element;
  } elements[] = {
      {bagarre, GED_Punition,
       premier(TablePunition(), eleves[6], [](uint32_t n) { return CopieArticle<TArticlePunition>(TablePunition(), n).NumeroEleve; })},
      {bagarre, GED_Sanction,
       premier(TableSanction(), eleves[6], [](uint32_t n) { return CopieArticle<TArticleSanction>(TableSanction(), n).NumeroEleve; })},
      {hospitalisation, GED_Absence,
       premier(TableAbsence(), eleves[3], [](uint32_t n) { return CopieArticle<TArticleAbsence>(TableAbsence(), n).Eleve; })},
  };
  for (const auto& e : elements) {
    // A record not found shows as 0, so this throws when the files, punishments, sanctions or
    // absences have not been made before.
    if (e.Dossier == 0 || e.Element == 0) Echec("\xE9l\xE9ments de dossiers");
    TArticleElementDossier a{};
    a.NumeroDossier = e.Dossier;
    a.GenreElement = e.Genre;
    a.NumeroElement = e.Element;
    if (!TableElementDossier().Creer(reinterpret_cast<const uint8_t*>(&a))) Echec("\xE9l\xE9ment de dossier refus\xE9");
  }
}

void CreerCourriersEtCommunications() {
  if (DonnerTableDomaine(".CMO") == nullptr || TableCommunication().Xi() == nullptr || TableSanction().Xi() == nullptr)
    return;
  TArticleSanction sanction{};
  // Returning true at once keeps the first sanction met. The article starts empty, so a student
  // number still 0 means the walk found none.
  ParcourirSanctions([&sanction] { return sanction = SanctionCourante(), true; });
  if (sanction.NumeroEleve == 0) Echec("courriers");
  TArticleCourrierEnvoye c{};
  c.GenreDestinataire = GDC_Eleve;
  c.Destinataire = sanction.NumeroEleve;
  c.Date = sanction.DateSanction + 1;
  c.Titre.Ecrire("Notification d'exclusion temporaire");
  c.RepereCourrier.Ecrire("SAN-001");
  c.GenreCourrier = 10;
  if (DonnerTableDomaine(".LTY") != nullptr && TableLettreType().Xi() != nullptr) {
    // A base that holds the letter types must have this one; a base without the table gets a
    // letter with no type.
    if (!RechercherLettreTypeParLibelle("Exclusion temporaire")) Echec("lettre type de l'exclusion");
    c.LettreType = TableLettreType().NumeroCourant();
  }
  // The second call takes no argument: it relies on the letter just created being the current one,
  // so the order matters.
  if (!CreerCourrierEnvoye(c) || !CreerCommunicationCourrierEnvoye()) Echec("courrier refus\xE9");
  // Without the table of file elements, the letter and its communication are kept but attached to
  // no file.
  if (TableElementDossier().Xi() == nullptr) return;
  const uint32_t communication = TableCommunication().NumeroCourant();
  const std::vector<uint32_t> dossiers = DonnerDossiersEleve(sanction.NumeroEleve);
  // CreerDossiers must have made a file for the sanctioned student; the first one receives the
  // communication.
  if (dossiers.empty()) Echec("dossier du courrier");
  TArticleElementDossier e{};
  e.NumeroDossier = dossiers.front();
  e.GenreElement = GED_Communication;
  e.NumeroElement = communication;
  if (!TableElementDossier().Creer(reinterpret_cast<const uint8_t*>(&e))) Echec("\xE9l\xE9ment de dossier refus\xE9");
}

}  // namespace korvale::demo

namespace korvale::demo {

namespace {

// The first school day on or after `jour`, within the school year (a holiday or a weekend day
// moves to the next one).
TDateTime JourDeClasse(TDateTime jour) {
  // A Saturday moves two days, to the Monday, and one more if that Monday is a holiday. The search
  // stops at the end of the year even if that day is not a school day, so the loop ends; the time
  // of day is dropped first.
  const TDateTime fin = ParametresBase().FinAnneeScolaire;
  jour = std::floor(jour);
  while (jour < fin && (JourDeSemaineIso(jour) > 5 || EstJourFerie(jour))) jour += 1;
  return jour;
}

// The nature of sanction of that kind (0: none).
uint32_t NatureSanctionDuGenre(uint8_t genre) {
  uint32_t nature = 0;
  // The first match ends the walk. The caller refuses a 0.
  ParcourirNaturesSanction([&] {
    if (NatureSanctionCourante().Genre == genre) nature = TableNatureSanction().NumeroCourant();
    return nature != 0;
  });
  return nature;
}

}  // namespace

// Ranks 14, 16 and 18 of a class get the absences, 15 and 17 the lateness, 19 the punishment and
// 20 the sanction, so no student gets two events here. Dates, reasons and teachers are derived
// from the class's rank by remainders, which spreads them over the year and gives the same result
// at each run. The list of teachers must not be empty when the base holds punishments.
void CreerVieScolaireDesClasses(const std::vector<uint32_t>& professeurs) {
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  const bool retards = DonnerTableDomaine(".RET") != nullptr && TableRetard().Xi() != nullptr;
  const bool punitions = DonnerTableDomaine(".PUN") != nullptr && TablePunition().Xi() != nullptr;
  const bool sanctions = DonnerTableDomaine(".SAN") != nullptr && TableSanction().Xi() != nullptr;
  // Default reasons by ident: absences, lateness.
  constexpr uint32_t kMotifsAbsence[] = {2, 3, 9, 10, 16};
  constexpr uint32_t kMotifsRetard[] = {2, 3, 4, 13};
  constexpr const char* kCirconstances[] = {"Travail non fait", "Bavardages r\xE9p\xE9t\xE9s", "Oubli de mat\xE9riel",
                                            "Retards r\xE9p\xE9t\xE9s"};
  size_t rangClasse = 0;
  for (uint32_t classe : TableClasse().Numeros()) {
    if (CopieArticle<TArticleClasse>(TableClasse(), classe).Nom.EstVide()) continue;
    // Counts the named classes, including those passed over next for their size, so a class's
    // dates do not depend on how full the others are.
    const size_t c = rangClasse++;
    // The class's last students: the first ones of the base have their own events.
    const std::vector<uint32_t> eleves = PremiersElevesDeClasse(classe, SIZE_MAX);
    // Rank 20 is the highest used below, hence at least 21 students.
    if (eleves.size() < 21) continue;
    // Three absences from October to March, a morning each, the second a whole day.
    for (size_t j = 0; j < 3; ++j) {
      // The week and the day both come from the class's rank: class 0 gets days 35, 98 and 161;
      // class 9 starts one week (27 % 26) and four days later, on day 46. The largest offset is 35
      // + 175 + 4 = 214, before any move to a school day.
      const TDateTime jour = JourDeClasse(debut + 35 + 7 * double((c * 3 + j * 9) % 26) + double(c % 5));
      // The reason shifts by one with each absence and each class: class 0 takes 2, 3 and 9, class
      // 1 takes 3, 9 and 10.
      if (!RechercherMotifAbsence(kMotifsAbsence[(c + j) % std::size(kMotifsAbsence)])) Echec("motif d'absence");
      const uint32_t motif = TableMotifAbsence().NumeroCourant();
      const int32_t premiere = DonnerPlaceDeDate(jour);
      const int32_t midi = DonnerDernierePlaceDemiJournee(premiere);
      // The second absence runs to the end of the afternoon in a single record, where
      // CreerAbsences makes two and merges them.
      const int32_t fin = j == 1 ? DonnerDernierePlaceDemiJournee(midi + 1) : midi;
      if (premiere < 0 || midi < premiere ||
          !CreerAbsenceEleve(eleves[14 + 2 * j], uint32_t(premiere), uint32_t(fin), motif, 0))
        Echec("absence refus\xE9" "e");
    }
    // Two lateness, at the first place of a day.
    for (size_t j = 0; retards && j < 2; ++j) {
      // Class 0 gets days 14 and 92 (14 + 7 * 11 + 1), class 1 starts on day 50. The largest
      // offset is 14 + 189 + 4 = 207.
      const TDateTime jour = JourDeClasse(debut + 14 + 7 * double((c * 5 + j * 11) % 28) + double((c + j) % 5));
      if (!RechercherMotifRetard(kMotifsRetard[(c + j) % std::size(kMotifsRetard)])) Echec("motif de retard");
      const int32_t place = DonnerPlaceDeDate(jour);
      // The minutes turn through 5, 10, 15 and 20: class 0 has 5 then 10, class 3 has 20 then 5.
      if (place < 0 || !CreerRetard(eleves[15 + 2 * j], uint32_t(place), TableMotifRetard().NumeroCourant(), 0, "",
                                    uint32_t(5 + 5 * ((c + j) % 4))))
        Echec("retard refus\xE9");
    }
    // A punishment asked by a teacher: a detention or extra work.
    if (punitions) {
      TArticlePunition p{};
      p.NumeroEleve = eleves[19];
      // Even ranks get a detention of 60 minutes, odd ranks extra work with a duration of 0. The
      // two tests on the rank must stay the same.
      p.NumeroNaturePunition = DonnerNaturePunitionDuGenre(c % 2 == 0 ? GNP_Retenue : GNP_Devoir);
      // Class 0 falls on day 30 and class 9 on day 33, since 153 % 150 is 3.
      p.DateDemande = JourDeClasse(debut + 30 + double(c * 17 % 150));
      // The step of 3 avoids giving neighbouring classes the same teacher: out of 14, class 0
      // takes index 1, class 1 index 4 and class 5 index 2 (16 % 14).
      p.NumeroProfesseurDemandeur = professeurs[(c * 3 + 1) % professeurs.size()];
      p.DureePunition = c % 2 == 0 ? 60 : 0;
      p.Circonstance.Ecrire(kCirconstances[c % std::size(kCirconstances)]);
      if (p.NumeroNaturePunition == 0 || !CreerPunition(p, false, 0)) Echec("punition refus\xE9" "e");
    }
    // Every other class: a warning, or a day of temporary exclusion.
    if (sanctions && c % 2 == 1) {
      // Among the odd ranks, 1, 5 and 9 get a warning, 3, 7 and 11 an exclusion.
      const bool exclusion = c % 4 == 3;
      TArticleSanction s;
      InitialiserArticleSanction(s);
      s.NumeroEleve = eleves[20];
      s.NumeroNatureSanction = NatureSanctionDuGenre(exclusion ? GNS_ExclusionTemporaire : GNS_Avertissement);
      s.NumeroObjetDossier = DonnerPremierObjetDossierDuGenre(GOD_Comportement);
      // Class 3 is sanctioned on day 129 (60 + 69) and class 7 on day 81, since 161 % 140 is 21.
      s.DateSanction = JourDeClasse(debut + 60 + double(c * 23 % 140));
      // An exclusion starts three days after the decision, or on the next school day, and lasts
      // that one day. A warning starts and ends on its own date, with a duration of 0.
      s.DateDebut = exclusion ? JourDeClasse(s.DateSanction + 3) : s.DateSanction;
      s.DateFin = s.DateDebut;
      s.DureeSanction = exclusion ? 1 : 0;
      s.GenreDureeSanction = GDS_Jours;
      s.Commentaire.Ecrire(exclusion ? "Violence verbale envers un camarade" : "Comportement perturbateur en classe");
      // A kind the base does not have gives nature 0, which is refused before the creation.
      if (s.NumeroNatureSanction == 0 || !CreerSanction(s)) Echec("sanction refus\xE9" "e");
    }
  }
}

}  // namespace korvale::demo
