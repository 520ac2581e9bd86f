#include "screens/discipline/EcnMotifDossier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/schoollife/KorObjetDossier.h"
#include "screens/discipline/KorAffObjetDossier.h"
#include "tests/screens/discipline/DossiersEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"

namespace korvale {
namespace {

class MotifsDossier : public essai::DossiersEcransDeTest {
 protected:
  static std::vector<std::string> Noms(uint8_t categorie) {
    std::vector<std::string> v;
    ParcourirObjetsDossierDuGenre(categorie, [&] {
      v.push_back(DonnerNomObjetDossierCourant());
      return false;
    });
    return v;
  }
  static TFicheMotifDossier& Fiche() { return *FicheMotifDossier; }
  // The creation row's cell of category `categorie` clicked, then `texte` typed and Enter.
  void Creer(const std::string& nom, uint8_t categorie, const std::string& texte) {
    session->script(nom + " ouvre", [categorie](TSessionHeadless& x) {
      CliquerCellule(x, *Fiche().Listes[categorie], 0, 0);
    });
    session->script(nom, [texte](TSessionHeadless& x) {
      x.typeText(texte);
      x.key(VK_RETURN);
    });
  }
};

// A reason's label follows the subjects' one rule: trimmed, cut to 40, an empty one ignored, a
// label its category holds (whatever the case) refused as a name already in the list with a beep,
// the same label free in another category, a new reason white. A reason used by a dossier is never
// deleted; another may be.
TEST_F(MotifsDossier, ALabelIsTrimmedUniqueInItsCategoryAndAUsedReasonStays) {
  struct Cas {
    uint8_t categorie;
    std::string texte;
    TIssueEdition issue;
    std::string cle;
    std::string nom;   // the reason made, when one is
  };
  const Cas cas[] = {
      {GOD_Comportement, "  Insolence  ", TIssueEdition::Fait, "", "Insolence"},
      {GOD_Comportement, "   ", TIssueEdition::Rien, "", ""},
      {GOD_Comportement, "INSOLENCE", TIssueEdition::Refuse, "KorConstNomDejaDansListe", ""},
      {GOD_Sante, "Insolence", TIssueEdition::Fait, "", "Insolence"},
      {GOD_Divers, std::string(41, 'z'), TIssueEdition::Fait, "", std::string(40, 'z')},
  };
  for (const Cas& c : cas) {
    const uint32_t avant = CompterObjetsDossierDuGenre(c.categorie);
    const TResultatEdition r = EnregistrerLibelleMotifDossier(c.categorie, true, c.texte);
    EXPECT_EQ(r.Issue, c.issue) << c.texte;
    EXPECT_EQ(std::string(r.Cle), c.cle) << c.texte;
    EXPECT_EQ(r.Bip, c.issue == TIssueEdition::Refuse) << c.texte;
    EXPECT_EQ(CompterObjetsDossierDuGenre(c.categorie), avant + (c.nom.empty() ? 0 : 1)) << c.texte;
    if (c.nom.empty()) continue;
    EXPECT_EQ(DonnerNomObjetDossierCourant(), c.nom);
    EXPECT_EQ(ObjetDossierCourant().Couleur, int32_t(clWhite));
  }
  // Renaming to the label another reason of the category has is refused the same way.
  ASSERT_NE(Objet(GOD_Comportement, "Bagarre"), 0u);
  EXPECT_EQ(std::string(EnregistrerLibelleMotifDossier(GOD_Comportement, false, "insolence").Cle), "KorConstNomDejaDansListe");
  EXPECT_EQ(DonnerNomObjetDossierCourant(), "Bagarre");

  const uint32_t utilise = RechercherObjetDossierDeNom(GOD_Comportement, "Insolence");
  ASSERT_NE(Dossier(NouvelEleve("DURAND"), utilise, Jour(1)), 0u);
  ASSERT_TRUE(LireArticleXi(TableObjetDossier().Xi(), utilise));
  const TResultatEdition refus = DemanderSuppressionMotifDossier();
  EXPECT_EQ(refus.Issue, TIssueEdition::Refuse);
  EXPECT_EQ(std::string(refus.Cle), "EcnParametreDossierObjetDossierUtilise");
  ASSERT_TRUE(LireArticleXi(TableObjetDossier().Xi(), RechercherObjetDossierDeNom(GOD_Sante, "Insolence")));
  EXPECT_EQ(DemanderSuppressionMotifDossier().Issue, TIssueEdition::Fait);
}

// Without the right to change dossiers the four lists show their reasons from the first one, with
// no creation row and no entry; "Fermer" answers false.
TEST_F(MotifsDossier, WithoutTheRightTheListsOnlyShowTheReasons) {
  Objet(GOD_Comportement, "Bagarre");
  Objet(GOD_Comportement, "Retards");
  Objet(GOD_Social, "Conflit familial");
  session->script("consultation", [](TSessionHeadless& x) {
    TFicheMotifDossier& f = Fiche();
    EXPECT_FALSE(f.AvecModification);
    const int32_t nombres[4] = {2, 0, 1, 0};
    for (uint8_t c = 0; c < 4; ++c) {
      EXPECT_EQ(f.Listes[c]->FixedRows(), 0) << int(c);
      EXPECT_EQ(f.Listes[c]->LumOptions(), 0) << int(c);
      EXPECT_EQ(f.Listes[c]->RowCount(), std::max(1, nombres[c])) << int(c);  // a grid keeps one row
      EXPECT_EQ(f.Listes[c]->Tag, c);
      EXPECT_EQ(f.Pastilles[c]->Color(), DonnerCouleurCategorieDossier(c));
    }
    // The first row shows the category's first reason in label order.
    EXPECT_TRUE(f.ListeObjetSurAccederAuPremier(f.Listes[GOD_Comportement], {0, 0}));
    EXPECT_EQ(DonnerNomObjetDossierCourant(), "Bagarre");
    EXPECT_EQ(f.ListeObjetSurAccederInfoFantome(f.Listes[GOD_Comportement], 0, 0), "Suppression de Bagarre");
    x.click(f.BtnFermer);
  });
  EXPECT_FALSE(OuvrirMotifsDossier());
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// With the right: a reason typed on a list's creation row is made in that list's category,
// trimmed; the same label again is refused with its message; the delete key refuses a used reason
// with its message and deletes an unused one at once, without a question.
TEST_F(MotifsDossier, TheCreationRowMakesAReasonAndDeletionAsksNothing) {
  Droits(true);
  const uint32_t bagarre = Objet(GOD_Comportement, "Bagarre");
  Objet(GOD_Divers, "Oubli");
  ASSERT_NE(Dossier(NouvelEleve("DURAND"), bagarre, Jour(1)), 0u);
  Creer("asthme", GOD_Sante, "  Asthme ");
  Creer("asthme encore", GOD_Sante, "ASTHME");
  session->script("suppressions", [this](TSessionHeadless& x) {
    TFicheMotifDossier& f = Fiche();
    EXPECT_TRUE(f.AvecModification);
    EXPECT_EQ(f.Listes[GOD_Sante]->FixedRows(), 1);
    EXPECT_EQ(f.Listes[GOD_Sante]->RowCount(), 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Ce nom est d\xE9j\xE0 dans la liste.");
    CliquerCellule(x, *f.Listes[GOD_Comportement], 0, 1);
    x.key(VK_DELETE);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Ce motif est utilis\xE9.");
    CliquerCellule(x, *f.Listes[GOD_Divers], 0, 1);
    x.key(VK_DELETE);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(f.Listes[GOD_Divers]->RowCount(), 1);
    x.click(f.BtnFermer);
  });
  EXPECT_FALSE(OuvrirMotifsDossier());
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(Noms(GOD_Sante), std::vector<std::string>{"Asthme"});
  EXPECT_EQ(Noms(GOD_Comportement), std::vector<std::string>{"Bagarre"});
  EXPECT_TRUE(Noms(GOD_Divers).empty());
}

// Each list is as wide as its column under its header; one whose reasons overflow it is wider, for
// its scroll bar, within its place: no list runs past the window.
TEST_F(MotifsDossier, EachListIsAsWideAsItsColumnAndItsScrollBar) {
  Droits(true);
  Objet(GOD_Comportement, "Bagarre");
  Objet(GOD_Sante, "Asthme");
  for (int i = 1; i <= 24; ++i) Objet(GOD_Divers, "Oubli de mat\xE9riel " + std::to_string(i));
  session->script("motifs", [](TSessionHeadless& x) {
    TFicheMotifDossier& f = Fiche();
    const int32_t large = f.Listes[GOD_Divers]->Width(), etroite = f.Listes[GOD_Sante]->Width();
    EXPECT_EQ(etroite, f.Listes[GOD_Comportement]->Width());
    EXPECT_GT(large, etroite);
    EXPECT_LE(large, etroite + GetSystemMetrics(SM_CXVSCROLL));
    for (TLumStringList* l : f.Listes) {
      EXPECT_LE(f.ScreenToClient(l->ClientToScreen({l->ClientWidth(), 0})).X, f.ClientWidth());
      EXPECT_EQ(l->Left(), 0);
      EXPECT_EQ(l->Top(), 45);
      EXPECT_EQ(l->Height(), 332);
    }
    VerifierImageReference(x, f, "motifs_dossier");
    x.click(f.BtnFermer);
  });
  EXPECT_FALSE(OuvrirMotifsDossier());
  EXPECT_EQ(session->pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
