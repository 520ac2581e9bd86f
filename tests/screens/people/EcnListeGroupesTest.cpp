#include "screens/people/EcnListeGroupes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeClasse.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/HoteEcransDeTest.h"
#include "screens/general/KorColon.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionDeTest.h"
#include "screens/people/EcnListeProfesseurs.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/AjustementFiches.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// Groups over two classes: LATIN (two students of 4A), GREC (one of 3B), VIDE (nobody),
// RATTACHE (nobody, attached to 3B), SEUL (one student without a class).
class ListeGroupesLaterale : public essai::SelectionDeTest {
 protected:
  void SetUp() override {
    SelectionDeTest::SetUp();
    hote = std::make_unique<THoteEcransEssai>();
    OngletCourant = 2;
    GenreListeAnnexe = 4;
    ContextePeriodeEcrans().DebutAnnee = S;
    ContextePeriodeEcrans().FinAnnee = S + 364;
    const uint32_t c4A = CreerC("4A"), c3B = CreerC("3B");
    latin = CreerG("LATIN");
    grec = CreerG("GREC");
    vide = CreerG("VIDE");
    rattache = CreerG("RATTACHE");
    seul = CreerG("SEUL");
    ASSERT_TRUE(CreerRelationGroupeClasse(c3B, rattache));
    const struct {
      const char* nom;
      uint32_t classe, groupe;
    } eleves[] = {{"A", c4A, latin}, {"B", c4A, latin}, {"C", c3B, grec}, {"D", 0, seul}};
    for (const auto& e : eleves) {
      const uint32_t eleve = CreerE(e.nom);
      if (e.classe != 0) {
        ASSERT_TRUE(CreerRelationClasseEleve(e.classe, eleve, S, S + 364));
      }
      AffecterEleveAGroupe(eleve, e.groupe, S, S + 364);
    }
    CreerFicheListeGroupes();
    FicheListeGroupes->SetBounds(0, 0, 220, 400);   // the window at its designed size
    FicheListeGroupes->Show();
    session->processMessages();
  }
  void TearDown() override {
    LibererFicheListeGroupes();
    LibererColonnesListes();
    for (uint8_t k : {4, 5}) LibererListeNumeros(ListesAnnexes[k].Selection);
    ContextePeriodeEcrans() = {};
    hote.reset();
    SelectionDeTest::TearDown();
  }
  static std::vector<uint32_t> Lignes() {
    std::vector<uint32_t> v;
    for (uint32_t l = 1; TableTriGroupes && PositionnerXi(TableTriGroupes, 1, l); ++l)
      v.push_back(uint32_t(LigneDeTri(TableTriGroupes).Numero));
    return v;
  }
  static inline const double S = JourScolaire(9, 2);
  std::unique_ptr<THoteEcransEssai> hote;
  uint32_t latin = 0, grec = 0, vide = 0, rattache = 0, seul = 0;
};

