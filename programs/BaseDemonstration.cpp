#include "programs/BaseDemonstration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/competences/KorCompetence.h"
#include "domain/competences/KorElementPilierDeCompetence.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationClassePilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/OrdresKor_Competences.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorMention.h"
#include "domain/grades/KorRelationPeriodeEleve.h"
#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorCategorieService.h"
#include "domain/grades/KorMaquetteReleve.h"
#include "domain/orders/KorOrdresMaquetteReleve.h"
#include "domain/grades/KorCoefficient.h"
#include "domain/competences/KorInfosBrevetEleve.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorImportHistorique.h"
#include "domain/grades/KorJeuCoefficient.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresEleve.h"
#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorLieu.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorLV1.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSecteurDActivite.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorModeleTravailAFaire.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/orientation/internships/KorDomaineProfessionnel.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/orientation/internships/KorSuiviStage.h"
#include "domain/orientation/internships/KorSujetDeStage.h"
#include "domain/orientation/internships/KorTypeDeStage.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorSequenceGrille.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorActeMedical.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/orders/OrdresEntite.h"
#include "domain/orders/OrdresKor_ProgrammationPunition.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorCourrierEnvoye.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorStatsPageInternet.h"
#include "domain/schoollife/KorStatsUtilisateurInternet.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/schoollife/KorSymptomeMedical.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "server/LigneCommandeRadirir.h"
#include "web/tables/KorAgenda.h"
#include "web/tables/KorCantine.h"
#include "web/tables/KorCategorieActualite.h"
#include "web/tables/KorInfosDiverses.h"
#include "web/tables/KorPublicationInfosDiverses.h"

