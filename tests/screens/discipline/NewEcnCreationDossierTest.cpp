#include "screens/discipline/NewEcnCreationDossier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "screens/discipline/EcnMotifDossier.h"
#include "screens/discipline/KorLignesDossierEleve.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/EcnSelection.h"
#include "tests/screens/discipline/DossiersEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"

namespace korvale {
namespace {

class FicheDossier : public essai::DossiersEcransDeTest {
 protected:
  void SetUp() override {
    DossiersEcransDeTest::SetUp();
    bagarre = Objet(GOD_Comportement, "Bagarre");
    insolence = Objet(GOD_Comportement, "Insolence");
    asthme = Objet(GOD_Sante, "Asthme");
    conflit = Objet(GOD_Social, "Conflit familial");
    ASSERT_TRUE(CreerLieuDossier(GLD_VieScolaire, "Cour"));
    cour = TableLieuDossier().NumeroCourant();
    for (const char* nom : {"Martin Paul", "Dupont Anne"}) {
      TArticleActeurDossier a{};
      a.Nom.Ecrire(nom);
      ASSERT_TRUE(TableActeurDossier().Creer(OctetsArticle(a)));
      acteurs.push_back(TableActeurDossier().NumeroCourant());
    }
    for (const char* nom : {"DURAND", "PETIT", "ROUX"}) eleves.push_back(NouvelEleve(nom));
  }
  static TNewFicheCreationDossier& Fiche() { return *NewFicheCreationDossier; }
  // The dossiers of `eleve`, in date order.
  static std::vector<TArticleDossier> DossiersDe(uint32_t eleve) {
    std::vector<TArticleDossier> v;
    ParcourirDossiersEleve(eleve, [&] {
      v.push_back(DossierCourant());
      return false;
    });
    return v;
  }
  static int32_t Ligne(TComboBox& c, intptr_t objet) { return c.Items().IndexOfObject(objet); }

  uint32_t bagarre = 0, insolence = 0, asthme = 0, conflit = 0, cour = 0;
  std::vector<uint32_t> acteurs, eleves;
};

// The context by category, and the model record: only the category's context fields, the comment
// cut to 255, expanded and extracted, the publication flag kept.
TEST_F(FicheDossier, TheModelKeepsOnlyTheCategorysContext) {
  struct Cas {
    uint8_t categorie;
    TContexteDossier contexte;
  };
  const Cas cas[] = {{GOD_Comportement, {true, true, true}}, {GOD_Sante, {true, false, true}},
                     {GOD_Social, {false, false, false}},   {GOD_Divers, {true, true, true}},
                     {5, {false, false, false}}};
  for (const Cas& c : cas) {
    EXPECT_EQ(DonnerContexteCategorieDossier(c.categorie), c.contexte) << int(c.categorie);
    TSaisieDossier s;
    s.Categorie = c.categorie;
    s.Objet = 7;
    s.Agent = 3;
    s.Lieu = 11;
    s.Victime = 12;
    s.Temoin = 13;
    s.Date = 45000;
    s.Commentaire = std::string(300, 'c');
    s.PublicationWeb = c.categorie == GOD_Sante;
    const TArticleDossier m = ConstruireModeleDossier(s);
    EXPECT_EQ(m.GenreCategorieDossier, c.categorie);
    EXPECT_EQ(m.NumeroObjetDossier, 7u);
    EXPECT_EQ(m.NumeroAgent, 3u);
    EXPECT_EQ(double{m.DateDossier}, 45000);
    EXPECT_EQ(m.Commentaire.Lire(), std::string(255, 'c'));
    EXPECT_EQ(m.NumeroLieuDossier, c.contexte.Lieu ? 11u : 0u) << int(c.categorie);
    EXPECT_EQ(m.NumeroVictime, c.contexte.Victime ? 12u : 0u) << int(c.categorie);
    EXPECT_EQ(m.NumeroTemoin, c.contexte.Temoin ? 13u : 0u) << int(c.categorie);
    EXPECT_EQ(m.Deploye, 1);
    EXPECT_EQ(m.Extrait, 1);
    EXPECT_EQ(m.PublicationWeb, c.categorie == GOD_Sante ? 1 : 0);
  }
}

// One order per student: three students give three dossiers alike; a student the base does not
// hold fails alone, the others are made and the failure is told once; a modification rewrites the
// one dossier given.
TEST_F(FicheDossier, EachStudentGetsADossierAndFailuresAreGathered) {
  TSaisieDossier s;
  s.Categorie = GOD_Comportement;
  s.Objet = bagarre;
  s.Lieu = cour;
  s.Victime = acteurs[0];
  s.Date = Jour(3);
  s.Commentaire = "Dans la cour";
  const TArticleDossier modele = ConstruireModeleDossier(s);
  EXPECT_EQ(EnregistrerDossiersSurModele(eleves, 0, modele), "");
  for (uint32_t e : eleves) {
    const std::vector<TArticleDossier> d = DossiersDe(e);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].NumeroObjetDossier, bagarre);
    EXPECT_EQ(d[0].GenreCategorieDossier, GOD_Comportement);
    EXPECT_EQ(d[0].NumeroLieuDossier, cour);
    EXPECT_EQ(d[0].NumeroVictime, acteurs[0]);
    EXPECT_EQ(double{d[0].DateDossier}, Jour(3));
    EXPECT_EQ(d[0].Commentaire.Lire(), "Dans la cour");
  }
  const uint32_t nombre = TableDossier().Nombre();
  const std::string echecs = EnregistrerDossiersSurModele({eleves[0], 987654, eleves[1]}, 0, modele);
  EXPECT_FALSE(echecs.empty());
  EXPECT_EQ(TableDossier().Nombre(), nombre + 2);

