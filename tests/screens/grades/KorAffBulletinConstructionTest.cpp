#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorCategorieService.h"
#include "ui/forms/LiaisonsFiches.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "screens/grades/KorAffBulletin.h"
#include "tests/screens/grades/BulletinDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::N;

using ContenuBulletin = essai::BulletinDeTest;
using essai::MesureVingt;

// A student card: one line per main service of his class, the sub-service row after its service
// row; averages, relevance and points of each row; the total of the points shown.
TEST_F(ContenuBulletin, CarteDUnEleve) {
  TContenuBulletin c;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  EXPECT_EQ(c.Eleve, elevesA[0]);
  EXPECT_EQ(c.Classe, classe);
  ASSERT_EQ(c.Lignes.size(), 3u) << "maths, french and latin of 6A; nothing of 6B";
  ASSERT_EQ(c.Details.size(), 4u);
  const TDetailLigneBulletin* m = Rang(c, service);
  const TDetailLigneBulletin* o = Rang(c, oral);
  const TDetailLigneBulletin* f = Rang(c, francais);
  const TDetailLigneBulletin* l = Rang(c, latin);
  ASSERT_TRUE(m && o && f && l);
  EXPECT_EQ(o - m, 1) << "the sub-service row right after its service row";
  EXPECT_EQ(m->MoyenneEleve, N(13));
  EXPECT_EQ(m->Points, ComposerCumulNotes(13, 0));
  EXPECT_FALSE(m->NonPertinent);
  EXPECT_TRUE(f->NonPertinent) << "no assignment and no inclusion switch";
  EXPECT_EQ(l->Points, ComposerCumulNotes(2, 0)) << "optional: only what is above 10.00";
  EXPECT_EQ(o->Points, NOTE_AUCUNE);
  EXPECT_EQ(m->Notes, 2);
  EXPECT_EQ(m->Devoirs, 2);
  EXPECT_EQ(f->Devoirs, 0);
  EXPECT_EQ(m->Professeur, prof);
  EXPECT_EQ(c.TotalPoints, ComposerCumulNotes(15, 0));
  EXPECT_NE(c.MasqueColonnes & COL_POINTS, 0u);
  EXPECT_NE(c.MasqueColonnes & COL_CLASSEMENT, 0u);
  EXPECT_EQ(c.MasqueColonnes & (COL_EVOLUTION | COL_MOYENNE_ANNUELLE | COL_RAPPEL_1), 0u) << "first trimester";
  EXPECT_EQ(c.Rang, 1u);
  for (const TLigneBulletin& ligne : c.Lignes) EXPECT_GE(ligne.RangGroupe, 1u);
  // BRUNO's optional latin of 9.50 gives no point.
  TContenuBulletin b;
  ASSERT_TRUE(ConstruireBulletinEleve(b, elevesA[1], classe, sources));
  ASSERT_TRUE(Rang(b, latin));
  EXPECT_EQ(Rang(b, latin)->Points, 0u);
  EXPECT_EQ(b.Rang, 2u);
}

// A class part of a group service: its class average, rank and extremes run over the whole
// group, on the group service; once the period keeps the reference to the class's own students,
// over those alone.
TEST_F(ContenuBulletin, MoyenneDeClasseDUnServiceDeGroupe) {
  const uint32_t g = CreerG("HELLENISTES");
  ASSERT_NE(g, 0u);
  for (uint32_t e : {elevesA[0], elevesA[1], elevesB[0]}) AffecterEleveAGroupe(e, g, essai::JourScolaire(9, 2), FIN_DES_TEMPS);
  const uint32_t gs = Service(CreerM("GREC"), prof, 0, g);
  ASSERT_NE(gs, 0u);
  ASSERT_EQ(ListerServicesRegroupes(gs).size(), 2u) << "one class part per class of the group";
  ASSERT_NE(DevoirDeGroupe(gs, {{elevesA[0], N(10)}, {elevesA[1], N(12)}, {elevesB[0], N(20)}}), 0u);
  uint32_t partie = 0;
  for (uint32_t p : ListerServicesRegroupes(gs))
    if (CopieArticle<TArticleService>(TableService(), p).Classe == classe) partie = p;
  ASSERT_NE(partie, 0u);
  struct Cas {
    uint8_t memeClasse;
    TNote moyenne, sup;
    uint32_t rang;
  };
  for (const Cas& k : {Cas{0, N(14), N(20), 3}, Cas{1, N(11), N(12), 2}}) {
    ASSERT_TRUE(SurRPS(1, gs, [&] { return ModifierReferenceElevesMemeClasseRelationPeriodeService(k.memeClasse); }));
    TContenuBulletin c;
    ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
    const TDetailLigneBulletin* d = Rang(c, partie);
    ASSERT_NE(d, nullptr) << "the class part is a line of the card";
    EXPECT_EQ(d->MoyenneEleve, N(10)) << int(k.memeClasse);
    EXPECT_EQ(d->MoyenneClasse, k.moyenne) << int(k.memeClasse);
    EXPECT_EQ(d->MoyenneSup, k.sup) << int(k.memeClasse);
    EXPECT_EQ(d->Classement, k.rang) << int(k.memeClasse);
  }
}

