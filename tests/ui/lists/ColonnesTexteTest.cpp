#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "toolkit/ui/Images.h"
#include "toolkit/ui/ObservateurTextes.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {
namespace {

struct TEleveFixture {
  std::string nom, prenom, classe;
};

// Students over a sort table; the class title comes from the manager, the others from the table.
class TGestionElevesFixture : public TGestionAffichageListeSecondaire {
 public:
  explicit TGestionElevesFixture(std::map<uint32_t, TEleveFixture> eleves)
      : TGestionAffichageListeSecondaire({"Nom", "Prenom", "Classe"}), eleves_(std::move(eleves)) {
    for (const auto& [ident, e] : eleves_) IdentsSource.push_back(ident);
  }
  void DonnerTexteCellule(const std::string& nom, uint32_t ident, std::string& texte, bool) override {
    const TEleveFixture& e = eleves_.at(ident);
    texte = nom == "Nom" ? e.nom : nom == "Prenom" ? e.prenom : e.classe;
  }
  void DonnerTitreColonne(const std::string& nom, std::string& texte) override {
    texte = nom == "Classe" ? "Classe (\xE9l\xE8ves)" : "";   // Windows-1252
  }
  std::map<uint32_t, TEleveFixture> eleves_;
};

struct FicheColonnesTexte {
  TForm* f;
  TLumSortedStringList* t;
  TGestionElevesFixture g{{{1, {"Martin", "L\xE9" "a", "2nde 1"}},
                           {2, {"Bernard", "Hugo", "1re 3"}},
                           {3, {"Petit", "Jade", "2nde 1"}},
                           {4, {"Durand", "Louis", "1re 3"}},
                           {5, {"Moreau", "Chlo\xE9", "2nde 1"}}}};
  FicheColonnesTexte() {
    InitialiserComposantsUI();
    f = new TForm(&Application());
    f->SetName("FicheColonnesTexte");
    f->SetBounds(20, 20, 380, 200);
    t = new TLumSortedStringList(f);
    t->SetParent(f);
    t->SetAlign(alClient);
    t->Liste()->SetFixedCols(0);
    t->Liste()->SetDefaultRowHeight(20);
    DeclarerColonnesTexte(*t, g, {{"Nom", 110, "KorConstNom", "Nom"}, {"Prenom", 110, "KorColonPrenomLong", "Prénom"},
                                  {"Classe", 110, "KorConstClasse", "Classe"}});
    g.Initialiser();
    ActualiserLignesTexte(*t->Liste(), g);
    t->SetNombreTris(2);
    f->Show();
  }
  ~FicheColonnesTexte() { delete f; }
  // The texts of a column in the list's row order, as its painter reads them.
  std::vector<std::string> Colonne(const std::string& nom) {
    std::vector<std::string> v;
    for (int32_t p = 1; p <= g.NombreLignes; ++p) {
      std::string texte;
      g.DonnerTexteCelluleAPosition(nom, static_cast<uint32_t>(p), texte);
      v.push_back(texte);
    }
    return v;
  }
};

TEST(ColonnesTexte, ColumnsComeFromTheTableAndTheCursorsSortTheManagersRows) {
  TSessionHeadless s;
  FicheColonnesTexte d;
  TLumStringList* l = d.t->Liste();
  ASSERT_EQ(l->DonnerNombreColonnes(), 3);
  EXPECT_EQ(l->DonnerLargeurColonneParNom("Prenom"), 110);
  EXPECT_EQ(l->RowCount(), l->FixedRows() + 5);
  EXPECT_EQ(l->Colonne(2)->Titre, "Prénom");
  EXPECT_EQ(l->Colonne(3)->Titre, "Classe (élèves)");   // the manager's title wins
  // Class, then name.
  d.t->DefinirColonneTri(1, "Classe");
  d.t->DefinirColonneTri(2, "Nom");
  d.t->SurTrierColonnes(d.t, TriChange1 | TriChange2);
  EXPECT_EQ(d.g.ColonneTri1, "Classe");
  EXPECT_EQ(d.g.ColonneTri2, "Nom");
  EXPECT_EQ(d.Colonne("Nom"), (std::vector<std::string>{"Bernard", "Durand", "Martin", "Moreau", "Petit"}));
  EXPECT_EQ(d.Colonne("Classe"), (std::vector<std::string>{"1re 3", "1re 3", "2nde 1", "2nde 1", "2nde 1"}));
  // First name alone.
  d.t->SetNombreTris(1);
  d.t->DefinirColonneTri(1, "Prenom");
  d.t->SurTrierColonnes(d.t, TriChange1);
  EXPECT_EQ(d.Colonne("Nom"), (std::vector<std::string>{"Moreau", "Bernard", "Petit", "Martin", "Durand"}));
}

// A column narrower than its title shows its short title; a column that holds the title, or
// one without a short title, shows the title.
TEST(ColonnesTexte, ANarrowColumnShowsItsShortTitle) {
  TSessionHeadless s;
  struct Cas {
    int32_t largeur;
    const char* court;
    const char* attendu;
  };
  for (const Cas& c : std::vector<Cas>{{120, "P.P.", "Professeur principal"},
                                       {60, "P.P.", "P.P."},
                                       {60, "", "Professeur principal"}}) {
    FicheColonnesTexte d;
    TColonneTexte colonne{"Prof", c.largeur, "", "Professeur principal"};
    colonne.TitreCourt = c.court;
    DeclarerColonnesTexte(*d.t, d.g, {colonne});
    std::vector<std::string> textes;
    TObservateurTextes avant = DefinirObservateurTextes([&textes](const TTexteDessine& t) { textes.push_back(t.Texte); });
    d.f->PaintAll();
    DefinirObservateurTextes(std::move(avant));
    EXPECT_NE(std::find(textes.begin(), textes.end(), c.attendu), textes.end()) << c.largeur << " " << c.court;
    const std::string autre = c.attendu == std::string("P.P.") ? "Professeur principal" : "P.P.";
    EXPECT_EQ(std::find(textes.begin(), textes.end(), autre), textes.end()) << c.largeur << " " << c.court;
  }
}

// The texts painted whose ink runs past their clip (a pixel of overhang allowed).
std::vector<std::string> TextesCoupes(TForm& f) {
  std::vector<std::string> coupes;
  TObservateurTextes avant = DefinirObservateurTextes([&coupes](const TTexteDessine& t) {
    if (t.Encre.Left < t.Clip.Left - 1 || t.Encre.Right > t.Clip.Right + 1) coupes.push_back(t.Texte);
  });
  f.PaintAll();
  DefinirObservateurTextes(std::move(avant));
  return coupes;
}

// A column narrower than its widest cell or its title (its short title where it has one; a
// masked column's mask) is widened until each shows whole; a wider column keeps its width, and
// a second widening changes nothing.
TEST(ColonnesTexte, ColumnsNarrowerThanTheirTextsWidenToThem) {
  TSessionHeadless s;
  FicheColonnesTexte d;
  d.f->SetBounds(20, 20, 700, 200);
  TLumStringList* l = d.t->Liste();
  l->SupprimerColonnes();
  TColonneTexte masquee{"Prenom", 10, "", "P"};
  masquee.Masquee = true;
  TColonneTexte courte{"Classe", 10, "", "Classe des \xC3\xA9l\xC3\xA8ves"};
  courte.TitreCourt = "Cl.";
  DeclarerColonnesTexte(*d.t, d.g, {{"Nom", 12, "", "Nom"}, masquee, courte, {"Large", 200, "", "Large"}});
  ActualiserLignesTexte(*l, d.g);
  EXPECT_FALSE(TextesCoupes(*d.f).empty());
  EXPECT_TRUE(l->ElargirColonnesAuContenu());
  EXPECT_EQ(TextesCoupes(*d.f), std::vector<std::string>{});
  EXPECT_FALSE(l->ElargirColonnesAuContenu());
  const struct {
    const char* colonne;
    const char* texte;   // the widest text the column shows
  } cas[] = {{"Nom", "Bernard"}, {"Prenom", MasqueColonneTexte}, {"Classe", "2nde 1"}};
  for (const auto& c : cas) {
    l->Canvas().Font = l->Font();
    EXPECT_EQ(l->DonnerLargeurColonneParNom(c.colonne), l->Canvas().TextWidth(c.texte) + 2 * 3 + 1) << c.colonne;
  }
  EXPECT_EQ(l->DonnerLargeurColonneParNom("Large"), 200);
}

// The widths a column measured are remembered between fills, by font and text: a refill in a
// larger font, a row whose text became longer, a row whose cell is drawn bold widen the column
// again to what each now shows.
TEST(ColonnesTexte, AColumnMeasuredAgainFollowsItsNewFontsAndTexts) {
  TSessionHeadless s;
  FicheColonnesTexte d;
  TLumStringList* l = d.t->Liste();
  l->SupprimerColonnes();
  bool gras = false;
  TOptionsColonnesTexte options;
  options.PreparerCellule = [&gras](TCanvas& c, const std::string&, uint32_t position) {
    if (gras && position == 1) c.Font.Style = fsBold;
  };
  DeclarerColonnesTexte(*d.t, d.g, {{"Nom", 10, "", "N"}}, options);
  ActualiserLignesTexte(*l, d.g);
  ASSERT_TRUE(l->ElargirColonnesAuContenu());
  const auto largeur = [l](const std::string& texte, int32_t taille, TFontStyles style) {
    TBitmap mesure(1, 1);
    mesure.Canvas().Font = l->Font();
    mesure.Canvas().Font.SetSize(taille);
    mesure.Canvas().Font.Style = style;
    return mesure.Canvas().TextWidth(texte) + 2 * 3 + 1;
  };
  const int32_t taille = l->Font().Size();
  ASSERT_EQ(l->DonnerLargeurColonneParNom("Nom"), largeur("Bernard", taille, 0));
  const struct {
    const char* quoi;
    std::function<void()> changer;
    const char* texte;   // the widest text the column shows then
    int32_t taille;
    TFontStyles style;
  } cas[] = {
      {"larger font", [&] { l->ChangeFont([&](TFont& f) { f.SetSize(taille + 4); }); }, "Bernard", taille + 4, 0},
      {"longer text", [&] { d.g.eleves_.at(2).nom = "Bernardinelli"; }, "Bernardinelli", taille + 4, 0},
      {"bold cell", [&] { gras = true; }, "Bernardinelli", taille + 4, fsBold},
  };
  for (const auto& c : cas) {
    c.changer();
    d.t->DefinirColonneTri(1, "Nom");
    d.t->SurTrierColonnes(d.t, TriChange1);
    ActualiserLignesTexte(*l, d.g);
    EXPECT_TRUE(l->ElargirColonnesAuContenu()) << c.quoi;
    EXPECT_EQ(l->DonnerLargeurColonneParNom("Nom"), largeur(c.texte, c.taille, c.style)) << c.quoi;
  }
}

TEST(ColonnesTexte, SnapshotSortedByClassThenName) {
  TSessionHeadless s;
  FicheColonnesTexte d;
  d.t->DefinirLibelleTri(1, "1er tri");
  d.t->DefinirLibelleTri(2, "2e tri");
  d.t->DefinirColonneTri(1, "Classe");
  d.t->DefinirColonneTri(2, "Nom");
  d.t->SurTrierColonnes(d.t, TriChange1 | TriChange2);
  s.processMessages();
  VerifierImageReference(s, *d.f, "colonnes_texte");
}

}  // namespace
}  // namespace korvale
