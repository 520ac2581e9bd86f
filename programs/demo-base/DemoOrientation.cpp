/*
 * Makes the towns, the orientations after 3EME, the receiving establishments and the internships,
 * working through each table's current record: a creation leaves its record current, and the
 * number or a copy is read straight after. CreerLieuxEtOrientations comes before
 * CreerEtablissementsAccueil, which finds 2GT and 2NDE PRO by label and throws without them.
 * Within it, the options' numbers pass to the specialities, and the students' requests come last
 * because they name the orientations. CreerStages uses none of those records; it needs the class
 * 3A and the start of the school year.
 */
#include "programs/demo-base/DemoOrientation.h"

#include <algorithm>
#include <cstdint>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorLV1.h"
#include "domain/orientation/KorLieu.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSecteurDActivite.h"
#include "domain/orientation/KorSpecialite.h"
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
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/schoollife/KorCourrierEnvoye.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/DateHeure.h"
#include "programs/demo-base/DemoOutils.h"

namespace korvale::demo {

namespace {

// The first two students of 3A ask for their orientation: the first wants 2GT (answered
// favourably, hence the council's opinion) then 2NDE PRO, the second CAP.
void CreerDemandesOrientation() {
  if (DonnerTableDomaine(".ORE") == nullptr || TableOrientationEleve().Xi() == nullptr) return;
  if (!PositionnerClasseSurNom("3A")) Echec("classe 3A");
  // Fewer than two students is a failure, because the rows below use ranks 0 and 1. The same list
  // later tells which students to pass over.
  const std::vector<uint32_t> eleves = PremiersElevesDeClasse(TableClasse().NumeroCourant(), 2);
  if (eleves.size() < 2) Echec("\xE9l\xE8ves de 3A");
  const auto orientation = [](const char* libelle) {
    const std::vector<uint32_t> n =
        TableOrientation().Numeros(0, [libelle] { return OrientationCourante().Libelle.Lire() == libelle; });
    if (n.empty()) Echec(std::string("orientation ") + libelle);
    return n.front();
  };
  // Eleve is a rank in the list above, not a record number. The council's opinion is a row of its
  // own kind with rank 1, beside the two wishes of the same student; only the first wish carries a
  // non-zero Avis.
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
  // Works in two steps: the creation takes the student, kind and rank and leaves the record
  // current, then a copy gets the orientation and the answer and is written back. Nothing may move
  // the current student orientation in between; the label lookup walks another table.
  const auto demander = [&](uint32_t eleve, uint8_t genre, int32_t rang, const char* libelle, uint8_t avis) {
    if (!CreerOrientationEleve(eleve, genre, rang, OOE_Korvale)) Echec("demande d'orientation");
    TArticleOrientationEleve a = OrientationEleveCourante();
    a.Orientation = orientation(libelle);
    a.Avis = avis;
    if (!ModifierOrientationEleveCourante(a)) Echec("demande d'orientation");
  };
  for (const auto& l : lignes) demander(eleves[l.Eleve], l.Genre, l.Rang, l.Orientation, l.Avis);
  // Every other 3EME student: the family's first wish, and a second one for one in two.
  constexpr const char* kVoeux[] = {"2GT", "2GT", "2NDE PRO", "2GT", "CAP", "2NDE PRO", "APPRENTISS."};
  size_t rang = 0;
  ParcourirClasses([&] {
    if (!EstClasseDeTroisieme(TableClasse().NumeroCourant())) return false;
    // SIZE_MAX is a count never reached, so the whole class is returned.
    for (uint32_t eleve : PremiersElevesDeClasse(TableClasse().NumeroCourant(), SIZE_MAX)) {
      // The two students of the rows above already have a first wish, and another would duplicate
      // it. They do not advance the rank.
      if (std::find(eleves.begin(), eleves.end(), eleve) != eleves.end()) continue;
      // The rank runs on from class to class. Rank 0 gives 2GT then 2NDE PRO, rank 1 2GT alone,
      // rank 2 2NDE PRO then 2GT, rank 4 CAP then 2GT. With seven labels and a second wish one
      // time in two, the pattern repeats after fourteen students.
      const char* premier = kVoeux[rang % std::size(kVoeux)];
      demander(eleve, GOE_DemandeFamillePhase1, 1, premier, 0);
      // The increment sits in the test, so it happens once per student whether or not a second
      // wish follows. The second label differs from the first: 2NDE PRO after 2GT, 2GT after
      // anything else.
      if (rang++ % 2 == 0) demander(eleve, GOE_DemandeFamillePhase1, 2, std::string_view(premier) == "2GT" ? "2NDE PRO" : "2GT", 0);
    }
    return false;
  });
}

// Two specialities of 2NDE PRO with their activity sector (the default sectors' order: agricultural,
// general, hotel, industrial, tertiary): both offer the European section, the first Italian too.
void CreerSpecialitesOrientation(const std::vector<uint32_t>& options) {
  // Three options are required since indexes 1 and 2 are read below. They follow the creation
  // order of the caller: LATIN, LV3 ITALIEN, SECTION EURO.
  if (DonnerTableDomaine(".SPE") == nullptr || TableSpecialite().Xi() == nullptr || options.size() < 3) return;
  const std::vector<uint32_t> pro =
      TableOrientation().Numeros(0, [] { return OrientationCourante().Libelle.Lire() == "2NDE PRO"; });
  const std::vector<uint32_t> secteurs = TableSecteurDActivite().Numeros(0);
  // Index 4 is read below, hence at least five sectors. They are chosen by position and not by
  // label, so another order would give a speciality the wrong sector without any failure.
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
    // The sector is not an argument of the creation, so it is set on a copy of the current
    // speciality and written back.
    TArticleSpecialite a = SpecialiteCourante();
    a.Secteur = sp.Secteur;
    if (!ModifierSpecialiteCourante(a)) Echec(std::string("secteur de ") + sp.Libelle);
    for (const uint32_t o : sp.Options)
      if (!CreerRelationSpecialiteOption(o, numero)) Echec(std::string("options de ") + sp.Libelle);
  }
}

}  // namespace

