#include <gtest/gtest.h>

#include <set>

#include "database/xi/Xi.h"
#include "screens/server/KorAffAdmin.h"
#include "tests/users/BaseUtilisateursDeTest.h"
#include "users/Utilisateur.h"

namespace korvale {
namespace {

using essai::BaseUtilisateursDeTest;

size_t Bouton(const std::string& nom) {
  const auto& b = DonnerBoutonsDroits();
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i].Nom == nom) return i;
  ADD_FAILURE() << nom;
  return 0;
}

TDroitsAdministration TousLesDroits() {
  TDroitsAdministration d;
  for (const TDescriptionDroit& r : DonnerDescriptionsDroits()) d.*r.Champ = 1;
  return d;
}

// --- The rights table ---

TEST(TableDroitsAdmin, EveryFlagHasAButtonButTheFiveWithout) {
  std::set<std::string> montres, noms;
  for (const TBoutonDroit& b : DonnerBoutonsDroits()) {
    const std::string droit = DonnerNomDroit(b.Droit);
    ASSERT_FALSE(droit.empty()) << b.Nom;
    EXPECT_TRUE(noms.insert(b.Nom).second) << "twice: " << b.Nom;
    EXPECT_LT(b.Boite, NombreCategoriesDroits) << b.Nom;
    for (TChampDroit r : b.Requis) EXPECT_FALSE(DonnerNomDroit(r).empty()) << b.Nom;
    for (TChampDroit r : b.Cascade) EXPECT_GE(DonnerBoutonDuDroit(r, b.Boite), 0) << b.Nom;
    montres.insert(droit);
  }
  std::set<std::string> sans;
  for (const TDescriptionDroit& d : DonnerDescriptionsDroits())
    if (!montres.count(d.Nom)) sans.insert(d.Nom);
  EXPECT_EQ(sans, (std::set<std::string>{"DroitNumero41", "SaisieAbsencesRestreinte", "DroitNumero141",
                                         "DroitNumero142", "DroitNumero143"}));
  EXPECT_EQ(DonnerBoitesDroits().size(), 26u);
  EXPECT_EQ(std::set<uint8_t>(DonnerOrdreBoitesDroits().begin(), DonnerOrdreBoitesDroits().end()).size(), 26u);
}

TEST(TableDroitsAdmin, EnablingConditions) {
  struct Cas {
    const char* bouton;
    std::vector<TChampDroit> accordes;
    bool actif;
  };
  const std::vector<Cas> cas = {
      {"SBAccesDossierEleve", {}, true},
      {"SBAccesFicheEleve", {}, false},
      {"SBAccesFicheEleve", {&TDroitsAdministration::AccesDossierEleve}, true},
      {"SBModifFicheEleve", {&TDroitsAdministration::AccesDossierEleve}, false},
      {"SBModifFicheEleve", {&TDroitsAdministration::AccesDossierEleve, &TDroitsAdministration::AccesFicheEleve}, true},
      {"SBModifFicheEleve", {&TDroitsAdministration::AccesFicheEleve}, false},
      {"SBImpressionReleve", {&TDroitsAdministration::AccesReleve}, false},
      {"SBImpressionReleve", {&TDroitsAdministration::AccesReleve, &TDroitsAdministration::AccesNoteResultat}, true},
      {"SBAccesStatAbsClasseConsult", {}, false},
      {"SBAccesStatAbsClasseConsult", {&TDroitsAdministration::AccesAbsences}, true},
      {"SBAccesStatAbsClasseConsult", {&TDroitsAdministration::AccesAbsenceSemaine}, true},
      {"SBAccesTouteStatAbsClasseConsult", {&TDroitsAdministration::AccesAbsences}, false},
      {"SBPublipostageEleveDivers", {}, true},
      {"SBSaisieFournituresScolaires", {}, false},
      {"SBActivationRadirirKorvaleNet", {}, false},
  };
  for (const Cas& c : cas) {
    TPanneauDroits p;
    for (TChampDroit d : c.accordes) p.Droits.*d = 1;
    const TEtatBoutonDroit e = p.DonnerEtat(Bouton(c.bouton));
    EXPECT_EQ(e.Actif, c.actif) << c.bouton << " with " << c.accordes.size();
  }
}