  const uint32_t dossier = DonnerDossiersEleve(eleves[2]).front();
  s.Categorie = GOD_Social;
  s.Objet = conflit;
  EXPECT_EQ(EnregistrerDossiersSurModele({eleves[2]}, dossier, ConstruireModeleDossier(s)), "");
  ASSERT_TRUE(LireArticleXi(TableDossier().Xi(), dossier));
  EXPECT_EQ(DossierCourant().NumeroObjetDossier, conflit);
  EXPECT_EQ(DossierCourant().NumeroLieuDossier, 0u);
  EXPECT_EQ(TableDossier().Nombre(), nombre + 2);
}

// Through real input: the form opens on "choose a category", nothing to validate and no context;
// the category combo moved down by keyboard to behaviour shows the three context panels and picks
// its first subject; on to social the context group goes and the dialog shrinks; "Valider" makes
// one dossier per student with what the form holds, without the context chosen before. While the
// form is open the general parameters refuse a page change.
TEST_F(FicheDossier, TheKeyboardChoosesTheCategoryAndValiderCreatesTheDossiers) {
  Droits(true);
  auto& interdit = CrochetsParamGeneraux().ChangementPageInterdit;
  ASSERT_TRUE(interdit.EstRempli());
  EXPECT_EQ(interdit.Unite(), "NewEcnCreationDossier");
  EXPECT_FALSE(interdit());
  session->script("saisie", [&](TSessionHeadless& x) {
    TNewFicheCreationDossier& f = Fiche();
    EXPECT_TRUE(interdit());
    EXPECT_EQ(f.Categorie, 5);
    EXPECT_FALSE(f.BtnValider->Enabled());
    EXPECT_FALSE(f.GBContexte->Visible());
    EXPECT_EQ(f.ComboCategorie->ItemIndex(), 0);
    EXPECT_EQ(f.ComboAgent->Items()[0], " ");
    EXPECT_EQ(f.LabelMotif->Font().Color, clBlack);
    const int32_t hauteurSansContexte = f.Height();
    f.ComboCategorie->SetFocus();
    x.key(VK_DOWN);
    EXPECT_EQ(f.Categorie, GOD_Comportement);
    EXPECT_TRUE(f.GBContexte->Visible());
    EXPECT_TRUE(f.PanelLieu->Visible() && f.PanelVictime->Visible() && f.PanelTemoin->Visible());
    EXPECT_EQ(f.ObjetDossier, bagarre);
    EXPECT_TRUE(f.BtnValider->Enabled());
    const int32_t hauteurComportement = f.Height();
    EXPECT_GT(hauteurComportement, hauteurSansContexte);
    f.ComboLieu->SetItemIndex(Ligne(*f.ComboLieu, cour));
    f.ComboVictime->SetItemIndex(Ligne(*f.ComboVictime, acteurs[1]));
    // The subject chosen with the keyboard.
    f.ComboObjet->SetFocus();
    x.key(VK_DOWN);
    EXPECT_EQ(f.ObjetDossier, insolence);
    VerifierImageReference(x, f, "fiche_creation_dossier_comportement");
    // Health: place and witness only.
    f.ComboCategorie->SetFocus();
    x.key(VK_DOWN);
    EXPECT_TRUE(f.PanelLieu->Visible() && !f.PanelVictime->Visible() && f.PanelTemoin->Visible());
    EXPECT_EQ(f.ObjetDossier, asthme);
    x.key(VK_DOWN);
    EXPECT_EQ(f.Categorie, GOD_Social);
    EXPECT_FALSE(f.GBContexte->Visible());
    EXPECT_EQ(f.Height(), hauteurSansContexte);
    EXPECT_EQ(f.ObjetDossier, conflit);
    x.click(f.BtnValider);
  });
  EXPECT_EQ(OuvrirFicheCreationDossier(eleves, 0, 0, 0), 1);
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_FALSE(interdit());
  for (uint32_t e : eleves) {
    const std::vector<TArticleDossier> d = DossiersDe(e);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].GenreCategorieDossier, GOD_Social);
    EXPECT_EQ(d[0].NumeroObjetDossier, conflit);
    EXPECT_EQ(d[0].NumeroLieuDossier, 0u);
    EXPECT_EQ(d[0].NumeroVictime, 0u);
  }
}