// Appreciations are cut to the kind's length and wrapped by the page's memo; without a memo, one
// line. A student's service without grade nor appreciation is out once the switch is off.
TEST_F(ContenuBulletin, AppreciationsDesRangs) {
  const std::string longue(300, 'x');
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, service, longue, PeriodeSelectionnee(), 1));
  MesureVingt mesure;
  sources.Mesure = &mesure;
  TContenuBulletin c;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  const TDetailLigneBulletin* m = Rang(c, service);
  ASSERT_TRUE(m);
  ASSERT_EQ(c.ColonnesAppreciation, 1);
  EXPECT_EQ(m->Textes[0].size(), 255u / 20 + 1) << "255 characters in lines of 20";
  sources.Mesure = nullptr;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  ASSERT_EQ(Rang(c, service)->Textes[0].size(), 1u);
  EXPECT_EQ(Rang(c, service)->Textes[0][0].size(), 255u);
  sources.Parametres[17] = sources.Parametres[18] = 0;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  EXPECT_FALSE(Rang(c, service)->NonPertinent) << "graded and with its appreciation";
  EXPECT_TRUE(Rang(c, latin)->NonPertinent) << "graded but without appreciation";
}

// A sub-service row weighs by the sub-service's own coefficient of the period, not by its
// service's: 2.00 shows on its row while the service row keeps 1.00; at 0.00 the row is printed
// only with the zero-coefficient switch of the sub-services.
TEST_F(ContenuBulletin, CoefficientDuSousServiceDeLaPeriode) {
  ASSERT_NE(Devoir(oral, {{elevesA[0], N(16)}}), 0u);
  if (!RechercherRelationPeriodeService(1, oral)) {
    ASSERT_TRUE(CreerRelationPeriodeService(1, oral));
  }
  const auto fixer = [&](uint16_t coefficient) {
    ASSERT_TRUE(RechercherRelationPeriodeServiceSelectionnee(oral));
    ASSERT_TRUE(ModifierCoefficientSousServiceRelationPeriodeService(coefficient));
  };
  TContenuBulletin c;
  fixer(512);
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  ASSERT_TRUE(Rang(c, oral) && Rang(c, service));
  EXPECT_EQ(Rang(c, oral)->Coefficient, TNote(512));
  EXPECT_EQ(Rang(c, service)->Coefficient, NOTE_UN);
  EXPECT_FALSE(Rang(c, oral)->NonPertinent);
  fixer(0);
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  EXPECT_TRUE(Rang(c, oral)->NonPertinent) << "zero coefficient, switch off";
  sources.Parametres[16] = 1;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  EXPECT_FALSE(Rang(c, oral)->NonPertinent) << "the sub-services' zero-coefficient switch";
  sources.Parametres[15] = 1;
  sources.Parametres[16] = 0;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  EXPECT_TRUE(Rang(c, oral)->NonPertinent) << "the services' switch does not count for a sub-service";
}

