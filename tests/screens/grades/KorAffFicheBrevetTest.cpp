#include "screens/grades/KorAffFicheBrevet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/grades/KorAffBulletin.h"
#include "tests/screens/grades/FicheBrevetDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::N;

TLigneFicheBrevet LigneBrevet(TNote note, TNote coefficient = NOTE_UN, bool optionnel = false, bool indicatif = false) {
  TLigneFicheBrevet l;
  l.Note = note;
  l.Coefficient = coefficient;
  l.Optionnel = optionnel;
  l.Indicatif = indicatif;
  return l;
}

std::string TexteCumulBrevet(TCumulNotes c) {
  TEtatFicheBrevet e;
  e.TotalPoints = c;
  return DonnerTotalPointsFicheBrevet(e).substr(0, DonnerTotalPointsFicheBrevet(e).find('/'));
}

// What one row adds to the total and to the maximum.
TEST(KorAffFicheBrevetTotaux, ApportDUneLigne) {
  struct Cas {
    const char* nom;
    TLigneFicheBrevet ligne;
    std::string total, maximum;
  };
  const Cas cas[] = {
      {"a mark", LigneBrevet(N(12, 50)), "12,5", "20"},
      {"coefficient 2", LigneBrevet(N(12, 50), N(2)), "25", "40"},
      {"coefficient 1.50, to the hundredth", LigneBrevet(N(13, 33), N(1, 50)), "19,99", "30"},
      {"no grade: the maximum only", LigneBrevet(NOTE_AUCUNE, N(2)), "0", "40"},
      {"absent: neither", LigneBrevet(NOTE_ABSENT), "0", "0"},
      {"exempted: neither", LigneBrevet(NOTE_DISPENSE), "0", "0"},
      {"not graded: neither", LigneBrevet(NOTE_NON_NOTE), "0", "0"},
      {"optional 14.50: the points above 10", LigneBrevet(N(14, 50), NOTE_UN, true), "4,5", "0"},
      {"optional 14.50, coefficient 2", LigneBrevet(N(14, 50), N(2), true), "9", "0"},
      {"optional 9.00: nothing", LigneBrevet(N(9), NOTE_UN, true), "0", "0"},
      {"optional 10.00: nothing", LigneBrevet(N(10), NOTE_UN, true), "0", "0"},
      {"indicative: nothing", LigneBrevet(N(15), NOTE_UN, false, true), "0", "0"},
      {"indicative without grade: nothing", LigneBrevet(NOTE_AUCUNE, NOTE_UN, false, true), "0", "0"},
  };
  for (const Cas& k : cas) {
    TCumulNotes total = 0, maximum = 0;
    AjouterLigneAuxTotauxFicheBrevet(k.ligne, total, maximum);
    EXPECT_EQ(TexteCumulBrevet(total), k.total) << k.nom;
    EXPECT_EQ(TexteCumulBrevet(maximum), k.maximum) << k.nom;
  }
}

// Fourteen disciplines of coefficient 2 at 20.00: 560 points out of 560, past the 255.99 a grade
// word holds.
TEST(KorAffFicheBrevetTotaux, QuatorzeDisciplinesSansDebordement) {
  TEtatFicheBrevet e;
  for (int i = 0; i < 14; ++i) AjouterLigneAuxTotauxFicheBrevet(LigneBrevet(NOTE_VINGT, N(2)), e.TotalPoints, e.MaximumPoints);
  EXPECT_EQ(DonnerTotalPointsFicheBrevet(e), "560/560");
  AjouterLigneAuxTotauxFicheBrevet(LigneBrevet(N(12, 25)), e.TotalPoints, e.MaximumPoints);
  EXPECT_EQ(DonnerTotalPointsFicheBrevet(e), "572,25/580");
}

// The mark of an average by the brevet rounding: up to the half point, up to the point, capped.
TEST(KorAffFicheBrevetNote, ArrondiEtPlafond) {
  struct Cas {
    TNote moyenne;
    uint8_t arrondi;
    TNote note;
  };
  const Cas cas[] = {
      {N(12, 30), 0, N(12, 30)},    {N(12, 30), 1, N(12, 50)}, {N(12, 30), 2, N(13)},
      {N(12, 50), 1, N(12, 50)},    {N(12), 2, N(12)},         {N(19, 80), 2, NOTE_VINGT},
      {N(19, 60), 1, NOTE_VINGT},   {N(23), 0, NOTE_VINGT},    {NOTE_AUCUNE, 1, NOTE_AUCUNE},
      {NOTE_NON_DEFINIE, 2, NOTE_AUCUNE}, {NOTE_ABSENT, 2, NOTE_ABSENT}, {N(12, 30), 7, N(12, 30)},
  };
  for (const Cas& k : cas)
    EXPECT_EQ(DonnerNoteFicheBrevet(k.moyenne, k.arrondi), k.note) << std::hex << k.moyenne << " mode " << int(k.arrondi);
}