// Reselecting the category keeps the subject chosen; a category without subjects leaves nothing
// to validate and the subject's label red; Escape cancels and makes nothing.
TEST_F(FicheDossier, TheSameCategoryKeepsTheSubjectAndAnEmptyOneBlocksValidation) {
  Droits(true);
  session->script("saisie", [&](TSessionHeadless& x) {
    TNewFicheCreationDossier& f = Fiche();
    f.ComboCategorie->SetFocus();
    x.key(VK_DOWN);
    f.ComboObjet->SetFocus();
    x.key(VK_DOWN);
    EXPECT_EQ(f.ComboObjet->ItemIndex(), 1);
    EXPECT_EQ(f.ObjetDossier, insolence);
    f.ComboObjetSelect(f.ComboCategorie);
    EXPECT_EQ(f.ObjetDossier, insolence);
    f.ComboCategorie->SetFocus();
    x.key(VK_END);
    EXPECT_EQ(f.Categorie, GOD_Divers);
    EXPECT_EQ(f.ObjetDossier, 0u);
    EXPECT_FALSE(f.BtnValider->Enabled());
    EXPECT_EQ(f.LabelMotif->Font().Color, clRed);
    EXPECT_TRUE(f.GBContexte->Visible());
    x.key(VK_ESCAPE);
  });
  EXPECT_EQ(OuvrirFicheCreationDossier(eleves, 0, 0, 0), 2);
  EXPECT_EQ(TableDossier().Nombre(), 0u);
}