namespace korvale {

namespace {

struct TPersonne {
  const char* Nom;
  const char* Prenom;
};

// Texts are Windows-1252, as the tables keep them.
constexpr TPersonne kProfesseurs[] = {
    {"MARTIN", "Claire"},     {"BERNARD", "Julien"},   {"DUBOIS", "H\xE9l\xE8ne"},  {"THOMAS", "Nicolas"},
    {"ROBERT", "Sophie"},     {"RICHARD", "Marc"},     {"PETIT", "Isabelle"},       {"DURAND", "St\xE9phane"},
    {"LEROY", "Val\xE9rie"},  {"MOREAU", "Philippe"},  {"SIMON", "Nathalie"},       {"LAURENT", "Fran\xE7ois"},
    {"LEFEBVRE", "C\xE9line"}, {"MICHEL", "Olivier"},
};

constexpr const char* kNomsEleves[] = {
    "GARCIA",  "DAVID",   "BERTRAND", "ROUX",    "VINCENT", "FOURNIER", "MOREL",   "GIRARD",  "ANDRE",
    "MERCIER", "DUPONT",  "LAMBERT",  "BONNET",  "FRANCOIS", "MARTINEZ", "LEGRAND", "GARNIER", "FAURE",
    "ROUSSEAU", "BLANC",  "GUERIN",   "MULLER",  "HENRY",   "ROUSSEL",  "NICOLAS", "PERRIN",  "MORIN",
    "MATHIEU", "CLEMENT", "GAUTHIER", "DUMONT",  "LOPEZ",   "FONTAINE", "CHEVALIER", "ROBIN", "MASSON",
    "SANCHEZ", "GERARD",  "NGUYEN",   "BOYER",   "DENIS",   "LEMAIRE",  "DUVAL",   "JOLY",    "GAUTIER",
};
constexpr const char* kPrenomsFilles[] = {
    "Emma", "Jade", "Louise", "Alice", "Chlo\xE9", "L\xE9na", "Manon", "Lina", "Rose", "Anna",
    "Lou",  "Mila", "Julia",  "In\xE8s", "Zo\xE9", "L\xE9" "a", "Camille", "Sarah", "Eva", "Nina",
};
constexpr const char* kPrenomsGarcons[] = {
    "Gabriel", "L\xE9o", "Rapha\xEBl", "Louis", "Lucas", "Adam", "Hugo", "Arthur", "Jules", "Ma\xEBl",
    "Nathan",  "Paul",   "Tom",        "Sacha", "Noah",  "Ethan", "Th\xE9o", "Mathis", "Axel", "Victor",
};

constexpr int kNiveauxCollege[] = {6, 5, 4, 3};
// Subjects taught in every class, in order: the school teaches the first `Matieres` of them.
constexpr const char* kMatieresEnseignees[] = {"MATHEMATIQUES", "FRANCAIS",    "HISTOIRE-GEO", "ANGLAIS",
                                               "ESPAGNOL",      "SVT",         "PHYSIQUE",     "TECHNOLOGIE",
                                               "ARTS PLAST.",   "EPS"};

[[noreturn]] void Echec(const std::string& quoi) {
  throw Exception("Base de d\xE9monstration : " + quoi);
}

// A small fixed generator, so that every demonstration base is the same.
class TSuite {
public:
  uint32_t Suivant(uint32_t borne) {
    etat_ = etat_ * 1103515245u + 12345u;
    return (etat_ >> 8) % borne;
  }

private:
  uint32_t etat_ = 20240901u;
};

// The first Saturday on or after the date.
TDateTime SamediDepuis(int32_t annee, int32_t mois, int32_t jour) {
  const TDateTime date = EncoderDate(annee, mois, jour);
  return date + (6 - JourDeSemaineIso(date) + 7) % 7;
}

void RemplirNomEtablissement() { ParametresBase().NomEtablissement.Ecrire(NOM_ETABLISSEMENT_DEMONSTRATION); }

// The teachers' record numbers: those of `kProfesseurs` first, in order, then the others of a
// larger school, named from the students' names and first names.
std::vector<uint32_t> CreerProfesseurs(uint32_t nombre) {
  std::vector<uint32_t> numeros;
  for (uint32_t i = 0; i < std::max<uint32_t>(nombre, std::size(kProfesseurs)); ++i) {
    std::string nom, prenom;
    if (i < std::size(kProfesseurs)) {
      nom = kProfesseurs[i].Nom;
      prenom = kProfesseurs[i].Prenom;
    } else {
      const size_t j = i - std::size(kProfesseurs), noms = std::size(kNomsEleves);
      nom = kNomsEleves[j % noms];
      prenom = (j / noms) % 2 == 0 ? kPrenomsFilles[(j / noms / 2) % std::size(kPrenomsFilles)]
                                   : kPrenomsGarcons[(j / noms / 2) % std::size(kPrenomsGarcons)];
    }
    if (!CreerProfesseur(nom, prenom)) Echec("professeur " + nom + " " + prenom + " refus\xE9");
    numeros.push_back(TableProfesseur().NumeroCourant());
    // The list alternates women and men.
    if (const uint32_t civilite =
            DonnerCiviliteParDefaut(i % 2 == 0 ? TCiviliteParDefaut::Madame : TCiviliteParDefaut::Monsieur))
      ModifierCiviliteProfesseur(civilite);
  }
  return numeros;
}

// The name of a class: its level, then A to Z, then AA, AB ... for the 27th class of a level on.
std::string NomClasseDemonstration(int32_t niveau, uint32_t rang) {
  std::string lettres(1, char('A' + rang % 26));
  if (rang >= 26) lettres.insert(lettres.begin(), char('A' + (rang / 26 - 1) % 26));
  return std::to_string(niveau) + lettres;
}

// A class of its level, its principal teacher and its students.
void CreerClasseEtEleves(const std::string& nom, int32_t niveau, uint32_t professeurPrincipal, uint32_t eleves,
                         TSuite& suite) {
  if (!CreerClasse(nom)) Echec("classe " + nom + " refus\xE9" "e");
  AffecterNiveauSelonNomClasse();
  if (!ModifierProfesseursPrincipauxClasse(professeurPrincipal, 0)) Echec("professeur principal de la classe " + nom);
  const uint32_t classe = TableClasse().NumeroCourant();
  // 11 years old in 6EME at the start of the school year, 14 in 3EME.
  const int32_t anneeScolaire = DecoderDate(ParametresBase().DebutAnneeScolaire).Annee;
  const int32_t anneeNaissance = anneeScolaire - (17 - niveau);
  for (uint32_t rang = 0; rang < eleves; ++rang) {
    TArticleEleve a;
    InitialiserArticleEleve(a);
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
  if (debut < p.DebutAnneeScolaire || fin > p.FinAnneeScolaire) return;
  if (EstJourFerie(debut)) return;  // a public holiday that falls within the school holidays
  if (!CreerJourFerie(debut, fin)) Echec("vacances du " + DateCourteVersTexte(debut) + " refus\xE9" "es");
  if (!libelle.empty() && !ModifierLibelleJourFerieCourant(libelle)) Echec("libell\xE9 de vacances refus\xE9");
}

void CreerJoursFeries() {
  const int32_t a = DecoderDate(ParametresBase().DebutAnneeScolaire).Annee;
  // The school holidays: from a Saturday to the Sunday of the next week.
  const TDateTime toussaint = SamediDepuis(a, 10, 18), noel = SamediDepuis(a, 12, 18);
  const TDateTime hiver = SamediDepuis(a + 1, 2, 14), printemps = SamediDepuis(a + 1, 4, 11);
  AjouterVacances(toussaint, toussaint + 15, "");
  AjouterVacances(noel, noel + 15, "");
  AjouterVacances(hiver, hiver + 15, "Vacances d'hiver");
  AjouterVacances(printemps, printemps + 15, "Vacances de printemps");
  // The public holidays that fall on a school day.
  const TDateTime paques = Paques(a + 1);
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
  for (const auto& j : jours)
    if (JourDeSemaineIso(j.Date) <= 5) AjouterVacances(j.Date, j.Date, j.Libelle);
}

// Medical records for the first students of the base (the default medical infos come with it,
// and the school added a vaccine and a food allergen of its own): a doctor, a comment and a few
// infos each, linked through the student order.
void CreerDossiersMedicaux() {
  if (!CreerInfoMedicale(INFO_MEDICALE_VACCINATION, "grippe", false, 0) ||
      !CreerInfoMedicale(INFO_MEDICALE_ALLERGIE, "kiwi", true, 0))
    Echec("info m\xE9" "dicale refus\xE9" "e");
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
  ParcourirEleves([&] { return eleves.push_back(TableEleve().IdentCourant()), eleves.size() == std::size(dossiers); });
  for (size_t i = 0; i < eleves.size(); ++i) {
    const auto& d = dossiers[i];
    if (!CreerDossierMedical(d.Medecin, 0) || !ModifierNoTelephoneMedecinDossierMedical(d.Telephone, 0) ||
        (*d.Commentaire && !ModifierCommentaireDossierMedical(0, d.Commentaire, 0)))
      Echec("dossier m\xE9" "dical refus\xE9");
    const uint32_t dossier = TableDossierMedical().NumeroCourant();
    std::vector<uint32_t> infos;
    for (const auto& [libelle, type] : d.Infos)
      if (RechercherInfoMedicaleParLibelle(libelle, type)) infos.push_back(TableInfoMedicale().NumeroCourant());
    if (!CreerRelationsDossierInfoMedical(dossier, infos, 0)) Echec("infos m\xE9" "dicales refus\xE9" "es");
    TValeursOrdreEleve v;
    v.Eleve = eleves[i];
    v.Valeur = DonnerNumeroDossierMedical(dossier);
    if (!ExecuterOrdreKorVale<TOrdreModifierNumeroDossierMedicalEleve>(v)) Echec("dossier m\xE9" "dical de l'\xE9l\xE8ve");
  }
}

// The school's subjects taught in every class (a service each, its teacher taken in turn), and
// the assignments of the services: of the 6th-grade classes only in the small school (two, at
// weeks 4 and 8), of every class in a larger one (spread over the year, five days apart), when
// the base holds the assignments.
void CreerServicesEtDevoirs(const std::vector<uint32_t>& professeurs, const TTailleDemonstration& taille) {
  if (DonnerTableDomaine(".DEV") == nullptr || TableDevoir().Xi() == nullptr) return;
  std::vector<uint32_t> matieres;
  for (uint32_t i = 0; i < taille.Matieres && i < std::size(kMatieresEnseignees); ++i) {
    const char* m = kMatieresEnseignees[i];
    if (!CreerMatiere(m, m, 0, false, 0)) Echec(std::string("mati\xE8re ") + m + " refus\xE9" "e");
    matieres.push_back(TableMatiere().NumeroCourant());
  }
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  std::vector<std::pair<uint32_t, std::string>> classes;
  ParcourirClasses([&] {
    if (!ClasseCourante().Nom.EstVide()) classes.emplace_back(TableClasse().NumeroCourant(), ClasseCourante().Nom.Lire());
    return false;
  });
  const TDateTime ecart = taille.DevoirsParService <= 2 ? 28 : 5;  // days between two assignments
  size_t rang = 0;
  for (const auto& [classe, nom] : classes) {
    for (uint32_t matiere : matieres) {
      TArticleService a;
      InitialiserArticleService(a);
      a.Matiere = matiere;
      a.Professeur = professeurs[rang++ % professeurs.size()];
      a.Classe = classe;
      if (!CreerService(a, {}, false)) Echec("service de la classe " + nom + " refus\xE9");
      if (!taille.DevoirsToutesClasses && nom.rfind("6", 0) != 0) continue;
      const uint32_t service = TableService().NumeroCourant();
      for (uint32_t k = 0; k < taille.DevoirsParService; ++k) {
        TDescriptionDevoir d;
        d.Service = service;
        d.Date = debut + 28 + ecart * k;
        d.DatePublication = d.Date;
        d.Commentaire = k % 2 == 0 ? "Contr\xF4le" : "Devoir maison";
        if (!CreerDevoirAvecServices(d, {{service, 1, 0}})) Echec("devoir de la classe " + nom + " refus\xE9");
      }
    }
  }
}

// The standard report-card kind given to every class for each of its periods, so that a class's
// and a student's report cards show; then a first-term appreciation of each 6th-grade service for
// the first four students of the class (when the base holds the kinds and the appreciations).
// The first `nombre` students of the class over the school year, in the class's order.
std::vector<uint32_t> PremiersElevesDeClasse(uint32_t classe, size_t nombre) {
  std::vector<uint32_t> eleves;
  ParcourirElevesDeClasseParOrdre(classe, ParametresBase().DebutAnneeScolaire, ParametresBase().FinAnneeScolaire, [&] {
    eleves.push_back(TableEleve().NumeroCourant());
    return eleves.size() >= nombre;
  });
  return eleves;
}

// The class's services.
std::vector<uint32_t> ServicesDeClasse(uint32_t classe) {
  std::vector<uint32_t> services;
  ParcourirServicesDeClasse(classe, false, [&] { return services.push_back(TableService().NumeroCourant()), false; });
  return services;
}

// On the report card, MATHEMATIQUES and FRANCAIS of a class are grouped under the category "TRONC COMMUN"
// (group 1 of the report-card order): the grouping's average row, its average after its name
// (when the base serves the service categories and the class teaches both).
void GrouperTroncCommunBulletin(const std::vector<uint32_t>& services) {
  if (DonnerTableDomaine(".SRM") == nullptr || TableCategorieService().Xi() == nullptr) return;
  std::vector<uint32_t> groupes;
  for (const char* nom : {"MATHEMATIQUES", "FRANCAIS"})
    for (uint32_t service : services)
      if (CopieArticle<TArticleMatiere>(TableMatiere(), CopieArticle<TArticleService>(TableService(), service).Matiere)
              .Libelle.Lire() == nom)
        groupes.push_back(service);
  if (groupes.size() != 2) return;
  uint32_t categorie = 0;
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
      TArticleService a = ServiceCourant();
      a.SRM = categorie;
      a.Valeur1 = 1;
      a.Valeur2 = uint32_t(i + 1);
      a.Reglage10 = a.Reglage19 = 1;
      if (!ModifierArticleService(a)) Echec("regroupement du tronc commun");
      return true;
    });
}

void CreerBulletinsEtAppreciations() {
  if (DonnerTableDomaine(".BUL") == nullptr || TableBulletin().Xi() == nullptr) return;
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
  genre.Blocs[7].Affiche = 1;
  genre.Attestation1.Drapeau = 1;
  genre.Attestation1.Valeur = 0xFFFF;
  if (!ModifierBulletin(genre)) Echec("genre de bulletin standard");
  for (uint32_t classe : classes)
    ParcourirPeriodesDeClasse(classe, [standard] { return ModifierBulletinRelationPeriodeClasse(standard), false; });
  if (DonnerTableDomaine(".APS") == nullptr || TableAppreciation().Xi() == nullptr ||
      DonnerTableDomaine(".DEV") == nullptr)
    return;
  constexpr const char* kAppreciations[] = {"Bon trimestre, continuez ainsi.", "Des efforts \xE0 poursuivre \xE0 l'oral.",
                                            "Travail s\xE9rieux et r\xE9gulier.", "R\xE9sultats en progr\xE8s."};
  for (uint32_t classe : classes) {
    if (CopieArticle<TArticleClasse>(TableClasse(), classe).Nom.Lire().rfind("6", 0) != 0) continue;
    const std::vector<uint32_t> eleves = PremiersElevesDeClasse(classe, std::size(kAppreciations));
    const std::vector<uint32_t> services = ServicesDeClasse(classe);
    size_t rang = 0;
    for (uint32_t service : services)
      for (uint32_t eleve : eleves)
        if (!CreerAppreciation(eleve, classe, service, kAppreciations[rang++ % std::size(kAppreciations)], 1, 1))
          Echec("appr\xE9" "ciation refus\xE9" "e");
    // Under the grid: the council's overall appreciation and the school-life office's of the
    // first two students.
    constexpr const char* kConseil[] = {"Trimestre satisfaisant, des efforts \xE0 maintenir.",
                                        "Ensemble encourageant, poursuivez."};
    constexpr const char* kVieScolaire[] = {"\xC9l\xE8ve ponctuel et assidu.", "Quelques retards \xE0 \xE9viter."};
    for (size_t i = 0; i < 2 && i < eleves.size(); ++i)
      if (!CreerAppreciation(eleves[i], classe, 0, kConseil[i], 1, 3) ||
          !CreerAppreciation(eleves[i], classe, 0, kVieScolaire[i], 1, 7))
        Echec("appr\xE9" "ciation g\xE9n\xE9rale refus\xE9" "e");
    // The first student's mention, when the base serves the mentions.
    if (!eleves.empty() && DonnerTableDomaine(".MET") != nullptr && DonnerTableDomaine(".RPE") != nullptr) {
      if (TableMention().Nombre() == 0 && !CreerMentionsParDefaut(0)) Echec("mentions");
      const std::vector<uint32_t> mentions = TableMention().Numeros(0);
      if (mentions.empty() || !CreerRelationPeriodeEleve(eleves[0], 1, mentions.front(), 0)) Echec("mention");
    }
    // The first student's general evolution in the second period, entered by the teachers.
    if (!eleves.empty() && !CreerAppreciation(eleves[0], classe, 0, "+", 2, GENRE_APPRECIATION_EVOLUTION))
      Echec("\xE9volution g\xE9n\xE9rale refus\xE9" "e");
    GrouperTroncCommunBulletin(services);
  }
}

// A grade for each student of the class of every assignment, between 6.00 and 20.00 in half
// points, one in eleven absent; each assignment's statistics computed once (when the base holds
// the grades).
void CreerNotes() {
  if (DonnerTableDomaine(".NOE") == nullptr || TableNoteDEleve().Xi() == nullptr) return;
  for (uint32_t devoir : TableDevoir().Numeros()) {
    const TArticleDevoir d = CopieArticle<TArticleDevoir>(TableDevoir(), devoir);
    TArticleService s{};
    if (!LireService(d.Service, s) || s.Classe == 0) continue;
    // The class's students over the year (their memberships start on its first day).
    std::vector<uint32_t> eleves;
    ParcourirElevesDeClasseParOrdre(s.Classe, 0, FIN_DES_TEMPS,
                                    [&] { return eleves.push_back(TableEleve().NumeroCourant()), false; });
    for (size_t k = 0; k < eleves.size(); ++k) {
      const uint32_t rang = uint32_t(k * 37 + devoir * 11) % 29;
      const TNote note = (k + devoir) % 11 == 0 ? NOTE_ABSENT : ComposerNote(6 + rang / 2, rang % 2 * 50);
      if (!CreerNoteDEleve(note, eleves[k], devoir, false)) Echec("note refus\xE9" "e");
    }
    RecalculerStatistiquesDevoir(devoir);
  }
}

// Coefficients (when the base holds them): maths counts 2.00 in every class for the standard
// periods; 6A has a set "Latinistes" where French counts 3.00, given to its first two students.
void CreerCoefficients() {
  if (DonnerTableDomaine(".COE") == nullptr || TableCoefficient().Xi() == nullptr) return;
  const auto matiere = [](const char* libelle) {
    if (!RechercherMatiereParLibelleEtCode(libelle, libelle)) Echec(std::string("mati\xE8re ") + libelle);
    return TableMatiere().NumeroCourant();
  };
  const uint32_t maths = matiere("MATHEMATIQUES"), francais = matiere("FRANCAIS");
  ParcourirTousLesServices([maths] {
    if (ServiceCourant().Matiere == maths && ServiceCourant().Classe != 0)
      FixerCoefficientDuService(TableService().NumeroCourant(), 0, 1, 512);
    return false;
  });
  if (!PositionnerClasseSurNom("6A")) Echec("classe 6A");
  const uint32_t classe = TableClasse().NumeroCourant();
  if (!CreerJeuCoefficient(classe, "Latinistes", 1) ||
      !CreerCoefficient(francais, 0, TableJeuCoefficient().NumeroCourant(), 1, 768, classe))
    Echec("jeu de coefficients refus\xE9");
  const uint32_t jeu = TableJeuCoefficient().NumeroCourant();
  // The students are made class by class, 6A first.
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  for (size_t rang = 0; rang < 2; ++rang)
    if (rang >= eleves.size() ||
        !TableEleve().SurReference(eleves[rang], [jeu] { return AffecterJeuCoefficientEleve(jeu, 1); }))
      Echec("jeu de coefficients d'un \xE9l\xE8ve refus\xE9");
}

// A few absences of the first students, over the autumn, each with a default reason (by its
// ident): created as the attendance screens do, so they take the reason's flags and letter
// settings and compute their report-card half-days. The last one covers a whole day, entered as
// its morning then its afternoon, which the merge joins into one absence.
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
  const TDateTime lundi = SamediDepuis(DecoderDate(ParametresBase().DebutAnneeScolaire).Annee, 9, 1) + 2;
  for (const auto& absence : absences) {
    if (absence.Eleve >= eleves.size() || !RechercherMotifAbsence(absence.Motif)) Echec("absences");
    const uint32_t eleve = eleves[absence.Eleve], motif = TableMotifAbsence().NumeroCourant();
    const int32_t debut = DonnerPlaceDeDate(lundi + 7 * absence.Semaine + absence.Jour);
    const int32_t matin = DonnerDernierePlaceDemiJournee(debut);
    if (debut < 0 || matin < debut || !CreerAbsenceEleve(eleve, uint32_t(debut), uint32_t(matin), motif, 0))
      Echec("absence refus\xE9" "e");
    if (!absence.JourneeEntiere) continue;
    const int32_t soir = DonnerDernierePlaceDemiJournee(matin + 1);
    if (!CreerAbsenceEleve(eleve, uint32_t(matin + 1), uint32_t(soir), motif, 0)) Echec("absence refus\xE9" "e");
    FusionnerAbsencesEleve(eleve);
  }
}