// The general blocks of the standard kind (council appreciation C and the school-life office's):
// a block with its appreciation wrapped by the memo, a block without one row; heights follow.
TEST_F(ContenuBulletin, BlocsGeneraux) {
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, 0, std::string(50, 'g'), PeriodeSelectionnee(), 3));
  MesureVingt mesure;
  sources.Mesure = &mesure;
  sources.HauteurLigne = 15;
  TContenuBulletin c;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  ASSERT_EQ(c.BlocsGeneraux.size(), 2u);
  const TBlocAppreciationGenerale& globale = c.BlocsGeneraux[0];
  EXPECT_EQ(globale.Genre, 3);
  EXPECT_EQ(globale.Ordre, 3);
  EXPECT_NE(globale.Appreciation, 0u);
  EXPECT_EQ(globale.Lignes.size(), 3u);
  EXPECT_EQ(globale.Hauteur, 3 * 15 + 4);
  const TBlocAppreciationGenerale& cpe = c.BlocsGeneraux[1];
  EXPECT_EQ(cpe.Genre, 7);
  EXPECT_EQ(cpe.Ordre, 8);
  EXPECT_EQ(cpe.Appreciation, 0u);
  EXPECT_EQ(cpe.Hauteur, 15 + 4);
  EXPECT_TRUE(cpe.Saisissable) << "no teacher connected";
  // Without the page's memo, the appreciation is one row.
  sources.Mesure = nullptr;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  EXPECT_EQ(c.BlocsGeneraux[0].Lignes.size(), 1u);
  // The class card has council appreciation A alone, the class's own.
  ASSERT_TRUE(ConstruireBulletinClasse(c, classe, sources));
  ASSERT_EQ(c.BlocsGeneraux.size(), 1u);
  EXPECT_EQ(c.BlocsGeneraux[0].Genre, 1);
  EXPECT_EQ(c.BlocsGeneraux[0].Appreciation, 0u);
}

// In the second trimester, with the evolution against the student's own averages and the recalls:
// maths up from 13.00 to 16.00 shows "+", on the row and on the general average; the first
// period's average is recalled; no annual average before the last period.
TEST_F(ContenuBulletin, EvolutionEtRappelsAuDeuxiemeTrimestre) {
  LirePremierXi(TableBulletin().Xi(), 1);
  TArticleBulletin b = BulletinCourant();
  b.Options7a35[15 - 7] = 1;  // recalled averages
  b.Options7a35[16 - 7] = 1;  // annual average
  b.Options7a35[20 - 7] = 1;  // evolution
  b.Options7a35[21 - 7] = 1;  // against the student's own previous average
  ASSERT_TRUE(ModifierBulletin(b));
  ASSERT_NE(Devoir(service, {{elevesA[0], N(16)}, {elevesA[1], N(9)}}, 2, essai::JourScolaire(1, 20)), 0u);
  TContenuBulletin c;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  EXPECT_EQ(Rang(c, service)->Evolution, 0) << "no evolution in the first trimester";
  EXPECT_EQ(c.MasqueColonnes & COL_EVOLUTION, 0u);
  SelectionnerPeriode(2, 2);
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  const TDetailLigneBulletin* m = Rang(c, service);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->MoyenneEleve, N(16));
  EXPECT_EQ(m->Periode1, N(13));
  EXPECT_EQ(m->Evolution, 1) << "+";
  EXPECT_EQ(c.EvolutionGenerale, 1);
  EXPECT_EQ(c.MoyennesPrecedentes[0], N(15)) << "maths 13.00 and the optional latin's 2 points";
  EXPECT_NE(c.MasqueColonnes & COL_EVOLUTION, 0u);
  EXPECT_NE(c.MasqueColonnes & COL_RAPPEL_1, 0u);
  EXPECT_EQ(c.MasqueColonnes & (COL_RAPPEL_2 | COL_MOYENNE_ANNUELLE), 0u);
}