// By size the largest come first and the empty ones last; by class the groups without a class
// of students nor an attachment come last, an attached one shows its classes in brackets.
TEST_F(ListeGroupesLaterale, SizeAndClassKeys) {
  CreerColonnesListes();
  TraduireTitresColonnes();
  AdapterColonnesAuxDroits(true, false);
  InitialiserColonnesAffichees();
  FicheListeGroupes->Liste().SupprimerColonnes();
  CreerFicheListeGroupes();
  const struct {
    const char* colonne;
    std::vector<uint32_t> ordre;
  } cas[] = {
      {"ColGroupeNom", {grec, latin, rattache, seul, vide}},
      {"ColGroupeEffectif", {latin, grec, seul, rattache, vide}},
      {"ColGroupeClasse", {rattache, grec, latin, seul, vide}},   // "(" sorts before digits
  };
  for (const auto& c : cas) {
    FicheListeGroupes->ListeGroupes->DefinirColonneTri(1, c.colonne);
    RemplirListeGroupes();
    EXPECT_EQ(Lignes(), c.ordre) << c.colonne;
  }
  const struct {
    uint32_t groupe;
    uint8_t genre;
    int32_t effectif;
    const char* cle;
  } cles[] = {{vide, 3, 0, "99999"}, {latin, 3, 2, "99997"}, {vide, 2, 0, "zzzz"}, {seul, 2, 1, "zzzz"},
              {rattache, 2, 0, "(3B)"}, {grec, 2, 1, "3B"}, {grec, 1, 1, "GREC"}, {grec, 0, 1, "GREC"}};
  for (const auto& c : cles) {
    TTexteCourt<40> cle;
    ASSERT_TRUE(TableGroupe().SurReference(c.groupe, [&] { return DonnerCleGroupe(c.genre, c.effectif, cle), true; }));
    EXPECT_EQ(cle.Lire(), c.cle) << int(c.genre);
  }
  EXPECT_NE(FicheListeGroupes->LabelGroupes->Caption().find("5 / 5"), std::string::npos)
      << FicheListeGroupes->LabelGroupes->Caption();
  FicheListeGroupes->SetBounds(0, 0, 220, 400);
  FicheListeGroupes->Show();
  session->processMessages();
  // Every title and cell whole: each column as wide as its texts, the list inside its window.
  EXPECT_EQ(ControlerAjustementFiche(*FicheListeGroupes), std::vector<std::string>{});
  VerifierImageReference(*session, *FicheListeGroupes, "liste_groupes_laterale");
}

// The groups of the selected students become the groups selection, except while the groups list
// is the current side list or without a selected student.
TEST_F(ListeGroupesLaterale, GroupsOfTheSelectedStudents) {
  RemplirListeGroupes();
  AjouterDansListeNumeros(vide, ListesAnnexes[4].Selection);
  SelectionnerGroupesDesElevesSelectionnes();
  EXPECT_EQ(ListesAnnexes[4].Selection.nombre, 1u);
  GenreListeAnnexe = 5;
  SelectionnerGroupesDesElevesSelectionnes();   // no student selected
  EXPECT_EQ(ListesAnnexes[4].Selection.nombre, 1u);
  ParcourirElevesDeGroupe(latin, false, S, S + 364, [] {
    return AjouterDansListeNumeros(TableEleve().NumeroCourant(), ListesAnnexes[5].Selection), false;
  });
  ParcourirElevesDeGroupe(seul, false, S, S + 364, [] {
    return AjouterDansListeNumeros(TableEleve().NumeroCourant(), ListesAnnexes[5].Selection), false;
  });
  SelectionnerGroupesDesElevesSelectionnes();
  EXPECT_EQ(std::vector<uint32_t>(ListesAnnexes[4].Selection.valeurs,
                                  ListesAnnexes[4].Selection.valeurs + ListesAnnexes[4].Selection.nombre),
            (std::vector<uint32_t>{std::min(latin, seul), std::max(latin, seul)}));
}

// The homework book's teacher filter, on tab 2 only: no course of the connected teacher, no row.
TEST_F(ListeGroupesLaterale, HomeworkFilterKeepsTheTeachersGroups) {
  const struct {
    uint8_t filtre, onglet;
    size_t lignes;
  } cas[] = {{0, 2, 5}, {1, 2, 0}, {1, 3, 5}, {2, 2, 5}};   // 2 only in teacher mode
  for (const auto& c : cas) {
    FiltreGroupesCahierDeTextes = c.filtre;
    OngletCourant = c.onglet;
    RemplirListeGroupes();
    EXPECT_EQ(Lignes().size(), c.lignes) << int(c.filtre) << " " << int(c.onglet);
  }
  FiltreGroupesCahierDeTextes = 0;
}

// ---------------------------------------------------------------- teachers

