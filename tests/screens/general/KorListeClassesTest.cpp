/*
 * Checks the rules behind the list of classes with plain calls, without building a form. They
 * cover the order in which classes were selected, the sort texts, the choice of which classes to
 * walk, and the titles, widths and position of the list. One context object carries the tab, the
 * mode and the docked pages, and it drives the walk, the use of sort texts and the column widths.
 * Lists of numbers must be initialised before use and freed afterwards.
 */
#include "screens/general/KorListeClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvale {
namespace {

// Copies the numbers into a vector so that gtest can compare them with an expected list and print
// both on failure.
std::vector<uint32_t> Valeurs(const TListeNumeros& liste) {
  return std::vector<uint32_t>(liste.valeurs, liste.valeurs + liste.nombre);
}

// The selection as the side list keeps it: sorted.
struct TSelection {
  TListeNumeros liste;
  explicit TSelection(std::initializer_list<uint32_t> classes) {
    InitialiserListeNumeros(liste);
    // Numbers are kept sorted as they are added, so the selection itself says nothing about the
    // order of the clicks. That order has to be worked out from the previous one.
    for (uint32_t c : classes) AjouterDansListeNumeros(c, liste);
  }
  ~TSelection() { LibererListeNumeros(liste); }
};

// The order follows the clicks: a new class goes last, a deselected one leaves 0 in its place
// while two or more remain, and a single selected class is the order alone.
TEST(OrdreSelectionClasses, FollowsTheOrderOfSelection) {
  // This list is kept through all the steps, because each result depends on the one before.
  TListeNumeros ordre;
  InitialiserListeNumeros(ordre);
  // Traced: 8 alone, then 5 and 3 are appended, giving {8, 5, 3}. Dropping 5 leaves {8, 0, 3}, and
  // 9 then goes to the end instead of filling the 0. Returning to one class removes the gaps. When
  // two classes arrive at once from an empty order, they are appended in sorted order, as with {4,
  // 6}.
  const struct {
    std::initializer_list<uint32_t> selection;
    std::vector<uint32_t> ordre;
  } etapes[] = {{{8}, {8}},          {{5, 8}, {8, 5}},    {{3, 5, 8}, {8, 5, 3}},
                {{3, 8}, {8, 0, 3}}, {{3, 8, 9}, {8, 0, 3, 9}}, {{8}, {8}},
                {{}, {}},            {{4, 6}, {4, 6}}};
  for (const auto& e : etapes) {
    TSelection s(e.selection);
    MettreAJourOrdreSelection(s.liste, ordre);
    EXPECT_EQ(Valeurs(ordre), e.ordre) << "after " << e.selection.size() << " classes";
  }
  LibererListeNumeros(ordre);
}

TEST(ClesDeTriClasses, MissingValuesSortLastAndCountsLargestFirst) {
  // The principal teacher, the council date and the sub-family are left empty, so columns 8, 12
  // and 15 must give the text for a missing value.
  TFaitsClasseTri f;
  f.Nom = "4A";
  f.Effectif = 30;
  f.TauxAbsence = 12;
  f.NombreRetards = 0;
  f.Niveau = "4EME";
  f.Bulletin = "-";
  // Counts are taken from 99999 so that a rising text sort lists the largest first: a rate of 12
  // gives 99987, no late arrivals give 99999 and 30 pupils give 99969.
  const struct {
    uint8_t colonne;
    bool cas;
    std::string texte;
  } cas[] = {{0, true, "4A"},    {1, true, "4A"},    {2, true, "99987"}, {3, true, "99999"}, {4, true, "99969"},
             {5, true, "4EME"},  {6, true, ""},      {8, true, "zzzz"},  {9, false, "inchange"},
             {10, false, "inchange"}, {11, true, "-"}, {12, true, "zzzz"}, {13, false, "inchange"},
             {15, true, "zzzz"}, {16, false, "inchange"}, {40, false, "inchange"}};
  for (const auto& c : cas) {
    // The marker shows that a column without a sort text returns false and leaves the caller's
    // string as it was.
    std::string texte = "inchange";
    EXPECT_EQ(TexteCleDeTriClasse(c.colonne, f, texte), c.cas) << int(c.colonne);
    EXPECT_EQ(texte, c.texte) << int(c.colonne);
  }
  // A class with its principal teacher, council date and sub-family sorts before one without.
  TFaitsClasseTri avec = f;
  avec.ProfPrincipal = "ZOLA Emile";
  avec.DateConseil = "31/03/2027";
  avec.SousFamille = "Zone";
  // The comparison is by character code, and a lower-case z (0x7A) comes after digits and
  // capitals, so "zzzz" follows "ZOLA Emile", "31/03/2027" and "Zone".
  for (uint8_t colonne : {8, 12, 15}) {
    std::string a, b;
    TexteCleDeTriClasse(colonne, avec, a);
    TexteCleDeTriClasse(colonne, f, b);
    EXPECT_LT(a, b) << int(colonne);
  }
  // Ascending on the head count lists the largest class first.
  TFaitsClasseTri petite = f;
  petite.Effectif = 9;
  std::string grande, reduite;
  TexteCleDeTriClasse(4, f, grande);
  TexteCleDeTriClasse(4, petite, reduite);
  // The texts are 99969 for 30 pupils and 99990 for 9. Both have five digits, so text order agrees
  // with number order.
  EXPECT_LT(grande, reduite);
}

TEST(ContexteListeClasses, WalksByContext) {
  // Only the tab and the mode are set, and the other facts keep their defaults. The variants below
  // are mostly copies with one fact changed, so a different walk can be traced to that fact.
  auto ctx = [](uint8_t onglet, bool professeur) {
    TContexteListeClasses c;
    c.Onglet = onglet;
    c.ModeProfesseur = professeur;
    return c;
  };
  TContexteListeClasses services = ctx(5, true);
  services.Onglet5PageServices = true;
  TContexteListeClasses releveVu = ctx(3, true);
  releveVu.Onglet3PageReleve = true;
  releveVu.ProfesseurVoitReleveClasse = true;
  TContexteListeClasses releve = releveVu;
  releve.ProfesseurVoitReleveClasse = false;
  TContexteListeClasses bulletin = ctx(4, true);
  bulletin.BulletinAccroche = true;
  TContexteListeClasses bulletinVu = bulletin;
  bulletinVu.ProfesseurVoitReleveClasse = true;
  TContexteListeClasses brevet = ctx(5, false);
  brevet.Onglet5PageBrevet = true;
  TContexteListeClasses brevetProf = brevet;
  brevetProf.ModeProfesseur = true;
  TContexteListeClasses droits = ctx(11, true);
  droits.Onglet11PageDroits = true;
  TContexteListeClasses pilier = ctx(3, false);
  pilier.CompetenceAccroche = true;
  TContexteListeClasses servicesAdmin = services;
  servicesAdmin.ModeProfesseur = false;
  // The right to see the class's marks acts differently by tab: on tab 3 it gives
  // AfficheesProfesseur, on tab 4 Affichees, and without it both give DuProfesseurPrincipal. The
  // brevet page gives the same walk in both modes, while the services page does so only for a
  // teacher.
  const struct {
    TContexteListeClasses c;
    TParcoursClasses p;
  } cas[] = {{services, TParcoursClasses::ServicesDuProfesseur},
             {releveVu, TParcoursClasses::AfficheesProfesseur},
             {releve, TParcoursClasses::DuProfesseurPrincipal},
             {bulletin, TParcoursClasses::DuProfesseurPrincipal},
             {bulletinVu, TParcoursClasses::Affichees},
             {ctx(13, true), TParcoursClasses::DuProfesseurPrincipal},
             {ctx(13, false), TParcoursClasses::Affichees},
             {brevet, TParcoursClasses::DeTroisieme},
             {brevetProf, TParcoursClasses::DeTroisieme},
             {droits, TParcoursClasses::AfficheesAvecDroits},
             {pilier, TParcoursClasses::AfficheesAvecPilier},
             {servicesAdmin, TParcoursClasses::Affichees}};
  for (size_t i = 0; i < std::size(cas); ++i)
    EXPECT_EQ(ChoisirParcoursClasses(cas[i].c), cas[i].p) << "case " << i;

  // Tab 6 in administration mode with the value 2: no sort texts; a teacher, tab 7 with 3,
  // or another tab get them.
  const struct {
    uint8_t onglet;
    int32_t valeur;
    bool professeur, cles;
  } tri[] = {{6, 2, false, false}, {7, 0, false, false}, {6, 2, true, true}, {7, 3, false, true}, {5, 2, false, true}};
  // Tab 6 with value 2 gives sort texts to a teacher but not to administration. On tab 7 outside
  // teacher mode, value 0 gives none and value 3 does.
  for (const auto& t : tri) {
    TContexteListeClasses c = ctx(t.onglet, t.professeur);
    c.Valeur = t.valeur;
    EXPECT_EQ(AvecClesDeTriClasses(c), t.cles) << int(t.onglet) << " " << t.valeur;
  }
}

TEST(TitresListeClasses, CountsAloneWhenTheTitleIsTooWide) {
  // Six units per character stand in for a real font. "Classes : 12 / 30" has 17 characters and
  // measures 102, which fits in 200 but not in 60, so the second call keeps only the counts.
  auto largeur = [](const std::string& t) { return static_cast<int32_t>(t.size()) * 6; };
  TTitresListeClasses t = TitresListeClasses("Classes", false, 12, 30, 2, largeur, 200);
  EXPECT_EQ(t.Libelle, "Classes : 12 / 30");
  EXPECT_EQ(t.Selection, "2");
  t = TitresListeClasses("Classes", false, 12, 30, 0, largeur, 60);
  EXPECT_EQ(t.Libelle, "12 / 30");
  // A teacher reads the total alone.
  EXPECT_EQ(TitresListeClasses("Classes", true, 4, 7, 1, largeur, 200).Libelle, "Classes : 7");
}

TEST(LargeursListeClasses, TablesByContextAndWidthClass) {
  TContexteListeClasses c;
  c.Onglet = 2;
  c.Valeur = 2;
  const int32_t effectifOnglet2[] = {23, 23, 23, 40, 50, 170};
  for (uint8_t k = 1; k <= 6; ++k) EXPECT_EQ(LargeurFixeColonneClasse("ColClasseEffectif", k, c, true, 0), effectifOnglet2[k - 1]);
  // With value 1 instead of 2, the widest class drops from 170 to 30, so the value matters as much
  // as the tab.
  c.Valeur = 1;
  EXPECT_EQ(LargeurFixeColonneClasse("ColClasseEffectif", 6, c, true, 0), 30);
  const int32_t taux[] = {35, 35, 38, 38, 60, 70};
  for (uint8_t k = 1; k <= 6; ++k) {
    EXPECT_EQ(LargeurFixeColonneClasse("ColClasseTauxAbs", k, c, true, 0), taux[k - 1]);
    EXPECT_EQ(LargeurFixeColonneClasse("ColClasseNbrRet", k, c, true, 0), taux[k - 1]);
  }
  // Columns without a table keep their width.
  EXPECT_EQ(LargeurFixeColonneClasse("ColClasseFamille", 3, c, true, 0), -1);
  // On tab 4 the name column takes the room of a hidden report-card column.
  c.Onglet = 4;
  // The fourth argument tells whether the report-card column is visible and the last one gives its
  // width. When it is hidden, its 80 are added to the name column.
  const int32_t nom = LargeurFixeColonneClasse("ColClasseNom", 5, c, true, 80);
  EXPECT_EQ(LargeurFixeColonneClasse("ColClasseNom", 5, c, false, 80), nom + 80);
  // Tab 3 depends on the docked subject order; tab 6 with value 4 and tab 11 in mode 1 share one.
  c.Onglet = 3;
  const int32_t sansOrdre = LargeurFixeColonneClasse("ColClasseNom", 5, c, true, 0);
  c.OrdreMatiereAccroche = true;
  // Only a difference is required here, so the exact widths on tab 3 can be changed without
  // touching this test.
  EXPECT_NE(LargeurFixeColonneClasse("ColClasseNom", 5, c, true, 0), sansOrdre);
  TContexteListeClasses six, onze;
  six.Onglet = 6;
  six.Valeur = 4;
  onze.Onglet = 11;
  onze.ModeOnglet11 = 1;
  EXPECT_EQ(LargeurFixeColonneClasse("ColClasseNom", 4, six, true, 0), LargeurFixeColonneClasse("ColClasseNom", 4, onze, true, 0));
  // Fonts and rows: classes past 6 keep the sixth's.
  EXPECT_EQ(TailleFonteListeClasses(1), 6);
  EXPECT_EQ(TailleFonteListeClasses(4), 7);
  EXPECT_EQ(TailleFonteListeClasses(9), 8);
  // The large-font table.
  EXPECT_EQ(TailleFonteListeClasses(1, true), 8);
  EXPECT_EQ(TailleFonteListeClasses(4, true), 9);
  EXPECT_EQ(TailleFonteListeClasses(6, true), 10);
  // Passing false gives the same size as leaving the argument out.
  EXPECT_EQ(TailleFonteListeClasses(4, false), 7);
  EXPECT_EQ(HauteurLigneListeClasses(1), 16);
  EXPECT_EQ(HauteurLigneListeClasses(10), 20);
}

TEST(PlaceListeClasses, BelowTheTitleOrAtTheTopWithTheSubjectOrder) {
  // The width of 180 is kept as given, with a left margin of 5. The height is the 500 available
  // less 20.
  const TPlaceListeClasses p = PlacerListeClasses(180, 500, false);
  EXPECT_EQ(p.Gauche, 5);
  EXPECT_EQ(p.Haut, 30);
  EXPECT_EQ(p.Largeur, 180);
  EXPECT_EQ(p.Hauteur, 480);
  EXPECT_EQ(PlacerListeClasses(180, 500, true).Haut, 5);
  // A width of zero gets no left margin, and the full height is returned without the 20 being
  // taken off.
  const TPlaceListeClasses vide = PlacerListeClasses(0, 500, false);
  EXPECT_EQ(vide.Largeur, 0);
  EXPECT_EQ(vide.Gauche, 0);
  EXPECT_EQ(vide.Hauteur, 500);
}

}  // namespace
}  // namespace korvale