// Every table's position is given back: the class and student tables stand where they stood.
TEST_F(ContenuBulletin, PositionsRendues) {
  TContenuBulletin c;
  ASSERT_TRUE(TableClasse().SurReference(sixiemeB, [] { return true; }));
  LireArticleXi(TableClasse().Xi(), sixiemeB);
  LireArticleXi(TableEleve().Xi(), elevesB[2]);
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  EXPECT_EQ(TableClasse().NumeroCourant(), sixiemeB);
  EXPECT_EQ(TableEleve().NumeroCourant(), elevesB[2]);
  ASSERT_TRUE(ConstruireBulletinClasse(c, classe, sources));
  EXPECT_EQ(TableClasse().NumeroCourant(), sixiemeB);
}

// A class without a kind for the period gives no card and empty tables, even into a content an
// earlier build filled.
TEST_F(ContenuBulletin, SansGenreDeBulletin) {
  TContenuBulletin c;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  ASSERT_FALSE(c.Lignes.empty());
  // Kind 0 on every period-class record of 6B.
  bool change = false;
  ParcourirPeriodesDeClasse(sixiemeB, [&] { return change = ModifierBulletinRelationPeriodeClasse(0) || change, false; });
  ASSERT_TRUE(change);
  EXPECT_FALSE(ConstruireBulletinEleve(c, elevesB[0], sixiemeB, sources));
  EXPECT_TRUE(c.Lignes.empty());
  EXPECT_TRUE(c.Details.empty());
  EXPECT_EQ(c.Eleve, 0u) << "nothing of the earlier build survives";
  EXPECT_EQ(c.TotalPoints, 0u);
}

// A class card: the class averages in the student-average column, the distribution columns,
// never rank or points; nothing of an earlier student card survives.
TEST_F(ContenuBulletin, CarteDeClasse) {
  TContenuBulletin c;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  ASSERT_NE(c.TotalPoints, 0u);
  ASSERT_TRUE(ConstruireBulletinClasse(c, classe, sources));
  EXPECT_EQ(c.Eleve, 0u);
  EXPECT_EQ(c.TotalPoints, 0u);
  EXPECT_EQ(c.Rang, 0u);
  EXPECT_EQ(c.MoyenneGeneraleClasse, NOTE_AUCUNE);
  EXPECT_EQ(c.MasqueColonnes & (COL_CLASSEMENT | COL_POINTS | COL_EVOLUTION | COL_RAPPEL_1), 0u);
  EXPECT_NE(c.MasqueColonnes & COL_MOYENNE_ELEVE, 0u);
  EXPECT_NE(c.MasqueColonnes & COL_INF_8, 0u);
  EXPECT_EQ(c.ColonnesAppreciation, 1);
  const TDetailLigneBulletin* m = Rang(c, service);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->MoyenneEleve, N(11)) << "the class average of maths: 13.00 and 9.00";
  EXPECT_EQ(m->Points, NOTE_AUCUNE);
  // The distribution columns count every student's maths average: 9.00 and 13.00 (CELINE was
  // absent: no average).
  const size_t ligne = m->Ligne;
  EXPECT_EQ(DonnerNombreMoyennesEntre(c, ligne, 0, 0, 0x07FF), 0);
  EXPECT_EQ(DonnerNombreMoyennesEntre(c, ligne, 0, 0x0800, 0x0BFF), 1);
  EXPECT_EQ(DonnerNombreMoyennesEntre(c, ligne, 0, 0x0C00, 0x1400), 1);
  EXPECT_EQ(DonnerNombreNotesDetail(c, ligne, 0), "2") << "the class card's grades cell: the assignments";
  EXPECT_EQ(DonnerMoyenneEleveDetail(c, ligne, 0), "11,00");
}