class ListeProfesseursLaterale : public ListeGroupesLaterale {
 protected:
  void SetUp() override {
    ListeGroupesLaterale::SetUp();
    GenreListeAnnexe = 2;
    zola = CreerP("ZOLA");
    martin = CreerP("MARTIN");
    durand = CreerP("DURAND");
    const struct {
      uint32_t professeur;
      const char* prenom;
    } prenoms[] = {{zola, "Anne"}, {martin, "Zoe"}, {durand, "Bob"}};
    for (const auto& p : prenoms)
      ASSERT_TRUE(TableProfesseur().SurReference(p.professeur, [&] { return ModifierPrenomProfesseur(p.prenom); }));
    CreerColonnesListes();
    TraduireTitresColonnes();
    AdapterColonnesAuxDroits(true, false);
    InitialiserColonnesAffichees();
    CreerFicheListeProfesseurs();
    FicheListeProfesseurs->SetBounds(0, 0, 220, 400);   // the window at its designed size
    FicheListeProfesseurs->Show();
    session->processMessages();
  }
  void TearDown() override {
    LibererFicheListeProfesseurs();
    LibererListeNumeros(ListesAnnexes[2].Selection);
    ListeGroupesLaterale::TearDown();
  }
  static std::vector<uint32_t> Lignes() {
    std::vector<uint32_t> v;
    for (uint32_t l = 1; TableTriProfesseurs && PositionnerXi(TableTriProfesseurs, 1, l); ++l)
      v.push_back(uint32_t(LigneDeTri(TableTriProfesseurs).Numero));
    return v;
  }
  void Trier(const char* colonne) {
    FicheListeProfesseurs->ListeProfesseurs->DefinirColonneTri(1, colonne);
    RemplirListeProfesseurs();
  }
  void Cliquer(int32_t ligne, TShiftState etat = 0) {
    TLumStringList& l = FicheListeProfesseurs->Liste();
    session->advance(600);
    const TRect r = l.DonnerRectCellule(0, ligne + l.FixedRows() - 1);
    session->click(&l, {r.Left + 5, r.Top + 5}, mbLeft, etat);
  }
  uint32_t zola = 0, martin = 0, durand = 0;
};

// A column without a key keeps the order the previous column gave; the surname is the second key.
TEST_F(ListeProfesseursLaterale, AColumnWithoutKeyKeepsThePreviousOrder) {
  Trier("ColProfPrenom");
  EXPECT_EQ(Lignes(), (std::vector<uint32_t>{zola, durand, martin}));
  for (const char* colonne : {"ColProfCorrespParentsDEleve", "ColProfConsultationCDT"}) {
    Trier(colonne);
    EXPECT_EQ(Lignes(), (std::vector<uint32_t>{zola, durand, martin})) << colonne;
  }
  Trier("ColProfNom");
  EXPECT_EQ(Lignes(), (std::vector<uint32_t>{durand, martin, zola}));
  EXPECT_NE(FicheListeProfesseurs->LabelProfesseurs->Caption().find("3 / 3"), std::string::npos)
      << FicheListeProfesseurs->LabelProfesseurs->Caption();
}