// A few lateness of the first students in the first weeks, each with a default lateness reason
// (by its ident), at the first place of the day, as the attendance screen enters them.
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
    if (place < 0 || !CreerRetard(eleves[retard.Eleve], uint32_t(place), TableMotifRetard().NumeroCourant(), 0, "",
                                  retard.Minutes))
      Echec("retard refus\xE9");
  }
}

// The follow-ups of the first three absences: a telephone call to the family on the day at
// 10:00; the first also a letter, which the family answered by telephone two days later.
void CreerSuivis() {
  if (DonnerTableDomaine(".SUI") == nullptr || TableSuivi().Xi() == nullptr) return;
  const uint32_t telephone = DonnerActionDeSuiviParDefaut(TIconeActionDeSuivi::Telephone, 1);
  const uint32_t courrier = DonnerActionDeSuiviParDefaut(TIconeActionDeSuivi::Courrier, 1);
  const uint32_t rappel = DonnerActionDeSuiviParDefaut(TIconeActionDeSuivi::Telephone, 0);
  const std::vector<uint32_t> absences = TableAbsence().Numeros(0);
  for (size_t i = 0; i < 3 && i < absences.size(); ++i) {
    TArticleSuivi s{};
    s.GenreSource = GSS_Absence;
    s.Source = absences[i];
    s.ActionEnvoi = telephone;
    s.DateEnvoi = std::floor(DonnerDateDePlace(int32_t(CopieArticle<TArticleAbsence>(TableAbsence(), absences[i]).PlaceDebut))) +
                  10.0 / 24;
    s.InterlocuteurEnvoi.Ecrire("Parents");
    if (!CreerSuivi(s)) Echec("suivi refus\xE9");
    if (i != 0) continue;
    s.ActionEnvoi = courrier;
    s.ActionReponse = rappel;
    s.DateReponse = s.DateEnvoi + 2;
    s.InterlocuteurReponse.Ecrire("Parents");
    if (!CreerSuivi(s)) Echec("suivi refus\xE9");
  }
}

// Two students who missed a canteen meal, confirmed: one the midday meal, the other both meals.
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
    if (absence.Eleve >= eleves.size() || !LireArticleXi(TableEleve().Xi(), eleves[absence.Eleve])) Echec("absences repas");
    const TDateTime jour = lundi + 7 * absence.Semaine + absence.Jour;
    if (!ValiderAbsenceRepas(REPAS_MIDI, jour) || (absence.Soir && !ValiderAbsenceRepas(REPAS_SOIR, jour)))
      Echec("absence repas refus\xE9" "e");
  }
}

// Two students away from the boarding house: one from a Thursday to the next Monday with the
// first absence reason, the other for one night, settled.
void CreerAbsencesInternat() {
  if (DonnerTableDomaine(".ABI") == nullptr || TableAbsenceInternat().Xi() == nullptr) return;
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1), motifs = TableMotifAbsence().Numeros(0);
  const TDateTime lundi = SamediDepuis(DecoderDate(ParametresBase().DebutAnneeScolaire).Annee, 9, 1) + 2;
  if (eleves.size() < 12 || motifs.empty()) Echec("absences internat");
  if (!CreerAbsenceInternat(eleves[5], lundi + 7 * 3 + 3, lundi + 7 * 4, motifs.front()) ||
      !CreerAbsenceInternat(eleves[11], lundi + 7 * 5 + 1, lundi + 7 * 5 + 1, 0) || !ModifierReglementAbsenceInternat(true))
    Echec("absence internat refus\xE9" "e");
}

// A subject of sport and a few exemptions from it (one for the whole year, two over a term).
void CreerDispenses() {
  if (!RechercherMatiereParLibelleEtCode("EDUCATION PHYSIQUE ET SPORTIVE", "EPS") &&
      !CreerMatiere("EDUCATION PHYSIQUE ET SPORTIVE", "EPS", 0, false, 0))
    Echec("mati\xE8re EPS");
  const uint32_t eps = TableMatiere().NumeroCourant();
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  const TDateTime debut = ParametresBase().DebutAnneeScolaire, fin = ParametresBase().FinAnneeScolaire;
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

// A few punishments of the autumn, each of a default nature, requested by a teacher (each gets
// its first schedule from its creation order); the first detention's session is dated, so that the
// programmed punishments list shows it.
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
    if (d.Seance == 0) continue;
    const int64_t seance = DonnerProgrammationUniquePunition(TablePunition().NumeroCourant());
    if (seance <= 0 || !SurArticleEntite<TEntiteProgrammationPunition>(uint32_t(seance), nullptr, [&] {
          return ModifierChampEntite<TModifierDateExecutionProgrammationPunition>(debut + d.Seance, 0, nullptr);
        }))
      Echec("s\xE9" "ance de punition");
  }
}

// Two dossiers of school life over the default subjects, places and actors: a fight in the
// playground seen by a teacher, and a hospital stay.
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
    InitialiserArticleDossier(a);
    if (d.Eleve >= eleves.size()) Echec("dossiers");
    a.NumeroEleve = eleves[d.Eleve];
    a.NumeroObjetDossier = DonnerPremierObjetDossierDuGenre(d.Genre);
    a.GenreCategorieDossier = d.Genre;
    a.DateDossier = debut + d.Jours;
    if (d.Lieu != 0) {
      uint32_t rang = 0;
      ParcourirLieuxDossierDuGenre(GLD_VieScolaire, [&] {
        if (++rang == d.Lieu) a.NumeroLieuDossier = TableLieuDossier().NumeroCourant();
        return rang == d.Lieu;
      });
    }
    a.NumeroTemoin = EstActeurDossier(d.Temoin) ? d.Temoin : 0;
    a.Commentaire.Ecrire(d.Commentaire);
    if (a.NumeroObjetDossier == 0 || !TableDossier().Creer(reinterpret_cast<const uint8_t*>(&a)))
      Echec("dossier refus\xE9");
  }
}