TEST(TableDroitsAdmin, ReadOnlyShowsGrantedRightsOnSecondButtons) {
  TPanneauDroits p;
  p.Droits = TousLesDroits();
  p.Droits.AccesPhotoEleve = 0;
  p.LectureSeule = true;
  for (size_t i = 0; i < DonnerBoutonsDroits().size(); ++i) {
    const TEtatBoutonDroit e = p.DonnerEtat(i);
    EXPECT_FALSE(e.Actif);
    EXPECT_FALSE(e.Enfonce);
    EXPECT_EQ(e.SecondVisible, e.Visible && p.Droits.*DonnerBoutonsDroits()[i].Droit != 0) << DonnerBoutonsDroits()[i].Nom;
  }
  EXPECT_FALSE(p.DonnerEtat(Bouton("SBAccesPhotoEleve")).SecondVisible);
  EXPECT_FALSE(p.Cliquer(Bouton("SBPublipostageEleveDivers"), false));
  EXPECT_EQ(p.Droits.PublipostageEleveDivers, 1);
  EXPECT_FALSE(p.ModifierSemaines(true, 3));
}

TEST(TableDroitsAdmin, StudentFileOffClearsItsThirteenAndTheirFour) {
  TPanneauDroits p;
  p.Droits = TousLesDroits();
  ASSERT_TRUE(p.Cliquer(Bouton("SBAccesDossierEleve"), false));
  for (const char* nom : {"AccesFicheEleve", "AccesPhotoEleve", "AccesDossierEleveStage", "AccesDossierEleveNotes",
                          "AccesDossierEleveBulletin", "AccesDossierEleveSuiviPluriannuel", "AccesDossierEleveBrevet",
                          "AccesDossierEleveOrientation", "AccesDossierEleveInfirmerie",
                          "AccesDossierEleveEmploiDuTemps", "AccesSuiviAdministratif", "AccesDossierEleveAbsence",
                          "AccesDossierEleveSanction", "ModifFicheEleve", "ModifPhotoEleve", "ModifEleveStage",
                          "ModifSuiviAdministratif", "AccesDossierEleve"})
    for (const TDescriptionDroit& d : DonnerDescriptionsDroits())
      if (d.Nom == std::string(nom)) {
        EXPECT_EQ(p.Droits.*d.Champ, 0) << nom;
      }
  EXPECT_EQ(p.Droits.PublipostageEleveDivers, 1);   // not a dependent
  EXPECT_EQ(p.Droits.AccesNoteResultat, 1);
  const TDroitsAdministration eteint = p.Droits;
  ASSERT_TRUE(p.Cliquer(Bouton("SBAccesDossierEleve"), true));
  TDroitsAdministration attendu = eteint;
  attendu.AccesDossierEleve = 1;
  EXPECT_EQ(p.Droits, attendu);   // on again grants none of them
  EXPECT_TRUE(p.DonnerEtat(Bouton("SBAccesFicheEleve")).Actif);
  EXPECT_FALSE(p.DonnerEtat(Bouton("SBModifFicheEleve")).Actif);
}

TEST(TableDroitsAdmin, ConsultationAbsencesExcludeEachOther) {
  TPanneauDroits p;
  p.Droits.AccesAbsences = 1;
  p.Droits.VisualisationStat = 1;
  p.Droits.AccesTouteStatAbsClasse = 1;
  ASSERT_TRUE(p.Cliquer(Bouton("SBAccesAbsenceSemaineConsult"), true));
  EXPECT_EQ(p.Droits.AccesAbsenceSemaine, 1);
  EXPECT_EQ(p.Droits.AccesAbsences, 0);
  EXPECT_EQ(p.Droits.VisualisationStat, 1);   // one of the two is still granted
  EXPECT_EQ(p.Droits.AccesTouteStatAbsClasse, 1);
  ASSERT_TRUE(p.Cliquer(Bouton("SBAccesAbsenceSemaineConsult"), false));
  EXPECT_EQ(p.Droits.VisualisationStat, 0);
  EXPECT_EQ(p.Droits.AccesTouteStatAbsClasse, 0);
  ASSERT_TRUE(p.Cliquer(Bouton("SBAccesAbsenceConsult"), true));
  ASSERT_TRUE(p.Cliquer(Bouton("SBAccesAbsenceSemaineConsult"), true));
  EXPECT_EQ(p.Droits.AccesAbsences, 0);
}

TEST(TableDroitsAdmin, ConsultationStudentFileFollowsEitherRight) {
  TPanneauDroits p;
  ASSERT_TRUE(p.Cliquer(Bouton("SBAccesFicheEleveConsult"), true));
  EXPECT_EQ(p.Droits.AccesDossierEleve, 1);
  ASSERT_TRUE(p.Cliquer(Bouton("SBAccesSuiviAdministratifConsult"), true));
  ASSERT_TRUE(p.Cliquer(Bouton("SBAccesFicheEleveConsult"), false));
  EXPECT_EQ(p.Droits.AccesDossierEleve, 1);   // the follow-up still grants it
  ASSERT_TRUE(p.Cliquer(Bouton("SBAccesSuiviAdministratifConsult"), false));
  EXPECT_EQ(p.Droits.AccesDossierEleve, 0);
}