// The points, bonus and scale texts of a row.
TEST(KorAffFicheBrevetTextes, PointsBonusBareme) {
  struct Cas {
    TLigneFicheBrevet ligne;
    std::string points, bonus, bareme;
  };
  const Cas cas[] = {
      {LigneBrevet(N(14, 50)), "14,50", "(+ 4,50)", "/20"},
      {LigneBrevet(N(9)), "9,00", "(+ 0)", "/20"},
      {LigneBrevet(N(10)), "10,00", "(+ 0)", "/20"},
      {LigneBrevet(N(14, 50), N(2)), "29,00", "(+ 4,50)", "/40"},
      {LigneBrevet(N(13, 33), N(1, 50)), "19,99", "(+ 3,33)", "/30"},
      {LigneBrevet(NOTE_AUCUNE, N(2)), "", "", "/40"},
      {LigneBrevet(NOTE_ABSENT, N(3)), "Abs", "", "/60"},
  };
  for (const Cas& k : cas) {
    EXPECT_EQ(DonnerPointsDisciplineFicheBrevet(k.ligne), k.points) << k.points;
    EXPECT_EQ(DonnerBonusDisciplineFicheBrevet(k.ligne), k.bonus) << k.points;
    EXPECT_EQ(DonnerBaremeDisciplineFicheBrevet(k.ligne), k.bareme) << k.points;
  }
}

// Merged evaluations: a box is checked on an exact match and greyed when its value stands with
// others; the common A2 subject is lost as soon as two differ.
TEST(KorAffFicheBrevetInfos, FusionEtCases) {
  const TInfosBrevetEleves deux = FusionnerInfosBrevet({{1, 1, 1, 7}, {1, 2, 2, 7}});
  EXPECT_EQ(deux.EnsembleA2, 2);
  EXPECT_EQ(deux.EnsembleB2I, 2 | 4);
  EXPECT_EQ(deux.EnsembleAvis, 2 | 4);
  EXPECT_EQ(deux.MatiereA2, 7u);
  EXPECT_EQ(FusionnerInfosBrevet({{0, 0, 0, 7}, {0, 0, 0, 8}, {0, 0, 0, 7}}).MatiereA2, 0u);
  struct Cas {
    uint8_t ensemble, valeur;
    bool cochee, grisee;
  };
  const Cas cas[] = {{2, 1, true, false}, {2, 2, false, false}, {6, 1, false, true},
                     {6, 2, false, true}, {6, 3, false, false}, {0, 1, false, false}};
  for (const Cas& k : cas) {
    const TEtatCaseBrevet c = DonnerEtatCaseBrevet(k.ensemble, k.valeur);
    EXPECT_EQ(c.Cochee, k.cochee) << int(k.ensemble) << " " << int(k.valeur);
    EXPECT_EQ(c.Grisee, k.grisee) << int(k.ensemble) << " " << int(k.valeur);
  }
}

// Every text is cut in pieces of 20 characters.
struct MesureBrevetVingt : IMesureTexteBulletin {
  std::vector<std::string> Couper(const std::string& texte, int32_t) override {
    std::vector<std::string> lignes;
    for (size_t i = 0; i < texte.size(); i += 20) lignes.push_back(texte.substr(i, 20));
    return lignes;
  }
};

class FicheBrevet : public essai::FicheBrevetDeTest {
 protected:
  TSourcesFicheBrevet Sources() {
    TSourcesFicheBrevet s;
    s.Mesure = &mesure;
    return s;
  }
  static std::vector<uint32_t> Disciplines(const TEtatFicheBrevet& e) {
    std::vector<uint32_t> d;
    for (const TLigneFicheBrevet& l : e.Lignes) d.push_back(l.Discipline);
    return d;
  }
  MesureBrevetVingt mesure;
  TEtatFicheBrevet etat;
};