// One sanction after the playground fight: two days of temporary exclusion under the first
// behaviour subject.
void CreerSanctions() {
  if (DonnerTableDomaine(".SAN") == nullptr || TableSanction().Xi() == nullptr) return;
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  uint32_t nature = 0;
  ParcourirNaturesSanction([&] {
    if (NatureSanctionCourante().Genre == GNS_ExclusionTemporaire) nature = TableNatureSanction().NumeroCourant();
    return nature != 0;
  });
  if (eleves.size() <= 6 || nature == 0) Echec("sanctions");
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  TArticleSanction s;
  InitialiserArticleSanction(s);
  s.NumeroEleve = eleves[6];
  s.NumeroNatureSanction = nature;
  s.NumeroObjetDossier = DonnerPremierObjetDossierDuGenre(GOD_Comportement);
  s.DateSanction = debut + 53;
  s.DateDebut = debut + 56;
  s.DateFin = debut + 57;
  s.DureeSanction = 2;
  s.GenreDureeSanction = GDS_Jours;
  s.Commentaire.Ecrire("Bagarre pendant la r\xE9" "cr\xE9" "ation");
  if (!CreerSanction(s)) Echec("sanction refus\xE9" "e");
}

// What the two dossiers file: the fight's punishment and sanction of the student who fought, and
// the hospitalised student's absence.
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
  const auto dossierDe = [&](uint32_t eleve) {
    return premier(TableDossier(), eleve, [](uint32_t n) { return CopieArticle<TArticleDossier>(TableDossier(), n).NumeroEleve; });
  };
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
    if (e.Dossier == 0 || e.Element == 0) Echec("\xE9l\xE9ments de dossiers");
    TArticleElementDossier a{};
    a.NumeroDossier = e.Dossier;
    a.GenreElement = e.Genre;
    a.NumeroElement = e.Element;
    if (!TableElementDossier().Creer(reinterpret_cast<const uint8_t*>(&a))) Echec("\xE9l\xE9ment de dossier refus\xE9");
  }
}

// The letter that told the excluded student's family of the sanction, and the communication it
// records in the family's exchanges, filed in the fight's dossier.
void CreerCourriersEtCommunications() {
  if (DonnerTableDomaine(".CMO") == nullptr || TableCommunication().Xi() == nullptr || TableSanction().Xi() == nullptr)
    return;
  TArticleSanction sanction{};
  ParcourirSanctions([&sanction] { return sanction = SanctionCourante(), true; });
  if (sanction.NumeroEleve == 0) Echec("courriers");
  TArticleCourrierEnvoye c{};
  c.GenreDestinataire = GDC_Eleve;
  c.Destinataire = sanction.NumeroEleve;
  c.Date = sanction.DateSanction + 1;
  c.Titre.Ecrire("Notification d'exclusion temporaire");
  c.RepereCourrier.Ecrire("SAN-001");
  c.GenreCourrier = 10;
  if (!CreerCourrierEnvoye(c) || !CreerCommunicationCourrierEnvoye()) Echec("courrier refus\xE9");
  if (TableElementDossier().Xi() == nullptr) return;
  const uint32_t communication = TableCommunication().NumeroCourant();
  const std::vector<uint32_t> dossiers = DonnerDossiersEleve(sanction.NumeroEleve);
  if (dossiers.empty()) Echec("dossier du courrier");
  TArticleElementDossier e{};
  e.NumeroDossier = dossiers.front();
  e.GenreElement = GED_Communication;
  e.NumeroElement = communication;
  if (!TableElementDossier().Creer(reinterpret_cast<const uint8_t*>(&e))) Echec("\xE9l\xE9ment de dossier refus\xE9");
}

// The first two students of each 3rd-grade class: a transcript appreciation (kind 0) in each of
// their class's services and a general one (no service), in the first period.
void CreerAppreciationsReleve() {
  if (DonnerTableDomaine(".APS") == nullptr || TableAppreciation().Xi() == nullptr) return;
  constexpr const char* kService[] = {"Bons r\xE9sultats, travail r\xE9gulier.", "Participation \xE0 d\xE9velopper."};
  constexpr const char* kGenerale[] = {"Ensemble solide, un bon d\xE9" "but d'ann\xE9" "e.",
                                       "Des progr\xE8s attendus au prochain trimestre."};
  std::vector<uint32_t> classes;
  ParcourirClasses([&] {
    if (EstClasseDeTroisieme(TableClasse().NumeroCourant())) classes.push_back(TableClasse().NumeroCourant());
    return false;
  });
  for (uint32_t classe : classes) {
    const std::vector<uint32_t> eleves = PremiersElevesDeClasse(classe, std::size(kGenerale));
    const std::vector<uint32_t> services = ServicesDeClasse(classe);
    for (size_t i = 0; i < eleves.size(); ++i) {
      for (uint32_t service : services)
        if (!CreerAppreciation(eleves[i], classe, service, kService[i], 1, 0)) Echec("appr\xE9" "ciation de relev\xE9");
      if (!CreerAppreciation(eleves[i], classe, 0, kGenerale[i], 1, 0))
        Echec("appr\xE9" "ciation g\xE9n\xE9rale de relev\xE9");
    }
  }
}

// A transcript template of the 3EME classes, which shows the appreciations, the absences and the
// board regime (the other classes keep the standard template).
void CreerMaquettesReleve() {
  if (DonnerTableDomaine(".MRQ") == nullptr || TableMaquetteReleve().Xi() == nullptr) return;
  if (!CreerMaquetteReleve(LIBELLE_MAQUETTE_RELEVE_DEMONSTRATION)) Echec("maquette de relev\xE9");
  const uint32_t maquette = TableMaquetteReleve().NumeroCourant();
  TTableDomaine& t = TableMaquetteReleve();
  if (!ExecuterOrdreChampParIdent<TOrdreModifierAfficherAppreciationsMaquetteReleve>(t, maquette, true) ||
      !ExecuterOrdreChampParIdent<TOrdreModifierAfficherAbsencesMaquetteReleve>(t, maquette, true) ||
      !ExecuterOrdreChampParIdent<TOrdreModifierAfficherRegimeMaquetteReleve>(t, maquette, true))
    Echec("options de la maquette de relev\xE9");
  ParcourirClasses([maquette] {
    if (EstClasseDeTroisieme(TableClasse().NumeroCourant()) && !ModifierMaquetteReleveClasse(maquette))
      Echec("maquette de relev\xE9 de " + ClasseCourante().Nom.Lire());
    return false;
  });
  CreerAppreciationsReleve();
}

// Two web pages the first teachers attach to the homework book (addresses: no file to store).
void CreerDocumentsJoints(const std::vector<uint32_t>& professeurs) {
  if (DonnerTableDomaine(".DOJ") == nullptr || TableDocumentJoint().Xi() == nullptr) return;
  const struct {
    size_t Professeur;  // rank among the teachers
    const char* Libelle;
    const char* Adresse;
  } documents[] = {{0, "Programmes du coll\xE8ge", "https://eduscol.education.fr/"},
                   {1, "Dictionnaire en ligne", "https://www.le-dictionnaire.com/"}};
  for (const auto& d : documents)
    if (!CreerDocumentJoint(professeurs[d.Professeur], d.Adresse, d.Libelle, "", 0, ParametresBase().DebutAnneeScolaire,
                            NDJ_URL))
      Echec(std::string("document joint ") + d.Libelle + " refus\xE9");
}

// The homework book's six categories and five common templates come with every new base; the
// first teacher adds two templates of his own.
void CreerModelesTravailAFaire(const std::vector<uint32_t>& professeurs) {
  if (DonnerTableDomaine(".MTF") == nullptr || TableModeleTravailAFaire().Xi() == nullptr) return;
  const struct {
    const char* Texte;
    uint8_t Genre;
  } modeles[] = {{"Relire le cours et apprendre le r\xE9sum\xE9", 1}, {"Exercices du manuel", 2}};
  for (const auto& m : modeles)
    if (!CreerModeleTravailAFaire(professeurs[0], m.Texte, m.Genre))
      Echec(std::string("mod\xE8le de travail ") + m.Texte + " refus\xE9");
}

// The first two students of 3A ask for their orientation: the first wants 2GT (answered
// favourably, hence the council's opinion) then 2NDE PRO, the second CAP.
void CreerDemandesOrientation() {
  if (DonnerTableDomaine(".ORE") == nullptr || TableOrientationEleve().Xi() == nullptr) return;
  if (!PositionnerClasseSurNom("3A")) Echec("classe 3A");
  const std::vector<uint32_t> eleves = PremiersElevesDeClasse(TableClasse().NumeroCourant(), 2);
  if (eleves.size() < 2) Echec("\xE9l\xE8ves de 3A");
  const auto orientation = [](const char* libelle) {
    const std::vector<uint32_t> n =
        TableOrientation().Numeros(0, [libelle] { return OrientationCourante().Libelle.Lire() == libelle; });
    if (n.empty()) Echec(std::string("orientation ") + libelle);
    return n.front();
  };
  const struct {
    size_t Eleve;
    uint8_t Genre;
    int32_t Rang;
    const char* Orientation;
    uint8_t Avis;
  } lignes[] = {{0, GOE_DemandeFamillePhase1, 1, "2GT", 1},
                {0, GOE_DemandeFamillePhase1, 2, "2NDE PRO", 0},
                {0, GOE_AvisConseil, 1, "2GT", 0},
                {1, GOE_DemandeFamillePhase1, 1, "CAP", 0}};
  for (const auto& l : lignes) {
    if (!CreerOrientationEleve(eleves[l.Eleve], l.Genre, l.Rang, OOE_Korvale)) Echec("demande d'orientation");
    TArticleOrientationEleve a = OrientationEleveCourante();
    a.Orientation = orientation(l.Orientation);
    a.Avis = l.Avis;
    if (!ModifierOrientationEleveCourante(a)) Echec("demande d'orientation");
  }
}