TEST(TableDroitsAdmin, NurseAndGroupOneRules) {
  TPanneauDroits p;
  p.Droits = TousLesDroits();
  p.Infirmier = true;
  EXPECT_FALSE(p.DonnerEtat(Bouton("SBAccesDossierEleve")).Actif);
  EXPECT_TRUE(p.DonnerEtat(Bouton("SBAccesDossierEleve")).SecondVisible);
  EXPECT_FALSE(p.DonnerEtat(Bouton("SBAccesDossierEleveInfirmerie")).Actif);
  EXPECT_TRUE(p.DonnerEtat(Bouton("SBAccesFicheEleve")).Actif);
  EXPECT_FALSE(p.DonnerEtat(Bouton("SBActivationRadirirKorvaleNet")).Visible);
  EXPECT_FALSE(p.DonnerEtat(Bouton("SBActivationRadirirKorvaleNet")).SecondVisible);
  p.GroupeNumeroUn = true;
  EXPECT_TRUE(p.DonnerEtat(Bouton("SBActivationRadirirKorvaleNet")).Actif);
  EXPECT_FALSE(p.DonnerEtat(Bouton("SBSaisieFournituresScolaires")).Visible);
}

TEST(TableDroitsAdmin, WeekCountsOnlyWithTheWeeksRightAndWithin0To52) {
  TPanneauDroits p;
  EXPECT_FALSE(p.ModifierSemaines(true, 2));
  p.Droits.AccesAbsenceSemaine = 1;
  for (auto [donne, garde] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {52, 52}, {53, 52}, {-1, 0}, {7, 7}}) {
    ASSERT_TRUE(p.ModifierSemaines(false, donne));
    EXPECT_EQ(p.Droits.NombreSemainesApres, garde) << donne;
  }
  EXPECT_EQ(p.Droits.NombreSemainesAvant, 0);
}

// --- Entries ---

TEST(SaisiesAdmin, CodesPasswordsAndNames) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> codes = {
      {"a b", "A B"}, {"a ", std::nullopt}, {"a", std::nullopt}, {"  ", std::nullopt}, {"ab", "AB"}, {"abcd", "ABC"}};
  for (const auto& [texte, attendu] : codes) EXPECT_EQ(ValiderCodeSaisi(texte), attendu) << texte;
  // The field takes two characters: "a b" arrives as "a " and is refused.
  EXPECT_EQ(ValiderCodeSaisi(std::string("a b").substr(0, LongueurSaisieCode)), std::nullopt);
  EXPECT_EQ(DonnerRefusMotDePasse(""), "EcnAdminSaisieMotDePasseObligatoire");
  EXPECT_EQ(DonnerRefusMotDePasse("1234567"), "EcnAdminModifMotDePassePasAssezDeCaracteres1");
  EXPECT_EQ(DonnerRefusMotDePasse("12345678"), "");
  EXPECT_EQ(DonnerRefusMotDePasse("123456789012"), "");
  EXPECT_EQ(NettoyerNomSaisi("   "), "");
  EXPECT_EQ(NettoyerNomSaisi("  Vie scolaire "), "Vie scolaire");
  EXPECT_EQ(NettoyerNomSaisi(std::string(40, 'x')).size(), 32u);
}

// --- Lines and categories over a users base ---

class LignesAdmin : public BaseUtilisateursDeTest {
 protected:
  std::string Texte(const TLigneAdministration& l) {
    TTablesUtilisateurs& t = DonnerTablesUtilisateurs();
    if (l.EstUtilisateur) {
      TypeUtilisateur u;
      CopierArticleXi(t.Utilisateurs, l.Element, &u);
      return "  " + u.Code.Lire();
    }
    TypeGroupeUtilisateurs g;
    CopierArticleXi(t.Groupes, l.Element, &g);
    return g.Nom.Lire();
  }
  std::vector<std::string> Textes(int32_t liste) {
    std::vector<std::string> r;
    const TLignesAdministration lignes = CalculerLignesAdministration();
    for (const TLigneAdministration& l : lignes.DeListe(liste).Lignes) r.push_back(Texte(l));
    return r;
  }
};

TEST_F(LignesAdmin, AdministrationGroupAndSupervisorAlone) {
  essai::FermerBaseUtilisateursDeTest();
  essai::RepartirBaseUtilisateursVide();
  ASSERT_TRUE(CreerGroupe("Direction"));
  TypeGroupeUtilisateurs g = DonnerGroupeCourant();
  g.Genre = GG_Administration;
  ASSERT_TRUE(ModifierGroupe(g));
  for (const char* code : {"SPR", "INV", "ENT"}) ASSERT_TRUE(CreerUtilisateur(code));
  EXPECT_EQ(Textes(ListeAdminModif), (std::vector<std::string>{"Direction", "  SPR"}));
  EXPECT_TRUE(Textes(ListeAdminConsult).empty());
  EXPECT_TRUE(Textes(ListeAdminAutreAcces).empty());
}