// A student's sheet: counted rows in the series' order, then the indicative one; the row both
// optional and indicative is left out; marks, points and the total; the discipline without
// teaching service is marked.
TEST_F(FicheBrevet, FicheDUnEleve) {
  ConstruireFicheBrevet(etat, 0, albert, Sources());
  EXPECT_EQ(etat.Eleve, albert);
  EXPECT_EQ(etat.Classe, troisieme);
  EXPECT_EQ(etat.Examen, examen);
  EXPECT_EQ(Disciplines(etat), (std::vector<uint32_t>{francais, mathsB, latinB, histoire}));
  EXPECT_EQ(DonnerNombreLignesComptees(etat), 3);
  EXPECT_EQ(etat.NombreIndicatives, 1);
  ASSERT_NE(DonnerLigneIndicative(etat, 0), nullptr);
  EXPECT_EQ(DonnerLigneIndicative(etat, 0)->Discipline, histoire);
  EXPECT_EQ(DonnerLigneComptee(etat, 3), nullptr);
  const TLigneFicheBrevet& fr = etat.Lignes[0];
  const TLigneFicheBrevet& ma = etat.Lignes[1];
  const TLigneFicheBrevet& la = etat.Lignes[2];
  EXPECT_EQ(fr.Note, NOTE_AUCUNE);
  EXPECT_TRUE(fr.SansService);
  EXPECT_TRUE(etat.AucunService);
  EXPECT_EQ(DonnerLibelleDisciplineFicheBrevet(etat, fr), "* FRANCAIS BREVET");
  EXPECT_EQ(DonnerLibelleDisciplineFicheBrevet(etat, ma), "MATHEMATIQUES BREVET");
  EXPECT_EQ(ma.MoyenneEleve[1], N(12, 30));
  EXPECT_EQ(ma.MoyenneClasse[1], N(10, 15)) << "the mean of 12.30 and 8.00";
  EXPECT_EQ(ma.MoyenneEleve[0], NOTE_AUCUNE);
  EXPECT_EQ(ma.Note, N(12, 30)) << "no brevet rounding";
  EXPECT_EQ(DonnerBonusDisciplineFicheBrevet(la), "(+ 4,50)");
  // French without grade counts 40 in the maximum; latin adds its 4.50 above 10 only.
  EXPECT_EQ(DonnerTotalPointsFicheBrevet(etat), "16,8/60");
}

// The brevet rounding of the base changes every mark.
TEST_F(FicheBrevet, ArrondiDeLaBase) {
  ParametresBase().ArrondiSuperieurBrevet = 1;
  ConstruireFicheBrevet(etat, 0, albert, Sources());
  EXPECT_EQ(etat.Lignes[1].Note, N(12, 50));
  EXPECT_EQ(etat.Lignes[2].Note, N(14, 50));
  EXPECT_EQ(DonnerTotalPointsFicheBrevet(etat), "17/60");
  ParametresBase().ArrondiSuperieurBrevet = 2;
  ConstruireFicheBrevet(etat, 0, albert, Sources());
  EXPECT_EQ(etat.Lignes[1].Note, N(13));
  EXPECT_EQ(etat.Lignes[2].Note, N(15));
  EXPECT_EQ(DonnerTotalPointsFicheBrevet(etat), "18/60");
}

// The appreciations of both forms and the principal's opinion come wrapped; a row keeps two lines
// at least, the opinion three.
TEST_F(FicheBrevet, AppreciationsEtAvis) {
  const uint32_t n4 = DonnerReferenceNiveauQuatriemeOuTroisieme(0) != 0 ? DonnerReferenceNiveauQuatriemeOuTroisieme(0)
                                                                        : CreerN("4EME");
  ASSERT_NE(n4, 0u);
  const std::string longue(70, 'a');
  ASSERT_TRUE(CreerAppreciationBrevet(albert, mathsB, niveau3, longue, sMaths));
  ASSERT_TRUE(CreerAppreciationBrevet(albert, mathsB, n4, "Bien", 0));
  ASSERT_TRUE(CreerAppreciationBrevet(albert, 0, niveau3, "Avis favorable", 0));
  ConstruireFicheBrevet(etat, 0, albert, Sources());
  const TLigneFicheBrevet& ma = etat.Lignes[1];
  EXPECT_EQ(ma.Lignes[1].size(), 4u);
  EXPECT_EQ(ma.Lignes[0], std::vector<std::string>{"Bien"});
  EXPECT_EQ(ma.NombreLignes, 4);
  EXPECT_NE(ma.Appreciation[1], 0u);
  EXPECT_EQ(etat.Lignes[0].NombreLignes, 2);
  EXPECT_EQ(etat.Lignes[0].Appreciation[1], 0u);
  EXPECT_EQ(etat.LignesAvis[1], std::vector<std::string>{"Avis favorable"});
  EXPECT_EQ(etat.NombreLignesAvis, 3);
  // Another student of the class: his own texts, the class averages kept.
  RecalculerFicheBrevetEleve(etat, bruno, Sources());
  EXPECT_EQ(etat.Eleve, bruno);
  EXPECT_TRUE(etat.Lignes[1].Lignes[1].empty());
  EXPECT_TRUE(etat.LignesAvis[1].empty());
  EXPECT_EQ(etat.Lignes[1].Note, N(8));
  EXPECT_EQ(etat.Lignes[1].MoyenneClasse[1], N(10, 15));
  EXPECT_EQ(DonnerTotalPointsFicheBrevet(etat), "8/60") << "latin at 9.00 brings nothing";
}