// Two specialities of 2NDE PRO with their activity sector (the default sectors' order: agricultural,
// general, hotel, industrial, tertiary): both offer the European section, the first Italian too.
void CreerSpecialitesOrientation(const std::vector<uint32_t>& options) {
  if (DonnerTableDomaine(".SPE") == nullptr || TableSpecialite().Xi() == nullptr || options.size() < 3) return;
  const std::vector<uint32_t> pro =
      TableOrientation().Numeros(0, [] { return OrientationCourante().Libelle.Lire() == "2NDE PRO"; });
  const std::vector<uint32_t> secteurs = TableSecteurDActivite().Numeros(0);
  if (pro.empty() || secteurs.size() < 5) Echec("orientation 2NDE PRO et secteurs");
  const struct {
    const char* Libelle;
    uint32_t Secteur;
    std::vector<uint32_t> Options;
  } specialites[] = {{"BAC PRO COMMERCE", secteurs[4], {options[1], options[2]}},
                     {"BAC PRO CUISINE", secteurs[2], {options[2]}}};
  for (const auto& sp : specialites) {
    if (!CreerSpecialite(sp.Libelle, pro.front())) Echec(std::string("sp\xE9" "cialit\xE9 ") + sp.Libelle);
    const uint32_t numero = TableSpecialite().NumeroCourant();
    TArticleSpecialite a = SpecialiteCourante();
    a.Secteur = sp.Secteur;
    if (!ModifierSpecialiteCourante(a)) Echec(std::string("secteur de ") + sp.Libelle);
    for (const uint32_t o : sp.Options)
      if (!CreerRelationSpecialiteOption(o, numero)) Echec(std::string("options de ") + sp.Libelle);
  }
}

// Two departements and three towns of France, the first students born there; the orientations
// open after 3EME with their nature, and a few options.
void CreerLieuxEtOrientations() {
  if (DonnerTableDomaine(".LIE") == nullptr || DonnerTableDomaine(".RON") == nullptr || TableLieu().Xi() == nullptr)
    return;
  const uint32_t france = TPays::RechercherParLibelle(TraduireCleOuDefaut("KorPaysFrance", "France"));
  const struct {
    const char *Code, *Nom;
  } departements[] = {{"45", "LOIRET"}, {"75", "PARIS"}};
  for (const auto& d : departements)
    if (!CreerDepartement(d.Code, d.Nom)) Echec(std::string("d\xE9partement ") + d.Code);
  const struct {
    const char *Departement, *Nom, *CodePostal;
  } lieux[] = {{"45", "ORLEANS", "45000"}, {"45", "VILLEBOURG", "45100"}, {"75", "PARIS", "75001"}};
  std::vector<uint32_t> numeros;
  for (const auto& l : lieux) {
    if (!CreerLieu(TDepartement::RechercherParCode(l.Departement), france, l.Nom)) Echec(std::string("lieu ") + l.Nom);
    TArticleLieu a = LieuCourant();
    a.CodePostal.Ecrire(l.CodePostal);
    if (!ModifierLieuCourant(a)) Echec(std::string("lieu ") + l.Nom);
    numeros.push_back(TableLieu().NumeroCourant());
  }
  // Every student is French; the first twelve are born in one of them (students are made class
  // by class).
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  for (size_t rang = 0; rang < eleves.size(); ++rang) {
    const uint32_t lieu = numeros[rang % numeros.size()];
    if (!TableEleve().SurReference(eleves[rang], [rang, lieu, france] {
          return TableEleve().ModifierChamp(ChampEleve::Nationalite, &france, 0x0204) &&
                 (rang >= 12 || TableEleve().ModifierChamp(ChampEleve::LieuNaissance, &lieu, 0x0204));
        }))
      Echec("lieu de naissance et nationalit\xE9");
  }
  if (!PositionnerNiveauTroisieme()) Echec("niveau 3EME");
  const uint32_t troisieme = TableNiveau().NumeroCourant();
  const std::string libellePassage = TraduireCleOuDefaut("KorNaturePassage", "Passage");
  const std::vector<uint32_t> passages =
      TableNature().Numeros(0, [&libellePassage] { return NatureCourante().Libelle.Lire() == libellePassage; });
  if (passages.empty()) Echec("nature Passage");
  const uint32_t passage = passages.front();
  for (const char* libelle : {"2GT", "2NDE PRO", "CAP", "APPRENTISS."}) {
    if (!CreerOrientation(libelle, DonnerTypeOrientationParDefaut(libelle)) ||
        !AffecterRelationOrientationNiveau(TableOrientation().NumeroCourant(), troisieme, passage))
      Echec(std::string("orientation ") + libelle);
  }
  const struct {
    const char *Option1, *Option2, *Option3;
  } options[] = {{"LATIN", "", ""}, {"LV3 ITALIEN", "", ""}, {"SECTION EURO", "ANGLAIS", ""}};
  std::vector<uint32_t> numerosOptions;
  for (const auto& o : options) {
    if (!CreerOptionOrientation(o.Option1, o.Option2, o.Option3)) Echec(std::string("option ") + o.Option1);
    numerosOptions.push_back(TableOptionOrientation().NumeroCourant());
  }
  CreerSpecialitesOrientation(numerosOptions);
  CreerDemandesOrientation();
}

// Two receiving establishments and two first languages: the Orleans lycee teaches both languages
// and offers the general second and the vocational one.
void CreerEtablissementsAccueil() {
  if (DonnerTableDomaine(".ETC") == nullptr || TableEtablissementDAccueil().Xi() == nullptr) return;
  std::vector<uint32_t> langues;
  for (const char* libelle : {"ANGLAIS", "ALLEMAND"}) {
    if (!CreerLV1(libelle)) Echec(std::string("langue ") + libelle);
    langues.push_back(TableLV1().NumeroCourant());
  }
  if (!CreerEtablissementDAccueil("0450042", "LYCEE POTHIER", "45", "ORLEANS")) Echec("lyc\xE9" "e Pothier");
  const uint32_t pothier = TableEtablissementDAccueil().NumeroCourant();
  if (!CreerEtablissementDAccueil("0750001", "LYCEE CHARLEMAGNE", "75", "PARIS")) Echec("lyc\xE9" "e Charlemagne");
  for (uint32_t langue : langues)
    if (!CreerRelationEtablissementAccueilLV1(pothier, langue)) Echec("langue du lyc\xE9" "e");
  for (const char* libelle : {"2GT", "2NDE PRO"}) {
    const std::vector<uint32_t> o =
        TableOrientation().Numeros(0, [libelle] { return OrientationCourante().Libelle.Lire() == libelle; });
    if (o.empty() || !CreerRelationOrientationEtablissementAccueil(o.front(), pothier)) Echec(std::string("offre ") + libelle);
  }
}

// The nurse's acts, one symptom beside the default ones, and two visits to the infirmary in the
// second week of the year: one place each, with a symptom, an act and how it ended; the second
// student came with a classmate and the nurse left a comment.
void CreerPassagesInfirmerie() {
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
  const TDateTime lundi = SamediDepuis(DecoderDate(ParametresBase().DebutAnneeScolaire).Annee, 9, 1) + 2 + 7;
  for (const auto& p : passages) {
    const int32_t place = DonnerPlaceDeDate(lundi + p.Jour) + p.Place;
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

// The first students of 3A: a general brevet appreciation each, and the previous year's result
// in the first subject family, when the base holds those tables.
void CreerAppreciationsBrevetEtHistorique(const std::vector<uint32_t>& professeurs, const TTailleDemonstration& taille) {
  constexpr const char* kAppreciations[] = {"\xC9l\xE8ve s\xE9rieux et r\xE9gulier.", "Bon trimestre, continuez.",
                                            "Des efforts \xE0 poursuivre.", "Excellent travail.",
                                            "R\xE9sultats en progr\xE8s.", "Travail insuffisant."};
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  // The classes were made level by level, 6A, 6B, ... then 3A.
  const size_t kPremierDe3A = size_t(3) * taille.ClassesParNiveau * taille.ElevesParClasse;
  const uint32_t troisieme = DonnerReferenceNiveauDeNom(NOMS_NIVEAUX_STANDARD[4]);
  const uint32_t quatrieme = DonnerReferenceNiveauDeNom(NOMS_NIVEAUX_STANDARD[3]);
  const std::vector<uint32_t> familles = TableMetaMatiere().Numeros(2);
  const bool brevet = DonnerTableDomaine(".APA") != nullptr && TableAppreciationBrevet().Xi() != nullptr;
  const bool historique = DonnerTableDomaine(".HIS") != nullptr && TableHistorique().Xi() != nullptr;
  if (eleves.size() < kPremierDe3A + std::size(kAppreciations) || troisieme == 0 || quatrieme == 0) Echec("brevet");
  const int32_t anneePrecedente = DecoderDate(ParametresBase().DebutAnneeScolaire).Annee - 1;
  for (size_t i = 0; i < std::size(kAppreciations); ++i) {
    const uint32_t eleve = eleves[kPremierDe3A + i];
    if (brevet && !CreerAppreciationBrevet(eleve, 0, troisieme, kAppreciations[i], 0))
      Echec("appr\xE9" "ciation de brevet refus\xE9" "e");
    if (!historique || familles.empty()) continue;
    TArticleHistorique h{};  // the first result of its student: a record that is its own father
    h.Annee = anneePrecedente;
    h.NumeroEleve = eleve;
    h.NumeroMetaMatiere = familles.front();
    h.NumeroProfesseur = professeurs[i % professeurs.size()];
    h.NumeroNiveau = quatrieme;
    h.MoyenneEleve = static_cast<uint16_t>(900 + 150 * i);  // 9.00 to 16.50
    h.MoyenneClasse = 1150;
    if (!AjouterHistorique(h, false)) Echec("historique refus\xE9");
  }
}

// The brevet: the taught subjects in their standard families, the first 3rd-grade class and its
// students in the series "college, option LV2, option facultative Latin", an assignment of each
// of its services with a grade per student (when the 3rd grade has none), the B2I of its first
// three students acquired (when the base holds the exams and the students' brevet records).
void CreerFicheBrevet() {
  if (DonnerTableDomaine(".EXA") == nullptr || DonnerTableDomaine(".REM") == nullptr ||
      DonnerTableDomaine(".DEV") == nullptr || DonnerTableDomaine(".NOE") == nullptr)
    return;
  constexpr std::pair<const char*, const char*> kFamilles[] = {
      {"MATHEMATIQUES", "MATHEMATIQUES"}, {"FRANCAIS", "FRANCAIS"},     {"HISTOIRE-GEO", "HISTOIRE-GEOGRAPHIE"},
      {"ANGLAIS", "LV1"},                 {"ESPAGNOL", "LV2"},          {"SVT", "SVT"},
      {"PHYSIQUE", "PHYSIQUE-CHIMIE"},    {"TECHNOLOGIE", "TECHNOLOGIE"}, {"ARTS PLAST.", "ARTS PLASTIQUES"},
      {"EPS", "EPS"}};
  for (const auto& [matiere, famille] : kFamilles) {
    const uint32_t f = DonnerReferenceMetaMatiereDeCode(famille);
    if (f != 0 && RechercherMatiereParLibelleEtCode(matiere, matiere) && !ModifierMetaMatiereDeMatiere(f))
      Echec(std::string("famille de la mati\xE8re ") + matiere);
  }
  uint32_t examen = 0;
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
  if (examen == 0 || classe == 0) Echec("s\xE9rie de brevet");
  if (!TableClasse().SurReference(classe, [&] { return ModifierExamenClasse(examen); })) Echec("s\xE9rie de la classe");
  std::vector<uint32_t> eleves;
  ParcourirElevesDeClasseParOrdre(classe, 0, FIN_DES_TEMPS,
                                  [&] { return eleves.push_back(TableEleve().NumeroCourant()), false; });
  for (uint32_t eleve : eleves)
    if (!TableEleve().SurReference(
            eleve, [&] { return TableEleve().ModifierChamp(ChampEleve::SerieExamen, &examen, 0x020F); }))
      Echec("s\xE9rie d'un \xE9l\xE8ve");
  std::vector<uint32_t> services;
  ParcourirServicesDeClasse(classe, false, [&] { return services.push_back(TableService().NumeroCourant()), false; });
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
      const uint32_t rang = uint32_t(k * 37 + i * 11) % 27;
      if (!CreerNoteDEleve(ComposerNote(7 + rang / 2, rang % 2 * 50), eleves[k], devoir, false)) Echec("note de 3e");
    }
    RecalculerStatistiquesDevoir(devoir);
  }
  if (DonnerTableDomaine(".IBE") == nullptr) return;
  for (size_t k = 0; k < eleves.size() && k < 3; ++k)
    if (!OperationBrevetEleve(eleves[k], 0x0252, 1)) Echec("B2I");
}