// The lines are ordered by subject name (french, latin, maths) after they were made in the
// services' order: every row still follows its own line, and the texts of a line are its own.
TEST_F(ContenuBulletin, RangsRattachesASaLigneApresTri) {
  TContenuBulletin c;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  ASSERT_EQ(c.Lignes.size(), 3u);
  for (const TDetailLigneBulletin& d : c.Details) {
    const uint32_t service = c.Lignes[d.Ligne].Service;
    if (d.Place == 0) {
      EXPECT_EQ(d.Service, service);
    } else {
      EXPECT_EQ(d.Service, oral) << "the only sub-service row";
      EXPECT_EQ(service, this->service);
    }
  }
  std::vector<std::string> matieres;
  for (size_t i = 0; i < c.Lignes.size(); ++i) matieres.push_back(DonnerLibelleMatiereLigne(c, i, false));
  EXPECT_EQ(matieres, (std::vector<std::string>{"FRANCAIS", "LATIN", "MATHS"}));
  const size_t maths = size_t(std::find(matieres.begin(), matieres.end(), "MATHS") - matieres.begin());
  EXPECT_EQ(DonnerMoyenneEleveDetail(c, maths, 0), "13,00");
  EXPECT_EQ(DonnerLibelleDetailLigne(c, maths, 1), "Oral");
  EXPECT_EQ(DonnerNombreNotesDetail(c, maths, 0), "2/2");
  EXPECT_EQ(DonnerClassementDetail(c, maths, 0), "1");
}

// A teacher who is no principal teacher of the class reads "*" in place of every character of
// the appreciations of services he does not teach; his own stay readable.
TEST_F(ContenuBulletin, AppreciationMasqueePourUnProfesseurRestreint) {
  const uint32_t autre = CreerP("AUTRE");
  ASSERT_NE(autre, 0u);
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, service, "Bon travail", PeriodeSelectionnee(), 1));
  const uint32_t avant = DonnerProfesseurConnecte();
  ModifierProfesseurConnecte(autre);
  TContenuBulletin c;
  const bool construit = ConstruireBulletinEleve(c, elevesA[0], classe, sources);
  ModifierProfesseurConnecte(avant);
  ASSERT_TRUE(construit);
  EXPECT_TRUE(c.Restreint);
  const TDetailLigneBulletin* m = Rang(c, service);
  ASSERT_TRUE(m);
  ModifierProfesseurConnecte(autre);
  const std::string masquee = DonnerLigneAppreciationService(c, m->Ligne, 0, 1, 1);
  ModifierProfesseurConnecte(prof);
  const std::string sienne = DonnerLigneAppreciationService(c, m->Ligne, 0, 1, 1);
  ModifierProfesseurConnecte(avant);
  EXPECT_EQ(masquee, std::string(11, '*'));
  EXPECT_EQ(sienne, "Bon travail");
}


// The report-card order and grouping come from the service record: maths and latin in group 1
// under the category "SCIENCES" (maths first), french in group 2. Maths asks for the grouping's
// average row (option 1), its average in the grouping's name (option 10) and one appreciation per
// sub-service (options 2 and 11).
class ContenuBulletinRegroupe : public essai::BulletinDeTest {
 protected:
  void AvantBase() override {
    BulletinDeTest::AvantBase();
    InitialiserCategorieService();
  }
  static void Regler(uint32_t s, const std::function<void(TArticleService&)>& regler) {
    ASSERT_TRUE(TableService().SurReference(s, [&] {
      TArticleService a = ServiceCourant();
      regler(a);
      return ModifierArticleService(a);
    }));
  }
  void SetUp() override {
    BulletinDeTest::SetUp();
    ASSERT_TRUE(CreerCategorieService("SCIENCES"));
    sciences = TableCategorieService().NumeroCourant();
    Regler(service, [&](TArticleService& a) {
      a.SRM = sciences, a.Valeur1 = 1, a.Valeur2 = 1;
      a.Reglage10 = a.Reglage11 = a.Reglage19 = a.Reglage20 = 1;
    });
    Regler(latin, [&](TArticleService& a) { a.SRM = sciences, a.Valeur1 = 1, a.Valeur2 = 2; });
    Regler(francais, [&](TArticleService& a) { a.Valeur1 = 2; });
  }
  uint32_t sciences = 0;
};