// Clicks keep the compared teachers in the order of selection; the principal teacher's classes.
TEST_F(ListeProfesseursLaterale, ComparedTeachersAndPrincipalClasses) {
  Trier("ColProfNom");
  Cliquer(3);
  Cliquer(1, ssCtrl);
  EXPECT_EQ(std::vector<uint32_t>(ProfesseursCompares.valeurs, ProfesseursCompares.valeurs + ProfesseursCompares.nombre),
            (std::vector<uint32_t>{zola, durand}));
  EXPECT_EQ(FicheListeProfesseurs->TitreSelectionListeProfesseurs->Caption(), "2");
  // Laid out as a side area 300 x 400 lays it out (the extraction button's caption needs more
  // than the designed window's width), every title and cell whole: each column as wide as its
  // texts, the list inside its window.
  const int32_t largeurClient = LargeurClientFenetre, hauteurDisponible = HauteurDisponibleFenetre;
  LargeurClientFenetre = 300;
  HauteurDisponibleFenetre = 390;
  EtatHoteListeClasses().LargeurAutorisee = 300;
  FicheListeProfesseurs->SetBounds(0, 0, 300, 400);
  RetaillerListeProfesseurs();
  session->processMessages();
  EXPECT_EQ(ControlerAjustementFiche(*FicheListeProfesseurs), std::vector<std::string>{});
  VerifierImageReference(*session, *FicheListeProfesseurs, "liste_professeurs_laterale");
  EtatHoteListeClasses() = {};
  LargeurClientFenetre = largeurClient;
  HauteurDisponibleFenetre = hauteurDisponible;
  // The current copy is the first of the selected teachers in record order.
  EXPECT_EQ(std::string(ProfesseurCourantListe.Nom.Lire()), "ZOLA");
  for (const char* classe : {"4A", "3B"}) {
    PositionnerClasseSurNom(classe);
    ASSERT_TRUE(ModifierProfesseursPrincipauxClasse(martin, 0));
  }
  std::string texte;
  ASSERT_TRUE(TableProfesseur().SurReference(martin, [&] { return DonnerClassesProfesseurPrincipal(texte), true; }));
  EXPECT_TRUE(texte == "3B, 4A" || texte == "4A, 3B") << texte;
  ASSERT_TRUE(TableProfesseur().SurReference(zola, [&] { return DonnerClassesProfesseurPrincipal(texte), true; }));
  EXPECT_EQ(texte, "");
}

// The teachers list is ten pixels narrower than the allowed width, except on tab 5 at value 0.
TEST_F(ListeProfesseursLaterale, LayoutWidth) {
  hote->Largeur = 800;
  hote->Hauteur = 600;
  AdapterTaillesALaFenetre(true);
  EtatHoteListeClasses().LargeurAutorisee = 100;
  const struct {
    uint8_t onglet;
    int32_t valeur, largeur;
  } cas[] = {{2, 0, 90}, {5, 1, 90}, {5, 0, 100}};
  for (const auto& c : cas) {
    OngletCourant = c.onglet;
    OngletsAffichage[5].Valeur = c.valeur;
    RetaillerListeProfesseurs();
    EXPECT_EQ(FicheListeProfesseurs->PanelFenetreProfesseurs->Width(), c.largeur) << int(c.onglet) << " " << c.valeur;
  }
  OngletsAffichage[5].Valeur = 0;
  EtatHoteListeClasses() = {};
}

// The teachers' keys: empty texts last where the column says so, the mail destination "z"
// without a flag, and no key for the passwords and the columns without one.
TEST_F(ListeProfesseursLaterale, TeacherKeys) {
  const struct {
    const char* colonne;
    bool avecCle;
    const char* cle;
  } cas[] = {{"ColProfNom", true, "MARTIN"},          {"ColProfPrenom", true, "Zoe"},
             {"ColProfCiv", true, "zzzz"},            {"ColProfClassePrincipale", true, "zzzz"},
             {"ColProfEMail", true, "zzzz"},          {"ColProfDestEmail", true, "z"},
             {"ColProfBidon", true, "MARTIN"},        {"ColProfMotDePasseInternet", false, "avant"},
             {"ColProfMotDePasseTavisend", false, "avant"}, {"ColProfCorrespParentsDEleve", false, "avant"},
             {"ColProfConsultationCDT", false, "avant"}};
  ASSERT_TRUE(TableProfesseur().SurReference(martin, [&] {
    for (const auto& c : cas) {
      TTexteCourt<40> cle;
      cle.Ecrire("avant");
      EXPECT_EQ(DonnerCleProfesseur(DonnerRangColonneProfesseur(c.colonne), cle), c.avecCle) << c.colonne;
      EXPECT_EQ(cle.Lire(), c.cle) << c.colonne;
    }
    return true;
  }));
}

}  // namespace
}  // namespace korvale