// Creates in order of need: departements before the towns that look them up by code, towns before
// the birthplaces, the 3EME level and the nature before the orientations linked to them. A base
// lacking either .LIE or .RON gets neither places nor orientations.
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
    // The postal code is not part of the creation; it goes on a copy of the town just created,
    // which must still be current.
    TArticleLieu a = LieuCourant();
    a.CodePostal.Ecrire(l.CodePostal);
    if (!ModifierLieuCourant(a)) Echec(std::string("lieu ") + l.Nom);
    numeros.push_back(TableLieu().NumeroCourant());
  }
  // Every student is French; the first twelve are born in one of them (students are made class
  // by class).
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  for (size_t rang = 0; rang < eleves.size(); ++rang) {
    // The towns are dealt in turn: ranks 0, 3, 6 and 9 get ORLEANS, 1, 4, 7 and 10 VILLEBOURG, 2,
    // 5, 8 and 11 PARIS.
    const uint32_t lieu = numeros[rang % numeros.size()];
    if (!TableEleve().SurReference(eleves[rang], [rang, lieu, france] {
          // From rank 12 on, the left side of the || is true and the birthplace is not written,
          // though a town was computed. A refused write makes the callback false and ends in the
          // failure below.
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
    // The link is tried only once the orientation exists, since || stops at the first refusal, and
    // it uses the number of the one just created.
    if (!CreerOrientation(libelle, DonnerTypeOrientationParDefaut(libelle)) ||
        !AffecterRelationOrientationNiveau(TableOrientation().NumeroCourant(), troisieme, passage))
      Echec(std::string("orientation ") + libelle);
  }
  // CreerSpecialitesOrientation takes these by index: a row inserted before the last one would
  // shift the specialities' options.
  const struct {
    const char *Option1, *Option2, *Option3;
  } options[] = {{"LATIN", "", ""}, {"LV3 ITALIEN", "", ""}, {"SECTION EURO", "ANGLAIS", ""}};
  std::vector<uint32_t> numerosOptions;
  for (const auto& o : options) {
    if (!CreerOptionOrientation(o.Option1, o.Option2, o.Option3)) Echec(std::string("option ") + o.Option1);
    numerosOptions.push_back(TableOptionOrientation().NumeroCourant());
  }
  // Both calls find by label the orientations created in the loop above: the specialities need
  // 2NDE PRO, the requests all four.
  CreerSpecialitesOrientation(numerosOptions);
  CreerDemandesOrientation();
}

void CreerEtablissementsAccueil() {
  if (DonnerTableDomaine(".ETC") == nullptr || TableEtablissementDAccueil().Xi() == nullptr) return;
  std::vector<uint32_t> langues;
  for (const char* libelle : {"ANGLAIS", "ALLEMAND"}) {
    if (!CreerLV1(libelle)) Echec(std::string("langue ") + libelle);
    langues.push_back(TableLV1().NumeroCourant());
  }
  if (!CreerEtablissementDAccueil("0450042", "LYCEE POTHIER", "45", "ORLEANS")) Echec("lyc\xE9" "e Pothier");
  // Read before the second establishment becomes the current one. The languages and orientations
  // below are linked to this number only; LYCEE CHARLEMAGNE gets none.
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

// Builds the records before those that refer to them by number: type, session and class, domain,
// subjects, companies and masters, then the internship, its master and its follow-up. The tables
// of subjects, masters, internships and follow-ups are tested one by one, so a base without one of
// them still keeps what was made before.
void CreerStages() {
  if (DonnerTableDomaine(".ETR") == nullptr || TableEntreprise().Xi() == nullptr) return;
  if (!CreerTypeDeStage("Stage d'observation", 0)) Echec("type de stage refus\xE9");
  const uint32_t type = TableTypeDeStage().NumeroCourant();
  const double debut = ParametresBase().DebutAnneeScolaire;
  // The three modifications name no session: they apply to the current one, just created, so the
  // chain must keep this order. Dates are days added to the start of the year; 150 to 154 makes
  // five days, both ends counted.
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
    // 0 marks "not taken yet". The first company and the first master are made in the same turn,
    // so the master kept belongs to the company kept.
    if (premiereEntreprise == 0) premiereEntreprise = TableEntreprise().NumeroCourant();
    if (DonnerTableDomaine(".MDS") != nullptr && TableMaitreDeStage().Xi() != nullptr) {
      // The responsible person is entered twice, as a name on the company and as a master linked
      // to it; the first name goes only to the master.
      if (!CreerMaitreDeStage(TableEntreprise().NumeroCourant(), e.Responsable, e.PrenomResponsable, 0))
        Echec(std::string("ma\xEEtre de stage ") + e.Responsable + " refus\xE9");
      if (premierMaitre == 0) premierMaitre = TableMaitreDeStage().NumeroCourant();
    }
  }
  // 3A is positioned again because its teacher is read from the current class below. Without the
  // internship table, or with no student in 3A, the routine ends here without a failure.
  if (DonnerTableDomaine(".STA") == nullptr || TableStage().Xi() == nullptr || !PositionnerClasseSurNom("3A")) return;
  const std::vector<uint32_t> eleves = PremiersElevesDeClasse(TableClasse().NumeroCourant(), 1);
  if (eleves.empty()) return;
  TArticleStage stage{};
  stage.NumeroEleve = eleves.front();
  stage.NumeroProfesseur = ClasseCourante().Professeur1;  // followed by the class's principal teacher
  stage.NumeroSessionDeStage = session;
  stage.NumeroEntreprise = premiereEntreprise;
  stage.NumeroSujetDeStage = sujetVente;
  // The same days as the session created above; the two pairs must change together.
  stage.DateDebut = debut + 150;
  stage.DateFin = debut + 154;
  stage.Etat = ES_Avenir;
  stage.SignatureConvention = 1;
  if (!CreerStageSurModele(stage, 0)) Echec("stage refus\xE9");
  const uint32_t numeroStage = TableStage().NumeroCourant();
  // The link is optional: this fails only when a master exists, the table is there and the
  // creation is refused.
  if (premierMaitre != 0 && DonnerTableDomaine(".RSM") != nullptr && TableRelationStageMaitreDeStage().Xi() != nullptr &&
      !CreerRelationStageMaitreDeStage(numeroStage, premierMaitre, 0))
    Echec("ma\xEEtre du stage refus\xE9");
  if (DonnerTableDomaine(".SVS") == nullptr || TableSuiviStage().Xi() == nullptr) return;
  // Dated 30 days before the internship starts (120 against 150).
  if (!CreerSuiviStage(eleves.front(), numeroStage, DonnerObjetDossierCourrierEnvoye(), debut + 120, 0))
    Echec("suivi de stage refus\xE9");
  const uint32_t suivi = TableSuiviStage().NumeroCourant();
  // The follow-up holds its comment by number, so the text is written through that number.
  // SurReference makes the follow-up current during the callback, which the accessor needs.
  if (!TableSuiviStage().SurReference(suivi, [] {
        return ModifierCommentaireSuiviStage(SuiviStageCourant().NumeroCommentaire,
                                             "Convention de stage envoy\xE9" "e \xE0 l'entreprise", 0);
      }))
    Echec("commentaire du suivi de stage refus\xE9");
}

}  // namespace korvale::demo