TEST_F(LignesAdmin, GroupsByNameUsersUnderTheirGroupEmptyCodeFirst) {
  const uint32_t profil = DonnerIdentProfilRadirir(NomProfilParDefaut);
  ASSERT_TRUE(CreerGroupe("Bibliothèque"));
  const uint32_t groupe = DonnerGroupeCourant().Ident;
  for (const char* code : {"ZZ", "", "AA"}) {
    ASSERT_TRUE(CreerUtilisateur(code));
    ASSERT_TRUE(AffecterUtilisateur(DonnerUtilisateurCourant().Ident, groupe, profil));
  }
  const auto lignes = CalculerLignesAdministration();
  const TLignesListe& modif = lignes.DeListe(ListeAdminModif);
  const uint32_t rang = [&] {
    for (size_t i = 0; i < modif.Lignes.size(); ++i)
      if (!modif.Lignes[i].EstUtilisateur && Texte(modif.Lignes[i]) == "Bibliothèque") return static_cast<uint32_t>(i + 1);
    return 0u;
  }();
  ASSERT_GT(rang, 0u);
  std::vector<std::string> suite;
  for (uint32_t r = rang; r < rang + 4; ++r) suite.push_back(Texte(*modif.DonnerLigne(r)));
  EXPECT_EQ(suite, (std::vector<std::string>{"Bibliothèque", "  ", "  AA", "  ZZ"}));
  // Group lines follow the name key, in every list.
  for (const TLignesListe& l : lignes.Listes) {
    uint32_t precedent = 0;
    for (const TLigneAdministration& x : l.Lignes) {
      EXPECT_GE(x.RangGroupe, precedent);
      precedent = x.RangGroupe;
    }
  }
  // Neither the guest nor the school's account is listed; each group sits in its kind's list.
  for (int32_t liste : {ListeAdminModif, ListeAdminConsult, ListeAdminAutreAcces})
    for (const std::string& t : Textes(liste)) {
      EXPECT_NE(t, "  INV");
      EXPECT_NE(t, "  ENT");
    }
  for (int32_t liste : {ListeAdminModif, ListeAdminConsult, ListeAdminAutreAcces})
    for (const TLigneAdministration& l : lignes.DeListe(liste).Lignes) {
      TypeGroupeUtilisateurs g;
      CopierArticleXi(DonnerTablesUtilisateurs().Groupes, l.Groupe, &g);
      EXPECT_EQ(DonnerListeDuGenre(g.Genre), liste) << g.Nom.Lire();
    }
  EXPECT_EQ(modif.DonnerRang(false, modif.Lignes[0].Element), 1u);
  EXPECT_EQ(modif.DonnerRang(true, 999), 0u);
}

TEST_F(LignesAdmin, CategoriesByListTypeAndDefaultGroup) {
  auto numero = [](const char* nom) {
    EXPECT_TRUE(RechercherGroupeParNom(nom)) << nom;
    return DonnerNumeroCourantXi(DonnerTablesUtilisateurs().Groupes);
  };
  const std::vector<uint8_t> tous = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  EXPECT_EQ(DonnerCategoriesOffertes(1, numero("Encadrement social")), (std::vector<uint8_t>{0, 9, 10, 11, 14}));
  EXPECT_EQ(DonnerCategoriesOffertes(1, numero("Conseillers d'orientation")),
            (std::vector<uint8_t>{0, 5, 6, 7, 8, 12}));
  EXPECT_EQ(DonnerCategoriesOffertes(1, numero("Surveillants")), (std::vector<uint8_t>{0, 9, 10, 14}));
  EXPECT_EQ(DonnerCategoriesOffertes(1, numero("Infirmier(e)")), (std::vector<uint8_t>{0}));
  EXPECT_EQ(DonnerCategoriesOffertes(1, numero("Conseil de classe")), (std::vector<uint8_t>{8}));
  EXPECT_EQ(DonnerCategoriesOffertes(1, 0), tous);
  EXPECT_EQ(DonnerCategoriesOffertes(1, 1), tous);
  EXPECT_EQ(DonnerCategoriesOffertes(2, numero("Surveillants")), (std::vector<uint8_t>{25}));
  EXPECT_EQ(DonnerCategoriesOffertes(3, 0), (std::vector<uint8_t>{17, 18, 19, 20, 21, 22, 23, 24}));
  EXPECT_EQ(DonnerNomCategorieDroits(0), "El\xE8ves");
}

}  // namespace
}  // namespace korvale