// The competences of the B2I college and A2 pillars (each made when the base lacks it: two
// domains of three items), attached to 3A and its students; there, the first students' items
// validated by two teachers and their A2 items evaluated over the trimesters.
void CreerCompetences(const std::vector<uint32_t>& professeurs) {
  using P = TParametragePilierDeCompetence;
  if (DonnerTableDomaine(".REC") == nullptr || DonnerTableDomaine(".REI") == nullptr) return;
  constexpr const char* kItems[][2][3] = {
      {{"S'approprier un environnement informatique", "Utiliser les logiciels usuels", "Organiser ses fichiers"},
       {"Cr\xE9" "er et traiter des documents", "Chercher et s'informer", "Communiquer et \xE9" "changer"}},
      {{"Comprendre un message oral simple", "Suivre des instructions courtes", "Comprendre un texte court"},
       {"Se pr\xE9senter simplement", "Lire \xE0 voix haute", "\xC9" "crire un message simple"}}};
  const std::string noms[] = {P::NomPilierB2ICollege(), P::NomPilierLVEA2()};
  const char* libelles[] = {"B2I coll\xE8ge", "Langue vivante niveau A2"};
  const char* domaines[][2] = {{"Domaine 1 : environnement num\xE9rique", "Domaine 2 : produire et communiquer"},
                               {"Comprendre", "S'exprimer"}};
  std::vector<uint32_t> items[2];
  for (size_t p = 0; p < 2; ++p) {
    uint32_t pilier = TPilierDeCompetence::RechercherParNom(noms[p]);
    if (pilier == 0) {
      if (!CreerPilierDeCompetence(libelles[p], noms[p])) Echec("pilier de comp\xE9tences");
      pilier = TablePilierDeCompetence().NumeroCourant();
    }
    if (!TElementPilierDeCompetence::DonnerElementsPilier(pilier).empty()) {
      items[p] = TCompetence::DonnerCompetencesPilier(pilier);
      continue;
    }
    for (int32_t e = 0; e < 2; ++e) {
      TArticleElementPilierDeCompetence element{};
      element.Parent = pilier;
      element.Ordre = e + 1;
      element.Libelle = CreerChaineTexteLong(domaines[p][e]);
      if (!CreerElementPilierDeCompetenceSurModele(element)) Echec("domaine de comp\xE9tences");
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
  uint32_t classe = 0;
  ParcourirClassesVisiblesNonHistoriques([&] {
    if (ClasseCourante().Nom.Lire() == NomClasseDemonstration(3, 0)) classe = TableClasse().NumeroCourant();
    return classe != 0;
  });
  const std::vector<uint32_t> eleves = ListerElevesDontDerniereClasseEst(classe);
  if (classe == 0 || eleves.size() < 4) Echec("comp\xE9tences de la classe " + NomClasseDemonstration(3, 0));
  const uint32_t piliers[] = {P::DonnerPilierB2ICollege(), P::DonnerPilierLVEA2()};
  for (uint32_t pilier : piliers)
    if (!TRelationClassePilierDeCompetence::Existe(classe, pilier)) CreerRelationClassePilierDeCompetence(classe, pilier);
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  for (size_t i = 0; i < 4; ++i) {
    const uint32_t eleve = eleves[i];
    for (uint32_t pilier : piliers)
      if (!TRelationElevePilierDeCompetence::Existe(eleve, pilier)) CreerRelationElevePilierDeCompetence(eleve, pilier, 0);
    // B2I: the first items validated, by one of two teachers.
    const std::vector<uint32_t> valides(items[0].begin(), items[0].begin() + std::ptrdiff_t(2 + i));
    ValiderCompetencesEleve(eleve, valides, professeurs[i % 2 % professeurs.size()], TEC_Acquis, debut + 30 + 7 * i);
    // A2: an item acquired in the first trimester, another not acquired, one absent in the second.
    EvaluerCompetencesEleve(eleve, {items[1][i % items[1].size()]}, 1, TEC_Acquis);
    EvaluerCompetencesEleve(eleve, {items[1][(i + 1) % items[1].size()]}, 1, TEC_NonAcquis);
    EvaluerCompetencesEleve(eleve, {items[1][(i + 2) % items[1].size()]}, 2, TEC_Absent);
  }
}

// The first Monday on or after the day.
TDateTime LundiDepuis(TDateTime date) {
  const TDateTime jour = std::floor(date);
  return jour + (8 - JourDeSemaineIso(jour)) % 7;
}

// The web agenda's parents' evening of the 6th grade, a month after the start of the year, given
// to its classes and their principal teachers; the canteen's first full week of meals, Monday to
// Friday, each a starter, a main course and a dessert.
void CreerAgendaEtMenus() {
  if (DonnerTableDomaine(".IEV") == nullptr || TableEvenement().Xi() == nullptr) return;
  const TDateTime rentree = ParametresBase().DebutAnneeScolaire;
  TArticleEvenement e{};
  e.TexteCourt.Ecrire("R\xE9union 6EME");
  e.TexteLong.Ecrire("R\xE9union parents-professeurs des classes de 6EME, au r\xE9" "fectoire.");
  // The first Thursday a month after the start, 18:00 to 20:00.
  e.DateHeure1 = LundiDepuis(rentree + 30) + 3 + 18.0 / 24;
  e.DateHeure2 = e.DateHeure1 + 2.0 / 24;
  if (!CreerEvenement(e)) Echec("\xE9v\xE9nement de l'agenda refus\xE9");
  const uint32_t reunion = TableEvenement().NumeroCourant();
  TableClasse().Parcourir([reunion] {
    const TArticleClasse& c = ClasseCourante();
    if (c.Nom.Lire().rfind('6', 0) != 0) return false;
    if (!CreerLienEvenementClasse(reunion, TableClasse().NumeroCourant()) ||
        (c.Professeur1 != 0 && !CreerLienEvenementProfesseur(reunion, c.Professeur1)))
      Echec("destinataires de l'agenda refus\xE9s");
    return false;
  });

  const char* const menus[][3] = {{"Carottes r\xE2p\xE9" "es", "Poulet r\xF4ti, haricots verts", "Yaourt"},
                                  {"Salade verte", "Lasagnes", "Pomme"},
                                  {"Potage de l\xE9gumes", "Poisson pan\xE9, riz", "Compote"},
                                  {"Taboul\xE9", "Omelette, pommes de terre", "Fromage blanc"},
                                  {"Betteraves", "Saut\xE9 de porc, p\xE2tes", "Banane"}};
  const TDateTime lundi = LundiDepuis(rentree + 1);
  for (size_t jour = 0; jour < std::size(menus); ++jour) {
    TArticleRepas r{};
    r.Date = lundi + double(jour);
    r.Texte.Ecrire(std::string(menus[jour][0]) + " / " + menus[jour][1] + " / " + menus[jour][2]);
    if (!CreerRepas(r)) Echec("repas refus\xE9");
    const uint32_t repas = TableRepas().NumeroCourant();
    for (const char* nom : menus[jour]) {
      TArticleAliment a{};
      a.Nom.Ecrire(nom);
      if (!CreerAliment(a) || !CreerLienRepasAliment(repas, TableAliment().NumeroCourant()))
        Echec(std::string("plat ") + nom + " refus\xE9");
    }
  }
}

// The web space's news: a "Voyages scolaires" category; the museum outing of the 6th grade,
// published to its classes; a survey of the 3rd grade on the end-of-year trip, a choice in a
// list of three destinations, published to its classes.
void CreerActualites() {
  if (DonnerTableDomaine(".IID") == nullptr || TableInfosDiverses().Xi() == nullptr) return;
  const TDateTime rentree = ParametresBase().DebutAnneeScolaire;
  if (!CreerCategorieActualite("Voyages scolaires", 1, 1, false)) Echec("cat\xE9gorie d'actualit\xE9 refus\xE9" "e");
  const uint32_t voyages = TableCategorieActualite().NumeroCourant();
  if (!CreerInternetEnumere("Destinations", 0)) Echec("liste de r\xE9ponses refus\xE9" "e");
  const uint32_t destinations = TableInternetEnumere().NumeroCourant();
  int32_t rang = 0;
  for (const char* d : {"Londres", "Berlin", "Madrid"})
    if (!CreerInternetListeReponse(destinations, ++rang, d)) Echec(std::string("r\xE9ponse ") + d + " refus\xE9" "e");

  struct TItem {
    const char* Titre;
    const char* Niveau;  // the first character of its classes' names
    uint8_t Genre;
    uint32_t Enumere;
  };
  const TItem items[] = {{"Sortie au mus\xE9" "e des Beaux-Arts", "6", GRI_Aucune, 0},
                         {"Voyage de fin d'ann\xE9" "e : votre destination", "3", GRI_Choix, destinations}};
  for (const TItem& item : items) {
    TArticleInfosDiverses a{};
    a.Categorie = voyages;
    a.Enumere = item.Enumere;
    a.Titre.Ecrire(item.Titre);
    a.Texte2.Ecrire("La direction");
    a.GenreReponse = item.Genre;
    a.Date = rentree + 20;
    a.DebutPublication = rentree + 20;
    a.FinPublication = rentree + 50;
    a.Indicateur = 1;
    if (!CreerInfosDiverses(a)) Echec(std::string("actualit\xE9 ") + item.Titre + " refus\xE9" "e");
    const uint32_t numero = TableInfosDiverses().NumeroCourant();
    TableClasse().Parcourir([numero, &item] {
      if (ClasseCourante().Nom.Lire().rfind(item.Niveau, 0) == 0 &&
          !CreerRelationClasseInfosDiverses(TableClasse().NumeroCourant(), numero))
        Echec("publication d'actualit\xE9 refus\xE9" "e");
      return false;
    });
  }
}

// The timetable's named sequences: four of the morning and four of the afternoon, shown and
// printed.
void CreerSequencesGrille() {
  if (DonnerTableDomaine(".SQG") == nullptr || TableSequenceGrille().Xi() == nullptr) return;
  for (const char* code : {"M1", "M2", "M3", "M4", "S1", "S2", "S3", "S4"})
    if (!CreerSequenceGrille(code, 1, 1)) Echec("s\xE9quence refus\xE9" "e");
}

// The web spaces' use over the first week of the year: visits of three tabs in the teachers'
// and students' spaces on its weekdays, and the days two teachers and three students connected.
void CreerStatistiquesInternet(const std::vector<uint32_t>& professeurs) {
  if (DonnerTableDomaine(".STP") == nullptr || DonnerTableDomaine(".STU") == nullptr ||
      TableStatsPageInternet().Xi() == nullptr || TableStatsUtilisateurInternet().Xi() == nullptr)
    return;
  const TDateTime lundi = SamediDepuis(DecoderDate(ParametresBase().DebutAnneeScolaire).Annee, 9, 1) + 2;
  for (int32_t jour = 0; jour < 5; ++jour)
    for (uint8_t onglet = 0; onglet < 3; ++onglet)
      for (uint8_t espace : {EI_Professeurs, EI_Eleves})
        for (int32_t visite = 0; visite <= (jour + onglet) % 3; ++visite) EnregistrerVisiteOnglet(onglet, espace, lundi + jour);
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  if (eleves.size() < 3) Echec("connexions");
  for (int32_t jour = 0; jour < 5; ++jour) {
    for (size_t p = 0; p < 2; ++p) EnregistrerConnexionUtilisateurInternet(EI_Professeurs, professeurs[p], 0, lundi + jour);
    for (size_t e = 0; e < 3; ++e)
      if ((jour + e) % 2 == 0) EnregistrerConnexionUtilisateurInternet(EI_Eleves, eleves[e], 0, lundi + jour);
  }
}

// The internship data (the three default types come with the base): an observation type, the
// observation session of 3A in the spring, and two companies of one professional domain, each
// with its responsible person as internship master (a login from the names, a drawn password);
// the first 3A student's internship at the first company with its master, and its follow-up:
// the agreement sent to the company.
void CreerStages() {
  if (DonnerTableDomaine(".ETR") == nullptr || TableEntreprise().Xi() == nullptr) return;
  if (!CreerTypeDeStage("Stage d'observation", 0)) Echec("type de stage refus\xE9");
  const uint32_t type = TableTypeDeStage().NumeroCourant();
  const double debut = ParametresBase().DebutAnneeScolaire;
  if (!CreerSessionDeStage("Stage d'observation de 3e", 0) || !ModifierTypeDeStageSessionDeStage(type, 0) ||
      !ModifierDateDebutSessionDeStage(debut + 150, 0) || !ModifierDateFinSessionDeStage(debut + 154, 0))
    Echec("session de stage refus\xE9" "e");
  const uint32_t session = TableSessionDeStage().NumeroCourant();
  if (!PositionnerClasseSurNom("3A") ||
      !CreerRelationSessionDeStageClasse(session, TableClasse().NumeroCourant(), 0))
    Echec("classe de la session de stage");
  if (!CreerDomaineProfessionnel("Commerce et artisanat", 0)) Echec("domaine professionnel refus\xE9");
  // The subjects the internship window offers.
  uint32_t sujetVente = 0;
  if (DonnerTableDomaine(".SJS") != nullptr && TableSujetDeStage().Xi() != nullptr)
    for (const char* sujet : {"Accueil et vente", "Fabrication en atelier"}) {
      if (!CreerSujetDeStage(sujet, 0)) Echec(std::string("sujet de stage ") + sujet + " refus\xE9");
      if (sujetVente == 0) sujetVente = TableSujetDeStage().NumeroCourant();
    }
  const uint32_t domaine = TableDomaineProfessionnel().NumeroCourant();
  struct TEntrepriseDemo {
    const char* RaisonSociale;
    const char* Adresse;
    const char* CodePostal;
    const char* Ville;
    const char* Responsable;
    const char* PrenomResponsable;
  };
  constexpr TEntrepriseDemo kEntreprises[] = {
      {"Boulangerie Moreau", "12 rue de la Gare", "44000", "Nantes", "MOREAU", "Claire"},
      {"Garage des Lilas", "5 avenue des Lilas", "44300", "Nantes", "PERRIN", "Marc"}};
  uint32_t premiereEntreprise = 0, premierMaitre = 0;
  for (const TEntrepriseDemo& e : kEntreprises) {
    TArticleEntreprise modele{};
    modele.RaisonSociale.Ecrire(e.RaisonSociale);
    modele.Adresse1.Ecrire(e.Adresse);
    modele.CodePostal.Ecrire(e.CodePostal);
    modele.Ville.Ecrire(e.Ville);
    modele.NomResponsable.Ecrire(e.Responsable);
    modele.NumeroDomaineProfessionnel = domaine;
    if (!CreerEntrepriseSurModele(modele, 0)) Echec(std::string("entreprise ") + e.RaisonSociale + " refus\xE9" "e");
    if (premiereEntreprise == 0) premiereEntreprise = TableEntreprise().NumeroCourant();
    if (DonnerTableDomaine(".MDS") != nullptr && TableMaitreDeStage().Xi() != nullptr) {
      if (!CreerMaitreDeStage(TableEntreprise().NumeroCourant(), e.Responsable, e.PrenomResponsable, 0))
        Echec(std::string("ma\xEEtre de stage ") + e.Responsable + " refus\xE9");
      if (premierMaitre == 0) premierMaitre = TableMaitreDeStage().NumeroCourant();
    }
  }
  if (DonnerTableDomaine(".STA") == nullptr || TableStage().Xi() == nullptr || !PositionnerClasseSurNom("3A")) return;
  const std::vector<uint32_t> eleves = PremiersElevesDeClasse(TableClasse().NumeroCourant(), 1);
  if (eleves.empty()) return;
  TArticleStage stage{};
  stage.NumeroEleve = eleves.front();
  stage.NumeroSessionDeStage = session;
  stage.NumeroEntreprise = premiereEntreprise;
  stage.NumeroSujetDeStage = sujetVente;
  stage.DateDebut = debut + 150;
  stage.DateFin = debut + 154;
  stage.Etat = ES_Avenir;
  stage.SignatureConvention = 1;
  if (!CreerStageSurModele(stage, 0)) Echec("stage refus\xE9");
  const uint32_t numeroStage = TableStage().NumeroCourant();
  if (premierMaitre != 0 && DonnerTableDomaine(".RSM") != nullptr && TableRelationStageMaitreDeStage().Xi() != nullptr &&
      !CreerRelationStageMaitreDeStage(numeroStage, premierMaitre, 0))
    Echec("ma\xEEtre du stage refus\xE9");
  if (DonnerTableDomaine(".SVS") == nullptr || TableSuiviStage().Xi() == nullptr) return;
  if (!CreerSuiviStage(eleves.front(), numeroStage, DonnerObjetDossierCourrierEnvoye(), debut + 120, 0))
    Echec("suivi de stage refus\xE9");
  const uint32_t suivi = TableSuiviStage().NumeroCourant();
  if (!TableSuiviStage().SurReference(suivi, [] {
        return ModifierCommentaireSuiviStage(SuiviStageCourant().NumeroCommentaire,
                                             "Convention de stage envoy\xE9" "e \xE0 l'entreprise", 0);
      }))
    Echec("commentaire du suivi de stage refus\xE9");
}

// Beside the default letter types, the invitation of the families to the parents' evening.
void CreerLettresTypes() {
  if (DonnerTableDomaine(".LTY") == nullptr || TableLettreType().Xi() == nullptr) return;
  TArticleLettreType lettre{};
  lettre.Libelle.Ecrire("R\xE9union parents");
  lettre.Categorie = 12;  // to the guardians
  if (!CreerLettreType(lettre)) Echec("lettre type refus\xE9" "e");
}

// Beside the two default SMS types of the guardians, one for the teachers: the staff meeting.
void CreerSMSTypes() {
  if (DonnerTableDomaine(".STY") == nullptr || TableSMSType().Xi() == nullptr) return;
  if (!CreerSMSType("Conseil p\xE9" "dagogique", CST_Professeurs, 1,
                    "\xABNom du professeur\xBB, le conseil p\xE9" "dagogique est avanc\xE9 au \xAB" "Date\xBB \xE0 17h."))
    Echec("SMS type refus\xE9");
}

// The SMS that told the family of the first absent student of the absence, composed from the
// guardians' default absence type and handed to the gateway (state -1). The number is one of
// the range kept for fiction.
void CreerSMSEnvoyes() {
  if (DonnerTableDomaine(".SMS") == nullptr || TableSMS().Xi() == nullptr || TableSMSType().Xi() == nullptr) return;
  uint32_t eleve = 0;
  ParcourirAbsences([&eleve] { return eleve = AbsenceCourante().Eleve, eleve != 0; });
  if (eleve == 0 || !RechercherSMSTypeParLibelle("Absence", CST_Responsables)) Echec("SMS envoy\xE9");
  const uint32_t type = TableSMSType().NumeroCourant();
  const std::string texte = ComposerTexteSMS(SMSTypeCourant().Texte.Lire(), GDS_ResponsableEleve, eleve);
  const TDateTime maintenant = MaintenantCalendrier();
  if (!CreerSMS(GenererIdentifiantSMS(1, maintenant), GDS_ResponsableEleve, eleve, "+33639980012",
                "Famille " + DonnerNomPrenomEleveDeReference(eleve), texte, type, maintenant))
    Echec("SMS envoy\xE9 refus\xE9");
}

// A small timetable of the first 6th-grade class: its mathematics and French courses, each twice
// a week over the weeks of the school year, taught by the teacher of the class's service of the
// subject. The first mathematics course of the current week (of the second week of the year when
// today is outside it; of the next week of classes when that is a holiday) holds a content with a
// description and two homework: one due at the next mathematics course, one a week after. The
// homework book then shows them.
void CreerEmploiDuTempsEtCahier() {
  for (const char* table : {".COU", ".RCP", ".CDC", ".TAF"})
    if (DonnerTableDomaine(table) == nullptr) return;
  if (TableCours().Xi() == nullptr || TableContenuDeCours().Xi() == nullptr || TableTravailAFaire().Xi() == nullptr)
    return;
  const TParametresBase& p = ParametresBase();
  const int32_t parHeure = std::max(p.GrilleHoraire.PlacesParHeure, 1), parJour = p.GrilleHoraire.PlacesParJour;
  uint32_t classe = 0;
  ParcourirClasses([&classe] {
    if (ClasseCourante().Nom.Lire() == NomClasseDemonstration(6, 0)) classe = TableClasse().NumeroCourant();
    return classe != 0;
  });
  if (classe == 0 || parJour < 4 * parHeure || p.GrilleHoraire.NombreJoursOuvres < 5) Echec("emploi du temps");
  // The weeks of the school year, and the week the content is for.
  int32_t premiere = 0, derniere = 0, courante = 0;
  bool ouvre = false;
  DecomposerPlaceAnnuelle(DonnerPlaceDeDate(p.DebutAnneeScolaire), premiere, ouvre);
  DecomposerPlaceAnnuelle(DonnerPlaceDeDate(p.FinAnneeScolaire), derniere, ouvre);
  DecomposerPlaceAnnuelle(DonnerPlaceDeDate(MaintenantCalendrier()), courante, ouvre);
  premiere = std::max(premiere, 1);
  derniere = std::min(derniere, 52);
  if (derniere <= premiere) Echec("semaines de l'emploi du temps");
  if (courante < premiere || courante > derniere) courante = premiere + 1;
  TypeDomaineHebdomadaire annee;
  for (int32_t s = premiere; s <= derniere; ++s) annee.Ajouter(s);
  // Subject, worked day (0 the first), first hour of the day's grid, length in hours, room.
  const struct {
    const char* Matiere;
    int32_t Jour, Heure, Duree;
    const char* Salle;
  } cours[] = {{"MATHEMATIQUES", 0, 0, 1, "S12"}, {"FRANCAIS", 1, 1, 1, "S08"},
               {"MATHEMATIQUES", 3, 2, 1, "S12"}, {"FRANCAIS", 4, 0, 2, "S08"}};
  std::vector<std::pair<uint32_t, uint32_t>> maths;  // course, weekly place
  for (const auto& c : cours) {
    uint32_t matiere = 0, professeur = 0;
    ParcourirServicesDeClasse(classe, false, [&] {
      const TArticleService& service = ServiceCourant();
      if (service.Matiere == 0 || !TableMatiere().Existe(service.Matiere)) return false;
      if (CopieArticle<TArticleMatiere>(TableMatiere(), service.Matiere).Libelle.Lire() != c.Matiere) return false;
      matiere = service.Matiere;
      professeur = service.Professeur;
      return true;
    });
    if (matiere == 0 || professeur == 0) Echec(std::string("service de ") + c.Matiere);
    TArticleCours a{};
    a.Classe = classe;
    a.Matiere = matiere;
    a.Place = uint32_t(c.Jour * parJour + c.Heure * parHeure);
    a.Duree = uint32_t(c.Duree * parHeure);
    a.Alternance = 2;
    a.Domaine = annee;
    a.Salle.Ecrire(c.Salle);
    if (!CreerCours(a) || !AjouterProfesseursACours({professeur}))
      Echec(std::string("cours de ") + c.Matiere + " refus\xE9");
    if (std::string_view(c.Matiere) == "MATHEMATIQUES") maths.emplace_back(TableCours().NumeroCourant(), a.Place);
  }
  // A week of holidays has no lesson to fill in: the content goes to the next week of classes.
  const auto jourDuCours = [](uint32_t place, int32_t s) {
    return DonnerDateDePlace(DonnerPlaceAnnuelle(int32_t(place), s));
  };
  while (courante < derniere && EstJourFerie(jourDuCours(maths.at(0).second, courante))) ++courante;
  TypeDomaineHebdomadaire semaine;
  semaine.Ajouter(courante);
  const uint32_t cours0 = maths.at(0).first;
  if (!CreerContenuDeCours("Les nombres d\xE9" "cimaux", cours0, semaine)) Echec("contenu de cours refus\xE9");
  const uint32_t texte = AffecterTexteLong(
      0, "Rep\xE9rer et placer un nombre d\xE9" "cimal sur une demi-droite gradu\xE9" "e ; comparer et ranger des "
         "nombres d\xE9" "cimaux.");
  if (texte == 0 || !ModifierTexteContenuDeCoursCourant(texte)) Echec("description du contenu refus\xE9" "e");
  const uint32_t contenu = TableContenuDeCours().NumeroCourant();
  const TDateTime prochain = jourDuCours(maths.at(1).second, courante);
  const TDateTime suivant = jourDuCours(maths.at(0).second, courante + 1);
  if (!CreerTravailAFaire("Exercices 3 et 4 page 42", 1, contenu, prochain) ||
      !CreerTravailAFaire("Apprendre la le\xE7on sur les nombres d\xE9" "cimaux", 1, contenu, suivant))
    Echec("travail \xE0 faire refus\xE9");
}

}  // namespace

TTailleDemonstration TailleDemonstration(uint32_t eleves) {
  TTailleDemonstration t;
  eleves = std::clamp<uint32_t>(eleves, ELEVES_DEMONSTRATION_MIN, ELEVES_DEMONSTRATION_MAX);
  t.ClassesParNiveau = (eleves + 99) / 100;
  t.ElevesParClasse = (eleves + 4 * t.ClassesParNiveau - 1) / (4 * t.ClassesParNiveau);
  t.Professeurs = std::max<uint32_t>(14, 4 * t.ClassesParNiveau * 3 / 2);
  t.Matieres = 10;
  t.DevoirsParService = 40;
  t.DevoirsToutesClasses = true;
  return t;
}

TContenuBase RemplirBaseDemonstration(const TTailleDemonstration& taille) {
  if (taille.ClassesParNiveau < 1 || taille.ElevesParClasse < 1 || taille.Matieres < 2)
    Echec("taille de l'\xE9tablissement");
  RemplirNomEtablissement();
  const std::vector<uint32_t> professeurs = CreerProfesseurs(taille.Professeurs);
  TSuite suite;
  size_t principal = 0;
  for (int32_t niveau : kNiveauxCollege)
    for (uint32_t rang = 0; rang < taille.ClassesParNiveau; ++rang)
      CreerClasseEtEleves(NomClasseDemonstration(niveau, rang), niveau, professeurs[principal++ % professeurs.size()],
                          taille.ElevesParClasse, suite);
  CreerJoursFeries();
  CreerDossiersMedicaux();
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
  CreerPunitions(professeurs);
  CreerDossiers();
  CreerSanctions();
  CreerElementsDossiers();
  CreerCourriersEtCommunications();
  CreerMaquettesReleve();
  CreerDocumentsJoints(professeurs);
  CreerModelesTravailAFaire(professeurs);
  CreerLieuxEtOrientations();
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
  return CompterContenuBase();
}

TContenuBase CompterContenuBase() {
  TContenuBase c;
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
  if (DonnerTableDomaine(".DEV") != nullptr) c.Devoirs = TableDevoir().Nombre();
  if (DonnerTableDomaine(".APA") != nullptr) c.AppreciationsBrevet = TableAppreciationBrevet().Nombre();
  if (DonnerTableDomaine(".HIS") != nullptr) c.Historiques = TableHistorique().Nombre();
  if (DonnerTableDomaine(".NOE") != nullptr) c.Notes = TableNoteDEleve().Nombre();
  return c;
}

std::string DecrireContenuBase(const TContenuBase& c) {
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
