#include "screens/discipline/KorLignesDossierEleve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/general/SelectionCourante.h"
#include "tests/screens/discipline/VieScolaireDeTest.h"

namespace korvale {
namespace {

class LignesDossierEleve : public essai::DossiersDeTest {
 protected:
  void TearDown() override {
    DetruireTableLignesDossierEleve();
    DossiersDeTest::TearDown();
  }
  // Every row in key order.
  static std::vector<TLigneDossierEleve> Lignes() {
    std::vector<TLigneDossierEleve> lignes;
    ParcourirLignesDossierEleve([&] { return lignes.push_back(LigneDossierEleveCourante()), false; });
    return lignes;
  }
  static std::vector<uint32_t> DossiersListes(const std::vector<uint32_t>& eleves, double debut, double fin) {
    RemplirTableLignesDossierEleve(eleves, fin, debut);
    std::vector<uint32_t> dossiers;
    for (const TLigneDossierEleve& l : Lignes())
      if (l.EstLigneDossier) dossiers.push_back(l.NumeroDossier);
    return dossiers;
  }
};

// Only the day part of the dossier's date is compared with the window; a cleared extraction mark
// is never listed; one bound alone lists nothing, no bound lists every marked dossier.
TEST_F(LignesDossierEleve, TheWindowAndTheExtractionMarkChooseTheDossiers) {
  const uint32_t eleve = NouvelEleve("DURAND"), objet = Objet(GOD_Comportement, "Bagarre");
  const uint32_t avant = Dossier(eleve, objet, Jour(0));
  const uint32_t finSoir = Dossier(eleve, objet, Jour(4) + 23.0 / 24 + 59.0 / 1440);
  const uint32_t lendemain = Dossier(eleve, objet, Jour(5));
  ASSERT_NE(Dossier(eleve, objet, Jour(2), true, 0), 0u);  // its extraction mark cleared
  struct Cas {
    double debut, fin;
    std::vector<uint32_t> listes;
  };
  for (const Cas& c : {Cas{Jour(1), Jour(4), {finSoir}}, Cas{Jour(0), Jour(5), {avant, finSoir, lendemain}},
                       Cas{Jour(2), Jour(2), {}},  // the unmarked dossier's day
                       Cas{Jour(0), 0, {}}, Cas{0, Jour(5), {}}, Cas{0, 0, {avant, finSoir, lendemain}}})
    EXPECT_EQ(DossiersListes({eleve}, c.debut, c.fin), c.listes) << c.debut << "-" << c.fin;
}

// A collapsed dossier is one row; an expanded one brings its elements in their order, the last
// alone closing the dossier; titles and contexts; a social dossier shows no context.
TEST_F(LignesDossierEleve, DossierAndElementRows) {
  const uint32_t eleve = NouvelEleve("DURAND"), autre = NouvelEleve("MARTIN");
  const uint32_t bagarre = Objet(GOD_Comportement, "Bagarre"), famille = Objet(GOD_Social, "Famille");
  ASSERT_TRUE(CreerLieuDossier(GOD_Comportement, "Cour"));
  const uint32_t cour = TableLieuDossier().NumeroCourant();
  ASSERT_TRUE(CreerActeurDossier("LEGRAND"));
  const uint32_t victime = TableActeurDossier().NumeroCourant();
  TArticleDossier modele;
  const auto avecContexte = [&](uint32_t dossier) {
    modele = CopieArticle<TArticleDossier>(TableDossier(), dossier);
    modele.NumeroLieuDossier = cour;
    modele.NumeroVictime = victime;
    ASSERT_TRUE(TableDossier().SurReference(dossier, [&] { return TableDossier().ModifierArticle(OctetsArticle(modele)); }));
  };
  const uint32_t deploye = Dossier(eleve, bagarre, Jour(1));
  avecContexte(deploye);
  const uint32_t replie = Dossier(eleve, bagarre, Jour(2), false);
  const uint32_t social = Dossier(eleve, famille, Jour(3));
  avecContexte(social);
  const uint32_t absence = NouvelleAbsence(eleve, Place(1, 0), Place(2, 19), 0, 400);
  const uint32_t retard = NouveauRetard(eleve, Place(1, 3));
  ASSERT_NE(Element(deploye, GED_Absence, absence), 0u);
  ASSERT_NE(Element(deploye, GED_Retard, retard), 0u);
  ASSERT_NE(Element(replie, GED_Retard, retard), 0u);

  RemplirTableLignesDossierEleve({eleve}, Jour(5), Jour(0));
  const std::vector<TLigneDossierEleve> l = Lignes();
  ASSERT_EQ(l.size(), 5u);
  struct Attendu {
    uint32_t dossier;
    bool dossierRow, derniere;
    const char* lettre;
  };
  const Attendu attendu[] = {{deploye, true, false, ""}, {deploye, false, false, "A"}, {deploye, false, true, "R"},
                             {replie, true, false, ""}, {social, true, false, ""}};
  for (size_t i = 0; i < l.size(); ++i) {
    EXPECT_EQ(+l[i].NumeroDossier, attendu[i].dossier) << i;
    EXPECT_EQ(bool(l[i].EstLigneDossier), attendu[i].dossierRow) << i;
    EXPECT_EQ(bool(l[i].EstDerniereLigneDossier), attendu[i].derniere) << i;
    EXPECT_EQ(l[i].LettreGenre.Lire(), attendu[i].lettre) << i;
    EXPECT_EQ(+l[i].CouleurCategorie, DonnerCouleurCategorieDossier(i == 4 ? GOD_Social : GOD_Comportement)) << i;
  }
  EXPECT_EQ(l[0].Titre.Lire(), "Bagarre - " + DateCourteVersTexte(Jour(1)).substr(0, 6) +
                                   DateCourteVersTexte(Jour(1)).substr(8, 2));
  EXPECT_EQ(l[0].Contexte.Lire(), " Lieu : Cour Victime : LEGRAND");
  EXPECT_EQ(l[4].Contexte.Lire(), "");  // social: no context though place and victim are set
  EXPECT_TRUE(l[0].Deploye && l[0].AvecElements);
  EXPECT_TRUE(!l[3].Deploye && l[3].AvecElements);
  EXPECT_FALSE(l[4].AvecElements);
  EXPECT_EQ(l[1].NomElement.Lire(), "Absence");
  EXPECT_EQ(l[1].TexteDate.Lire(), "Du " + DateCourteVersTexte(Jour(1)).substr(0, 5) + " au " +
                                       DateCourteVersTexte(Jour(2)).substr(0, 5));
  EXPECT_EQ(l[2].NomElement.Lire(), "Retard");
  EXPECT_EQ(l[2].TexteDate.Lire(), DateCourteVersTexte(Jour(1)).substr(0, 5));
  EXPECT_EQ(+l[1].CouleurGenre, DonnerCouleurGenreElement(GED_Absence));

  // Two students: each title starts with the student's name; his rows follow the name order.
  Dossier(autre, bagarre, Jour(1), false);
  RemplirTableLignesDossierEleve({eleve, autre}, Jour(5), Jour(0));
  const std::vector<TLigneDossierEleve> deux = Lignes();
  ASSERT_EQ(deux.size(), 6u);
  EXPECT_EQ(deux[0].Titre.Lire().rfind("DURAND", 0), 0u) << deux[0].Titre.Lire();
  EXPECT_EQ(deux[5].Titre.Lire().rfind("MARTIN", 0), 0u) << deux[5].Titre.Lire();

  // Switching the current row's dossier sends its expanded mark the other way.
  ASSERT_TRUE(LireArticleXi(TableLignesDossierEleve, 1));
  ASSERT_EQ(LigneDossierEleveCourante().NumeroDossier, deploye);
  EXPECT_TRUE(InverserDeploiementLigneDossier());
  EXPECT_EQ(CopieArticle<TArticleDossier>(TableDossier(), deploye).Deploye, 0);
  RemplirTableLignesDossierEleve({eleve}, Jour(5), Jour(0));
  EXPECT_EQ(Lignes().size(), 3u);
}

// A communication filing a letter shows the letter type's name and carries its contact action;
// one without a letter shows the action's name and none; a reception is received.
TEST_F(LignesDossierEleve, CommunicationRows) {
  const uint32_t eleve = NouvelEleve("DURAND"), objet = Objet(GOD_Divers, "Suivi");
  ASSERT_TRUE(CreerActionDeSuivi("Lettre remise", "LR", 1));
  const uint32_t envoi = TableActionDeSuivi().NumeroCourant();
  ASSERT_TRUE(ModifierEnvoiActionDeSuivi(1));
  ASSERT_TRUE(CreerActionDeSuivi("Appel du pere", "AP", 2));
  const uint32_t reception = TableActionDeSuivi().NumeroCourant();
  ASSERT_TRUE(ModifierEnvoiActionDeSuivi(0));
  TArticleLettreType lettre{};
  lettre.Libelle.Ecrire("Convocation");
  ASSERT_TRUE(CreerLettreType(lettre));
  TArticleCourrierEnvoye courrier{};
  courrier.Destinataire = eleve;
  courrier.LettreType = TableLettreType().NumeroCourant();
  courrier.Date = Jour(1);
  ASSERT_TRUE(TableCourrierEnvoye().Creer(OctetsArticle(courrier)));
  const uint32_t envoye = TableCourrierEnvoye().NumeroCourant();
  const auto communication = [&](uint32_t action, uint32_t lettreEnvoyee) {
    TArticleCommunication c{};
    c.Eleve = eleve;
    c.Date = Jour(1);
    c.Action = action;
    c.CourrierEnvoye = lettreEnvoyee;
    c.Interlocuteur.Ecrire("Mme DURAND");
    c.Commentaire.Ecrire("Ligne 1\r\nLigne 2");
    return TableCommunication().Creer(OctetsArticle(c)) ? TableCommunication().NumeroCourant() : 0;
  };
  const uint32_t dossier = Dossier(eleve, objet, Jour(1));
  ASSERT_NE(Element(dossier, GED_Communication, communication(envoi, envoye)), 0u);
  ASSERT_NE(Element(dossier, GED_Communication, communication(reception, 0)), 0u);
  RemplirTableLignesDossierEleve({eleve}, Jour(5), Jour(0));
  const std::vector<TLigneDossierEleve> l = Lignes();
  ASSERT_EQ(l.size(), 3u);
  struct Attendu {
    const char* nom;
    uint32_t action;
    bool recue;
  };
  const Attendu attendu[] = {{"Convocation", envoi, false}, {"Appel du pere", 0, true}};
  for (size_t i = 0; i < 2; ++i) {
    const TLigneDossierEleve& e = l[i + 1];
    EXPECT_EQ(e.LettreGenre.Lire(), "C") << i;
    EXPECT_EQ(e.NomElement.Lire(), attendu[i].nom) << i;
    EXPECT_EQ(e.ActionSuivi, attendu[i].action) << i;
    EXPECT_EQ(bool(e.EstRecue), attendu[i].recue) << i;
    EXPECT_EQ(e.RespEleve.Lire(), "Mme DURAND") << i;
    EXPECT_EQ(e.CommentaireElement.Lire(), "Ligne 1 Ligne 2") << i;
    EXPECT_EQ(e.TexteDate.Lire(), DateCourteVersTexte(Jour(1))) << i;
  }
  // The recap counts the letter sent and the communication without a letter, once each.
  CalculerRecapitulatifElevesSelectionnes({eleve});
  EXPECT_EQ(NombresElementsDossier[GED_Communication], 2);
}

// Counts of the listed students over the school year; class averages only when they share one
// class (integer division); the recap texts by count.
TEST_F(LignesDossierEleve, RecapCountsAndClassAverages) {
  const uint32_t a = NouvelleClasse("6A"), b = NouvelleClasse("6B");
  std::vector<uint32_t> de6A;
  const int absences[] = {3, 2, 2};
  for (int i = 0; i < 3; ++i) {
    const uint32_t eleve = NouvelEleve("A" + std::to_string(i));
    Inscrire(a, eleve, Jour(0), Jour(300));
    for (int k = 0; k < absences[i]; ++k) ASSERT_NE(NouvelleAbsence(eleve, Place(7 * k, 0), Place(7 * k, 9), 0, 100), 0u);
    de6A.push_back(eleve);
  }
  const uint32_t de6B = NouvelEleve("B0");
  Inscrire(b, de6B, Jour(0), Jour(300));
  ASSERT_NE(NouvelleAbsence(de6B, Place(1, 0), Place(1, 9), 0, 100), 0u);
  ASSERT_NE(NouveauRetard(de6B, Place(1, 2)), 0u);

  CalculerRecapitulatifElevesSelectionnes({de6A[0]});
  EXPECT_EQ(NombresElementsDossier[GED_Absence], 3);
  EXPECT_EQ(MoyennesElementsClasse[GED_Absence], 2);  // 7 absences, 3 students
  std::string texte;
  DonnerTexteRecapitulatif(GED_Absence, texte);
  EXPECT_EQ(texte, "3 absences");
  DonnerTexteRecapitulatif(GED_Retard, texte);
  EXPECT_EQ(texte, "0 retard");
  DonnerTexteRecapitulatif(GED_Aucun, texte);
  EXPECT_EQ(texte, "");

  // Two classes: the sums, no average.
  CalculerRecapitulatifElevesSelectionnes({de6A[1], de6B});
  EXPECT_EQ(NombresElementsDossier[GED_Absence], 3);
  EXPECT_EQ(NombresElementsDossier[GED_Retard], 1);
  EXPECT_EQ(MoyennesElementsClasse, (std::array<int32_t, 6>{}));
  DonnerTexteRecapitulatif(GED_Retard, texte);
  EXPECT_EQ(texte, "1 retard");

  // The students of the selected classes, ascending, each once.
  Inscrire(b, de6A[2], Jour(0), Jour(300));
  SelectionCourante().Classes = {b, a};
  std::vector<uint32_t> eleves;
  ParcourirElevesClassesSelectionnees(eleves);
  std::vector<uint32_t> tous = de6A;
  tous.push_back(de6B);
  std::sort(tous.begin(), tous.end());
  EXPECT_EQ(eleves, tous);
}

}  // namespace
}  // namespace korvale