// Opening a dossier: without the right every field is disabled, no attached button nor "Valider",
// the one button says "Fermer"; a dossier whose subject is gone opens on no category, nothing to
// validate; the dates stay within the bounds given, the school year's where one is 0.
TEST_F(FicheDossier, ADossierOpensReadOnlyWithoutTheRightAndAVanishedSubjectGivesNoCategory) {
  const uint32_t dossier = Dossier(eleves[0], asthme, Jour(4));
  ASSERT_TRUE(LireArticleXi(TableDossier().Xi(), dossier));
  session->script("detail", [&](TSessionHeadless& x) {
    TNewFicheCreationDossier& f = Fiche();
    EXPECT_FALSE(f.DroitModification);
    EXPECT_EQ(f.Categorie, GOD_Sante);
    EXPECT_EQ(f.ObjetDossier, asthme);
    EXPECT_EQ(f.ComboLieu->Items()[0], "Aucun");
    EXPECT_EQ(f.ComboAgent->Items()[0], "Aucun");
    for (TWinControl* c : std::initializer_list<TWinControl*>{f.ChoixDate, f.ComboCategorie, f.ComboObjet, f.ComboAgent,
                                                             f.ComboLieu, f.EditCommentaire})
      EXPECT_FALSE(c->Enabled()) << c->Name();
    for (TButton* b : {f.BtnMotifs, f.BtnLieu, f.BtnVictime, f.BtnTemoin, f.BtnValider}) EXPECT_FALSE(b->Visible()) << b->Name();
    EXPECT_EQ(f.BtnAnnuler->Caption(), "Fermer");
    EXPECT_EQ(f.ChoixDate->Date(), Jour(4));
    EXPECT_EQ(f.ChoixDate->MinDate(), Jour(2));
    EXPECT_EQ(f.ChoixDate->MaxDate(), ParametresBase().FinAnneeScolaire);
    x.click(f.BtnAnnuler);
  });
  EXPECT_EQ(OuvrirFicheCreationDossier({eleves[0]}, dossier, Jour(2), 0), 2);

  Droits(true);
  const uint32_t orphelin = Dossier(eleves[1], 987654, Jour(5));
  session->script("orphelin", [&](TSessionHeadless& x) {
    TNewFicheCreationDossier& f = Fiche();
    EXPECT_EQ(f.Categorie, 5);
    EXPECT_EQ(f.ObjetDossier, 0u);
    EXPECT_FALSE(f.BtnValider->Enabled());
    EXPECT_EQ(f.ComboCategorie->ItemIndex(), 0);
    x.key(VK_ESCAPE);
  });
  EXPECT_EQ(OuvrirFicheCreationDossier({eleves[1]}, orphelin, 0, 0), 2);
}

// The page-change hook answers true while the multi-criteria selection window shows too.
TEST_F(FicheDossier, ThePageChangeHookFollowsTheSelectionWindowToo) {
  auto& interdit = CrochetsParamGeneraux().ChangementPageInterdit;
  CreerFicheSelection();
  ASSERT_NE(FicheSelection, nullptr);
  EXPECT_FALSE(interdit());
  FicheSelection->Show();
  EXPECT_TRUE(interdit());
  FicheSelection->Hide();
  EXPECT_FALSE(interdit());
  LibererFicheMemorisee(FicheSelection);
}

// The reasons button opens the reasons window; a reason made there is offered at once and the
// subject chosen before stays chosen.
TEST_F(FicheDossier, AReasonMadeFromTheReasonsButtonIsOffered) {
  Droits(true);
  session->script("saisie", [&](TSessionHeadless& x) {
    TNewFicheCreationDossier& f = Fiche();
    f.ComboCategorie->SetFocus();
    x.key(VK_DOWN);
    ASSERT_EQ(f.Categorie, GOD_Comportement);
    EXPECT_EQ(f.ComboObjet->Items().Count(), 2);
    x.click(f.BtnMotifs);
    EXPECT_EQ(f.ComboObjet->Items().Count(), 3);
    EXPECT_EQ(f.ObjetDossier, bagarre);
    x.key(VK_ESCAPE);
  });
  session->script("motifs ouvre", [](TSessionHeadless& x) {
    CliquerCellule(x, *FicheMotifDossier->Listes[GOD_Comportement], 0, 0);
  });
  session->script("motifs", [](TSessionHeadless& x) {
    x.typeText("Agression");
    x.key(VK_RETURN);
  });
  session->script("fermer", [](TSessionHeadless& x) { x.click(FicheMotifDossier->BtnFermer); });
  EXPECT_EQ(OuvrirFicheCreationDossier(eleves, 0, 0, 0), 2);
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_NE(RechercherObjetDossierDeNom(GOD_Comportement, "Agression"), 0u);
}

}  // namespace
}  // namespace korvale