// A discipline's third-form cell: created with the class's teaching service, cut to 150
// characters, unchanged when the same text comes back, deleted when erased (the row back to two
// lines); the discipline without teaching service and the closed fourth form take nothing.
TEST_F(FicheBrevet, SaisieDesAppreciationsDeDiscipline) {
  using R = TResultatSaisieBrevet;
  ConstruireFicheBrevet(etat, 0, albert, Sources());
  ASSERT_EQ(etat.NiveauxSaisie, 2) << "a third-form class without fourth-form options";
  const std::string longue(151, 'b');
  struct Cas {
    size_t ligne;
    int32_t niveau;
    std::string texte;
    R attendu;
    size_t longueurStockee;  // 0: no record
    int32_t lignes;
  };
  const Cas cas[] = {
      {1, 1, "Bon travail", R::Creee, 11, 2},
      {1, 1, longue, R::Modifiee, 150, 8},
      {1, 1, longue.substr(0, 150), R::Inchangee, 150, 8},
      {1, 1, "", R::Supprimee, 0, 2},
      {1, 1, "", R::Inchangee, 0, 2},
      {0, 1, "Bien", R::Refusee, 0, 2},   // french: no teaching service
      {1, 0, "Bien", R::Refusee, 0, 2},   // the fourth form is not open
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.ligne) + "/" + std::to_string(c.niveau) + " \"" + c.texte.substr(0, 12) + "\"");
    EXPECT_EQ(EnregistrerAppreciationDisciplineBrevet(etat, c.ligne, c.niveau, c.texte, Sources()), c.attendu);
    const TLigneFicheBrevet& l = etat.Lignes[c.ligne];
    EXPECT_EQ(LireTexteFicheBrevet(etat, l.Discipline, c.niveau).size(), c.longueurStockee);
    EXPECT_EQ(l.NombreLignes, c.lignes);
    EXPECT_EQ(l.Appreciation[c.niveau] != 0, c.longueurStockee != 0);
  }
  // The created record carries the class's maths service.
  ASSERT_EQ(EnregistrerAppreciationDisciplineBrevet(etat, 1, 1, "Assez bien", Sources()), R::Creee);
  uint32_t service = 0;
  ASSERT_TRUE(TableAppreciationBrevet().SurReference(etat.Lignes[1].Appreciation[1],
                                                     [&] { return service = AppreciationBrevetCourante().Service, true; }));
  EXPECT_EQ(service, sMaths);
  EXPECT_EQ(etat.Lignes[1].Lignes[1], std::vector<std::string>{"Assez bien"});
  EXPECT_EQ(DonnerNombreAppreciationsBrevet(), 1u);
}

// The principal's opinion: 90 characters kept, erased gives three lines again; a teacher whose
// profile lacks the entry right stores nothing.
TEST_F(FicheBrevet, SaisieDeLAvisDuChef) {
  using R = TResultatSaisieBrevet;
  ConstruireFicheBrevet(etat, 0, albert, Sources());
  EXPECT_TRUE(AvisDuChefBrevetSaisissable(etat, 1));
  EXPECT_EQ(EnregistrerAvisDuChefBrevet(etat, 1, std::string(91, 'c'), Sources()), R::Creee);
  EXPECT_EQ(LireTexteFicheBrevet(etat, 0, 1), std::string(90, 'c'));
  EXPECT_EQ(etat.NombreLignesAvis, 5);
  ModifierProfesseurConnecte(prof);
  EXPECT_FALSE(AvisDuChefBrevetSaisissable(etat, 1));
  EXPECT_EQ(EnregistrerAvisDuChefBrevet(etat, 1, "", Sources()), R::Refusee);
  EXPECT_EQ(LireTexteFicheBrevet(etat, 0, 1), std::string(90, 'c'));
  ModifierProfesseurConnecte(0);
  EXPECT_EQ(EnregistrerAvisDuChefBrevet(etat, 0, "Favorable", Sources()), R::Refusee) << "the fourth form is not open";
  EXPECT_EQ(EnregistrerAvisDuChefBrevet(etat, 1, "", Sources()), R::Supprimee);
  EXPECT_EQ(etat.NombreLignesAvis, 3);
  EXPECT_TRUE(etat.LignesAvis[1].empty());
  EXPECT_EQ(DonnerNombreAppreciationsBrevet(), 0u);
}