TEST_F(ContenuBulletinRegroupe, OrdreRegroupementEtAppreciationsParSousService) {
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, service, "Bon trimestre", PeriodeSelectionnee(), 1));
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, oral, "Participation active", PeriodeSelectionnee(), 1));
  TContenuBulletin c;
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  ASSERT_EQ(c.Lignes.size(), 3u);
  EXPECT_EQ(c.Lignes[0].Service, service);
  EXPECT_EQ(c.Lignes[1].Service, latin);
  EXPECT_EQ(c.Lignes[2].Service, francais);
  EXPECT_EQ(c.Lignes[0].Groupe, 1u);
  EXPECT_EQ(c.Lignes[1].Groupe, 1u);
  EXPECT_EQ(c.Lignes[2].Groupe, 2u);
  EXPECT_NE(c.Lignes[0].PositionRegroupement, 0u);
  EXPECT_EQ(c.Lignes[2].PositionRegroupement, 0u);
  EXPECT_EQ(DonnerNombreLignesGroupe(c, 1), 2);
  // Maths owns the grouping's row, after its oral row: maths 13.00 and the optional latin's
  // 12.00, of which only what lies above 10.00 counts.
  ASSERT_TRUE(ExisteMoyenneRegroupement(c, 0));
  EXPECT_FALSE(ExisteMoyenneRegroupement(c, 1));
  const TDetailLigneBulletin* r = DetailMoyenneRegroupement(c, 0);
  EXPECT_EQ(r->MoyenneEleve, N(15));
  EXPECT_EQ(r - Rang(c, oral), 1);
  EXPECT_EQ(DonnerTexteMoyenneRegroupement(c, 0, 0), "SCIENCES");
  EXPECT_EQ(DonnerTexteMoyenneRegroupement(c, 0, 1), "SCIENCES " + TexteBaseVersEcran(NoteVersChaine(N(15), false, false)));
  EXPECT_EQ(DonnerTexteMoyenneRegroupement(c, 1, 1), "SCIENCES") << "latin has no option 10";
  EXPECT_EQ(DonnerTexteMoyenneRegroupement(c, 2, 1), "");
  // Each row of maths shows its own appreciation; the line's text rows are the rows' sum plus
  // the grouping's row.
  ASSERT_EQ(Rang(c, service)->Textes[0], std::vector<std::string>{"Bon trimestre"});
  ASSERT_EQ(Rang(c, oral)->Textes[0], std::vector<std::string>{"Participation active"});
  EXPECT_EQ(c.Lignes[0].LignesTexte, Rang(c, service)->LignesTexte + Rang(c, oral)->LignesTexte + 1);
  EXPECT_EQ(DonnerLigneAppreciationService(c, 0, 1, 1, 1), "Participation active");
  // Without option 11 the oral row has no appreciation of its own and the grouping row stays.
  Regler(service, [](TArticleService& a) { a.Reglage20 = 0; });
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  EXPECT_TRUE(Rang(c, oral)->Textes[0].empty());
  EXPECT_TRUE(ExisteMoyenneRegroupement(c, 0));
  // The class card gets its grouping row too; without option 1 no card has one.
  TContenuBulletin k;
  ConstruireBulletinClasse(k, classe, sources);
  ASSERT_FALSE(k.Lignes.empty());
  EXPECT_TRUE(ExisteMoyenneRegroupement(k, 0));
  // Its distribution counts every student with an average in maths or latin once.
  std::set<uint32_t> notes;
  for (size_t i = 0; i < 2; ++i) {
    const TDetailLigneBulletin* d = DetailLigne(k, i, 0);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->ElevesMoyennes.size(), d->Moyennes.size());
    for (size_t e = 0; e < d->Moyennes.size(); ++e)
      if (EstNoteReelle(d->Moyennes[e])) notes.insert(d->ElevesMoyennes[e]);
  }
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(DonnerNombreMoyennesEntre(k, 0, DETAIL_REGROUPEMENT, 0, 0x07FF) +
                DonnerNombreMoyennesEntre(k, 0, DETAIL_REGROUPEMENT, 0x0800, 0x0BFF) +
                DonnerNombreMoyennesEntre(k, 0, DETAIL_REGROUPEMENT, 0x0C00, 0x1400),
            int32_t(notes.size()));
  Regler(service, [](TArticleService& a) { a.Reglage10 = 0; });
  ASSERT_TRUE(ConstruireBulletinEleve(c, elevesA[0], classe, sources));
  for (size_t i = 0; i < c.Lignes.size(); ++i) EXPECT_FALSE(ExisteMoyenneRegroupement(c, i));
}

}  // namespace
}  // namespace korvale