// A class's sheet has the class averages only; a class or a student without series has no row.
TEST_F(FicheBrevet, FicheDeClasseEtSansSerie) {
  ConstruireFicheBrevet(etat, troisieme, 0, Sources());
  ASSERT_EQ(etat.Lignes.size(), 4u);
  EXPECT_EQ(etat.Eleve, 0u);
  EXPECT_EQ(etat.Lignes[1].MoyenneClasse[1], N(10, 15));
  EXPECT_EQ(etat.Lignes[1].MoyenneEleve[1], NOTE_AUCUNE);
  EXPECT_EQ(etat.Lignes[1].NiveauxSaisie, 0);
  EXPECT_EQ(DonnerTotalPointsFicheBrevet(etat), "0/0");
  ReinitialiserLignesFicheBrevet(etat);
  EXPECT_EQ(etat.Lignes[1].MoyenneClasse[1], N(10, 15)) << "the class averages stay";

  const uint32_t sans = EleveSerie("SANSSERIE", 0);
  ASSERT_NE(sans, 0u);
  ConstruireFicheBrevet(etat, 0, sans, Sources());
  EXPECT_TRUE(etat.Lignes.empty());
  const uint32_t autre = CreerC("3B", niveau3);
  ConstruireFicheBrevet(etat, autre, 0, Sources());
  EXPECT_TRUE(etat.Lignes.empty());
}

// In the regional-language series the second modern language shows as the optional subject.
TEST_F(FicheBrevet, LibelleOptionFacultative) {
  const uint32_t regionale = Examen("REG", "coll\xE8ge, option d\xE9" "couverte professionnelle, option facultative Langue r\xE9gionale");
  const uint32_t lv2 = Famille("LV2-B", "DEUXIEME LANGUE VIVANTE");
  ASSERT_NE(regionale * lv2, 0u);
  ASSERT_TRUE(CreerExamenMatiere(lv2, regionale, 1, 0, 0, 256, "110"));
  ASSERT_TRUE(CreerExamenMatiere(lv2, examen, 9, 0, 0, 256, "110"));
  ASSERT_TRUE(CreerExamenMatiere(mathsB, regionale, 2, 0, 0, 256, "102"));
  const uint32_t eleve = EleveSerie("REGIONAL", regionale);
  ConstruireFicheBrevet(etat, 0, eleve, Sources());
  ASSERT_EQ(etat.Lignes.size(), 2u);
  EXPECT_EQ(DonnerLibelleDisciplineFicheBrevet(etat, etat.Lignes[0]), "* OPTION FACULTATIVE");
  EXPECT_EQ(DonnerLibelleDisciplineFicheBrevet(etat, etat.Lignes[1]), "MATHEMATIQUES BREVET");
  ConstruireFicheBrevet(etat, 0, albert, Sources());
  ASSERT_EQ(etat.Lignes.size(), 5u);
  EXPECT_EQ(DonnerLibelleDisciplineFicheBrevet(etat, etat.Lignes[3]), "* DEUXIEME LANGUE VIVANTE");
}

// The selected students' records: a B2I value written on every one (records made when missing),
// merged back as one set; differing values give both bits.
TEST_F(FicheBrevet, EvaluationsDesElevesSelectionnes) {
  EXPECT_TRUE(ModifierEvaluationB2IEleves({albert, bruno}, 1));
  EXPECT_EQ(DonnerEvaluationB2IEleve(albert), 1);
  EXPECT_EQ(DonnerEvaluationB2IEleve(bruno), 1);
  EXPECT_EQ(DonnerInfosBrevetEleves({albert, bruno}).EnsembleB2I, 2);
  EXPECT_TRUE(ModifierEvaluationB2IEleves({bruno}, 2));
  EXPECT_EQ(DonnerInfosBrevetEleves({albert, bruno}).EnsembleB2I, 2 | 4);
  EXPECT_TRUE(ModifierEvaluationA2Eleves({albert}, 3));
  EXPECT_EQ(DonnerInfosBrevetEleves({albert}).EnsembleA2, 8);
  EXPECT_TRUE(ModifierAvisBrevetEleves({albert, bruno}, 1));
  EXPECT_EQ(DonnerInfosBrevetEleves({albert, bruno}).EnsembleAvis, 2);
  EXPECT_FALSE(ModifierAvisBrevetEleves({}, 1));
}

}  // namespace
}  // namespace korvale
