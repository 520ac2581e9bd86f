#include "screens/grades/KorAffBulletin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace korvale {
namespace {

TEST(KorAffBulletin, CodesEtEnsemblesDePeriodes) {
  struct Cas {
    uint8_t decoupage;
    int32_t numero;
    uint8_t code;
  };
  const Cas cas[] = {{1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {2, 1, 5}, {2, 2, 6}, {1, 4, 8}, {2, 3, 8}, {0, 1, 8}, {3, 1, 8}};
  for (const Cas& c : cas) EXPECT_EQ(CodePeriodeBulletin(c.decoupage, c.numero), c.code) << int(c.decoupage) << c.numero;
  EXPECT_TRUE(PeriodeDansEnsemble(3, 1u << 3));
  EXPECT_FALSE(PeriodeDansEnsemble(2, 1u << 3));
  EXPECT_TRUE(PeriodeDansEnsemble(15, 0x8000));
  EXPECT_FALSE(PeriodeDansEnsemble(16, 0xFFFF)) << "codes above 15 never match";
}

// A comment whose period set holds only the third trimester counts and shows only there; the
// council appreciations keep their active byte whatever the period.
TEST(KorAffBulletin, CommentaireSelonSaPeriode) {
  TArticleBulletin b{};
  b.ValeurA = 3;
  b.Blocs[0].Affiche = 1;   // council appreciation A
  b.Blocs[4].Affiche = 1;   // comment 2
  b.Blocs[4].Valeur = 1u << 3;
  b.Blocs[7].Affiche = 1;   // mention
  for (uint8_t code : {uint8_t(1), uint8_t(2), uint8_t(3), uint8_t(5), uint8_t(6), uint8_t(8)}) {
    TContenuBulletin c;
    CopierRubriquesBulletin(b, code, c);
    EXPECT_EQ(c.Commentaires, code == 3 ? 1 : 0) << int(code);
    EXPECT_EQ(c.EntreesGenerales[4].Active, code == 3) << int(code);
    EXPECT_TRUE(c.EntreesGenerales[0].Active);
    EXPECT_EQ(c.AppreciationsGenerales, 2) << "A and the mention";
  }
}

// Evolution and recalled averages only where the period has a predecessor (T2, T3, S2), the
// annual average only in the last period (T3, S2), the second recall only in T3; a class card
// never shows rank, evolution, points, annual or recalled averages, and always shows the average
// and the three distribution columns.
TEST(KorAffBulletin, MasqueDesColonnes) {
  TOptionsPresentationBulletin o;
  o.MoyenneEleve = o.MoyenneClasse = o.Rang = o.Evolution = o.MoyenneAnnuelle = o.RappelMoyennes = o.Points = true;
  const std::array<bool, 3> appreciations{true, true, false};
  struct Cas {
    uint8_t code;
    bool evolution, annuelle, rappel1, rappel2;
  };
  const Cas cas[] = {{1, false, false, false, false}, {2, true, false, true, false}, {3, true, true, true, true},
                     {5, false, false, false, false}, {6, true, true, true, false},  {8, false, false, false, false}};
  for (const Cas& c : cas) {
    const uint32_t m = CalculerMasqueColonnes(o, appreciations, true, c.code);
    EXPECT_EQ((m & COL_EVOLUTION) != 0, c.evolution) << int(c.code);
    EXPECT_EQ((m & COL_MOYENNE_ANNUELLE) != 0, c.annuelle) << int(c.code);
    EXPECT_EQ((m & COL_RAPPEL_1) != 0, c.rappel1) << int(c.code);
    EXPECT_EQ((m & COL_RAPPEL_2) != 0, c.rappel2) << int(c.code);
    EXPECT_EQ(m & (COL_CLASSEMENT | COL_POINTS | COL_MOYENNE_ELEVE | COL_MOYENNE_CLASSE | COL_APPRECIATION_1 |
                   COL_APPRECIATION_2 | COL_APPRECIATION_3 | COL_INF_8),
              COL_CLASSEMENT | COL_POINTS | COL_MOYENNE_ELEVE | COL_MOYENNE_CLASSE | COL_APPRECIATION_1 |
                  COL_APPRECIATION_2);
    const uint32_t classe = CalculerMasqueColonnes(o, appreciations, false, c.code);
    EXPECT_EQ(classe & (COL_CLASSEMENT | COL_EVOLUTION | COL_POINTS | COL_MOYENNE_ANNUELLE | COL_RAPPEL_1 |
                        COL_RAPPEL_2 | COL_MOYENNE_CLASSE | COL_APPRECIATION_2),
              0u)
        << int(c.code);
    EXPECT_EQ(classe & (COL_MOYENNE_ELEVE | COL_INF_8 | COL_ENTRE_8_12 | COL_SUP_12 | COL_APPRECIATION_1),
              COL_MOYENNE_ELEVE | COL_INF_8 | COL_ENTRE_8_12 | COL_SUP_12 | COL_APPRECIATION_1);
  }
  // Nothing asked of the kind: a class card still shows its average column.
  EXPECT_EQ(CalculerMasqueColonnes({}, {}, true, 3), COL_MATIERE);
  EXPECT_NE(CalculerMasqueColonnes({}, {}, false, 3) & COL_MOYENNE_ELEVE, 0u);
}

TEST(KorAffBulletin, PertinenceDUnServiceSurLaCarteDeLEleve) {
  TParametresImpressionServices aucun{};
  const auto avec = [](std::initializer_list<size_t> indices) {
    TParametresImpressionServices p{};
    for (size_t i : indices) p[i] = 1;
    return p;
  };
  TFaitsServiceEleve seulementAbs;
  seulementAbs.AvecDevoirs = true;
  seulementAbs.DevoirsNotes = 1;
  seulementAbs.Abs = 2;
  seulementAbs.AvecAppreciation = true;
  TFaitsServiceEleve note;
  note.AvecDevoirs = true;
  note.DevoirsNotes = 1;
  note.NotesReelles = 3;
  note.AvecAppreciation = true;
  TFaitsServiceEleve coefficientNul = note;
  coefficientNul.Coefficient = 0;
  TFaitsServiceEleve sansAppreciation = note;
  sansAppreciation.AvecAppreciation = false;
  TFaitsServiceEleve sansDevoir;
  sansDevoir.AvecAppreciation = true;
  TFaitsServiceEleve jamaisNote;
  jamaisNote.AvecDevoirs = true;
  jamaisNote.AvecAppreciation = true;
  struct Cas {
    const char* quoi;
    TFaitsServiceEleve faits;
    TParametresImpressionServices p;
    bool sousService, toutService, pertinent;
  };
  const Cas cas[] = {
      {"only Abs, nothing on", seulementAbs, aucun, false, false, false},
      {"only Abs, P0", seulementAbs, avec({0}), false, false, true},
      {"only Abs, sub-service with P0", seulementAbs, avec({0}), true, false, false},
      {"only Abs, sub-service with P1", seulementAbs, avec({1}), true, false, true},
      {"only Abs, N.Not switch", seulementAbs, avec({2}), false, false, false},
      {"graded", note, aucun, false, false, true},
      {"zero coefficient", coefficientNul, aucun, false, false, false},
      {"zero coefficient, P15", coefficientNul, avec({15}), false, false, true},
      {"zero coefficient sub-service, P15", coefficientNul, avec({15}), true, false, false},
      {"zero coefficient sub-service, P16", coefficientNul, avec({16}), true, false, true},
      {"no appreciation", sansAppreciation, aucun, false, false, false},
      {"no appreciation, P17", sansAppreciation, avec({17}), false, false, true},
      {"no appreciation, every service", sansAppreciation, aucun, false, true, true},
      {"no assignment", sansDevoir, aucun, false, false, false},
      {"no assignment, P12", sansDevoir, avec({12}), false, false, true},
      {"never graded", jamaisNote, aucun, false, false, false},
      {"never graded, P10", jamaisNote, avec({10}), false, false, true},
      {"never graded, every service", jamaisNote, aucun, false, true, true},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(EstServicePertinentEleve(c.faits, c.p, c.sousService, c.toutService), c.pertinent) << c.quoi;
  // On a class card: assignments (or P12 / P13) and, for a service, the class appreciation or P17.
  EXPECT_FALSE(EstServicePertinentClasse(true, false, aucun, false));
  EXPECT_TRUE(EstServicePertinentClasse(true, true, aucun, false));
  EXPECT_TRUE(EstServicePertinentClasse(false, false, avec({12, 17}), false));
  EXPECT_TRUE(EstServicePertinentClasse(true, false, aucun, true));
  EXPECT_FALSE(EstServicePertinentClasse(false, true, avec({12}), true));
}

TEST(KorAffBulletin, PointsDUnService) {
  struct Cas {
    TNote moyenne, coefficient;
    bool facultatif;
    uint32_t points;
  };
  const Cas cas[] = {
      {ComposerNote(9, 50), NOTE_UN * 2, true, 0},
      {ComposerNote(12, 0), NOTE_UN * 2, true, ComposerCumulNotes(4, 0)},
      {ComposerNote(10, 0), NOTE_UN, true, 0},
      {ComposerNote(12, 0), NOTE_UN * 2, false, ComposerCumulNotes(24, 0)},
      {ComposerNote(12, 30), NOTE_UN, false, ComposerCumulNotes(12, 50)},
      {ComposerNote(12, 20), NOTE_UN, false, ComposerCumulNotes(12, 0)},
      {ComposerNote(12, 75), NOTE_UN, false, ComposerCumulNotes(13, 0)},
      {ComposerNote(15, 0), NOTE_UN * 5, false, ComposerCumulNotes(75, 0)},  // beyond a 16-bit grade
      {NOTE_ABSENT, NOTE_UN, false, NOTE_ABSENT},
      {NOTE_AUCUNE, NOTE_UN, true, NOTE_AUCUNE},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(CalculerPointsService(c.moyenne, c.coefficient, c.facultatif), c.points)
        << std::hex << c.moyenne << " x " << c.coefficient;
  // Points beyond a 16-bit grade are still points; the codes are not.
  const uint32_t grands = CalculerPointsService(ComposerNote(20, 0), NOTE_UN * 255, false);
  EXPECT_EQ(grands, ComposerCumulNotes(5100, 0));
  EXPECT_TRUE(EstPointsReels(grands));
  EXPECT_TRUE(EstPointsReels(0));
  for (TNote code : {NOTE_AUCUNE, NOTE_ABSENT, NOTE_NON_RENDU, NOTE_NON_DEFINIE}) EXPECT_FALSE(EstPointsReels(code));
}

// A measuring memo that wraps every 40 characters and records what it was given.
struct MesureEssai : IMesureTexteBulletin {
  std::vector<std::string> Couper(const std::string& texte, int32_t largeur) override {
    vu = texte;
    largeurVue = largeur;
    std::vector<std::string> lignes;
    for (size_t i = 0; i < texte.size(); i += 40) lignes.push_back(texte.substr(i, 40));
    return lignes;
  }
  std::string vu;
  int32_t largeurVue = 0;
};

TEST(KorAffBulletin, LongueurEtLignesDesAppreciations) {
  EXPECT_EQ(DonnerLongueurMaxAppreciation(0), 255);
  EXPECT_EQ(DonnerLongueurMaxAppreciation(1), 255);
  EXPECT_EQ(DonnerLongueurMaxAppreciation(2), 210);
  EXPECT_EQ(DonnerLongueurMaxAppreciation(3), 180);
  const std::string texte(250, 'a');
  MesureEssai mesure;
  const auto lignes = LignesAppreciation(texte, DonnerLongueurMaxAppreciation(3), &mesure, 206);
  EXPECT_EQ(mesure.vu.size(), 180u) << "three active columns cut the text before the layout";
  EXPECT_EQ(mesure.largeurVue, 206);
  EXPECT_EQ(lignes.size(), 5u);
  const auto une = LignesAppreciation(texte, 255, nullptr, 206);
  ASSERT_EQ(une.size(), 1u) << "without the page's memo a text is one line";
  EXPECT_EQ(une[0].size(), 250u);
  EXPECT_EQ(LignesAppreciation("", 255, &mesure, 10).size(), 1u) << "an empty text still takes a line";
}

TEST(KorAffBulletin, CompteursDuGenre) {
  TArticleBulletin b{};
  b.ValeurA = 2;
  b.Sections[0].Affichee = b.Sections[1].Affichee = b.Sections[2].Affichee = 1;
  EXPECT_EQ(DonnerNombreColonnesAppreciation(b), 2) << "only the kind's column count";
  b.ValeurA = 3;
  b.Sections[1].Affichee = 0;
  EXPECT_EQ(DonnerNombreColonnesAppreciation(b), 2);
  b.Blocs[6].Affiche = 1;
  EXPECT_TRUE(EstAppreciationCPEAffichee(b));
  EXPECT_EQ(DonnerNombreRubriquesOrientation(b), 0) << "no orientation phase without the hook's answer";
}

// Text rows of a line: its service row, each sub-service row, and the whole line when the
// appreciations are not detailed per sub-service.
TEST(KorAffBulletin, LignesDeTexteDUneLigne) {
  struct Cas {
    bool professeurs, differents;
    std::vector<int> options;
    int32_t rangService, rangSousService, total2;
  };
  const Cas cas[] = {
      {false, false, {}, 1, 1, 1},
      {true, false, {}, 2, 2, 2},
      {true, true, {}, 2, 2, 2},
      {true, true, {2}, 1, 0, 1},
      {true, true, {2, 8}, 1, 1, 3},
      {true, true, {2, 4}, 2, 0, 2},
      {true, true, {2, 5, 8}, 1, 2, 3},
      {true, false, {2}, 2, 2, 4},
      {true, true, {3, 9}, 2, 2, 4},
      {true, true, {3, 9, 7}, 2, 2, 2},
  };
  for (const Cas& c : cas) {
    TLigneBulletin l;
    l.ProfesseursAffiches = c.professeurs;
    l.ProfesseursDifferents = c.differents;
    for (int o : c.options) l.Options[size_t(o)] = 1;
    EXPECT_EQ(LignesTexteRangService(l), c.rangService) << &c - cas;
    EXPECT_EQ(LignesTexteRangSousService(l), c.rangSousService) << &c - cas;
    EXPECT_EQ(DonnerNombreLignesServiceClasse(l, 2), c.total2) << &c - cas;
  }
}

// The service's eleven setting bytes become options 1 to 11; option 4 needs the teachers shown,
// option 10 a grouping, options 9 and 11 sub-service rows.
TEST(KorAffBulletin, OptionsDuServiceCopieesDansLaLigne) {
  struct Cas {
    bool professeurs;
    uint32_t regroupement;
    int32_t sousServices;
    std::vector<int> attendues;
  };
  const std::array<uint8_t, 11> toutes{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const Cas cas[] = {
      {true, 3, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {false, 3, 2, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
      {true, 0, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
      {true, 3, 0, {1, 2, 3, 4, 5, 6, 7, 8, 10}},
  };
  for (const Cas& c : cas) {
    TLigneBulletin l;
    l.ProfesseursAffiches = c.professeurs;
    l.PositionRegroupement = c.regroupement;
    l.SousServices = c.sousServices;
    l.Options[0] = 1;  // a stale value is cleared
    CopierOptionsServiceBulletin(l, toutes);
    std::vector<int> vues;
    for (int k = 0; k < 12; ++k)
      if (l.Options[size_t(k)] != 0) vues.push_back(k);
    EXPECT_EQ(vues, c.attendues) << &c - cas;
  }
  // Each byte lands on its own option.
  for (size_t k = 0; k < 11; ++k) {
    std::array<uint8_t, 11> un{};
    un[k] = 7;
    TLigneBulletin l;
    l.ProfesseursAffiches = true;
    l.PositionRegroupement = 1;
    l.SousServices = 1;
    CopierOptionsServiceBulletin(l, un);
    for (size_t o = 0; o < 12; ++o) EXPECT_EQ(l.Options[o], o == k + 1 ? 1 : 0) << k << " " << o;
  }
  TLigneBulletin l;
  l.SousServices = 1;
  CopierOptionsServiceBulletin(l, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  EXPECT_TRUE(EstLigneDetailleeParSousService(l));
  l.SousServices = 0;
  CopierOptionsServiceBulletin(l, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  EXPECT_FALSE(EstLigneDetailleeParSousService(l));
}

// One grouping-average row per report-card group, owned by the first line with option 1 and
// placed after its sub-service rows; a group without a grouping gets none.
TEST(KorAffBulletin, UneMoyenneDeRegroupementParGroupe) {
  const auto N = [](uint32_t entier, uint32_t centiemes = 0) { return ComposerNote(entier, centiemes); };
  TContenuBulletin c;
  const auto ligne = [&](uint32_t groupe, uint32_t regroupement, bool option1) {
    TLigneBulletin l;
    l.Service = uint32_t(c.Lignes.size() + 1);
    l.Groupe = groupe;
    l.PositionRegroupement = regroupement;
    l.Options[1] = option1 ? 1 : 0;
    l.LignesTexte = 2;
    c.Lignes.push_back(l);
  };
  const auto rang = [&](size_t l, uint32_t place, TNote eleve, TNote coefficient, TNote p1, TNote p2) {
    TDetailLigneBulletin d;
    d.Ligne = l;
    d.Place = place;
    d.Entree = uint32_t(c.Details.size() + 1);
    d.Service = c.Lignes[l].Service;
    d.MoyenneEleve = eleve;
    d.MoyenneClasse = eleve;
    d.Coefficient = coefficient;
    d.Periode1 = p1;
    d.Periode2 = p2;
    d.Notes = 2;
    d.Devoirs = 3;
    c.Details.push_back(d);
  };
  ligne(1, 0, false);  // the group's first line has no option: the second owns the row
  ligne(1, 2, true);
  ligne(1, 2, true);
  ligne(2, 0, true);  // option without a grouping
  rang(0, 0, N(8), NOTE_UN, N(8), N(8));
  rang(1, 0, N(12), NOTE_UN, N(10), N(13));
  rang(1, 4, N(5), NOTE_UN, N(5), N(5));  // a sub-service row does not count
  rang(2, 0, N(16), 3 * NOTE_UN, N(10), N(13));
  rang(3, 0, N(20), NOTE_UN, N(20), N(20));
  AjouterMoyennesRegroupement(c, {2 * NOTE_UN, NOTE_UN, 0});
  int32_t lignesRegroupement = 0;
  for (const TDetailLigneBulletin& d : c.Details) lignesRegroupement += d.Place == 0xFFFFFFFF ? 1 : 0;
  EXPECT_EQ(lignesRegroupement, 1);
  EXPECT_FALSE(ExisteMoyenneRegroupement(c, 0));
  ASSERT_TRUE(ExisteMoyenneRegroupement(c, 1));
  EXPECT_FALSE(ExisteMoyenneRegroupement(c, 2));
  EXPECT_FALSE(ExisteMoyenneRegroupement(c, 3));
  const TDetailLigneBulletin& r = *DetailMoyenneRegroupement(c, 1);
  // (8 + 12 + 16 x 3) / 5 = 13.60; periods (8 + 10 + 30) / 5 = 9.60 and (8 + 13 + 39) / 5 = 12.00.
  EXPECT_EQ(r.MoyenneEleve, N(13, 60));
  EXPECT_EQ(r.MoyenneClasse, N(13, 60));
  EXPECT_EQ(r.Periode1, N(9, 60));
  EXPECT_EQ(r.Periode2, N(12));
  // Annual: (13.60 x 2 + 9.60) / 3 = 12.27; period 2 weighs nothing here.
  EXPECT_EQ(r.MoyenneAnnuelle, N(12, 27));
  EXPECT_EQ(r.Coefficient, 5 * NOTE_UN);
  EXPECT_EQ(r.Notes, 6);
  EXPECT_EQ(r.Devoirs, 9);
  EXPECT_EQ(r.Regroupement, 1u);
  EXPECT_EQ(r.PositionLibelle, 2u);
  EXPECT_EQ(c.Lignes[1].AvecMoyenneRegroupement, 1);
  EXPECT_EQ(c.Lignes[1].LignesTexte, 3);
  EXPECT_EQ(c.Lignes[2].LignesTexte, 2);
  // After the owner's sub-service row; the rows a line shows leave it out.
  const auto it = std::find_if(c.Details.begin(), c.Details.end(), [](const TDetailLigneBulletin& d) { return d.Place == 0xFFFFFFFF; });
  ASSERT_NE(it, c.Details.begin());
  EXPECT_EQ(std::prev(it)->Place, 4u);
  EXPECT_EQ(DonnerNombreDetailsLigne(c, 1), 2);
  // A second pass adds nothing.
  AjouterMoyennesRegroupement(c);
  EXPECT_EQ(std::count_if(c.Details.begin(), c.Details.end(), [](const TDetailLigneBulletin& d) { return d.Place == 0xFFFFFFFF; }), 1);
  size_t premiere = 9;
  EXPECT_EQ(DonnerNombreLignesGroupe(c, 2, &premiere), 3);
  EXPECT_EQ(premiere, 0u);
  EXPECT_EQ(DonnerNombreLignesGroupe(c, 3, &premiere), 1);
  EXPECT_EQ(premiere, 3u);
}

// On a class card the grouping row's distribution counts each student once, by his average over
// the group's service rows (weighted by their coefficients; matched by student, whatever the
// order of each list; a student with no grade in a service counted on the others; sub-service
// rows left out).
TEST(KorAffBulletin, RepartitionDuRegroupementParEleve) {
  const auto N = [](uint32_t entier, uint32_t centiemes = 0) { return ComposerNote(entier, centiemes); };
  TContenuBulletin c;
  for (uint32_t s = 1; s <= 2; ++s) {
    TLigneBulletin l;
    l.Service = s;
    l.Groupe = 1;
    l.PositionRegroupement = 1;
    l.Options[1] = 1;
    c.Lignes.push_back(l);
  }
  const auto rang = [&](size_t l, uint32_t place, TNote coefficient,
                        std::vector<std::pair<uint32_t, TNote>> moyennes) {
    TDetailLigneBulletin d;
    d.Ligne = l;
    d.Place = place;
    d.Entree = uint32_t(c.Details.size() + 1);
    d.Service = c.Lignes[l].Service;
    d.Coefficient = coefficient;
    for (const auto& [eleve, moyenne] : moyennes) {
      d.ElevesMoyennes.push_back(eleve);
      d.Moyennes.push_back(moyenne);
    }
    c.Details.push_back(d);
  };
  // Maths (coefficient 1) and latin (coefficient 2): student 11 (6 + 18) / 3 = 8.00, student 12
  // (14 + 22) / 3 = 12.00, student 13 7.99 (absent in latin), student 14 only in latin 20.00,
  // student 15 no grade at all.
  rang(0, 0, NOTE_UN, {{11, N(6)}, {12, N(14)}, {13, N(7, 99)}, {15, NOTE_AUCUNE}});
  rang(0, 3, NOTE_UN, {{11, N(19)}, {12, N(19)}, {13, N(19)}});  // the oral sub-service
  rang(1, 0, 2 * NOTE_UN, {{14, N(20)}, {13, NOTE_ABSENT}, {12, N(11)}, {11, N(9)}, {15, NOTE_AUCUNE}});
  AjouterMoyennesRegroupement(c);
  ASSERT_TRUE(ExisteMoyenneRegroupement(c, 0));
  struct Cas {
    uint16_t min, max;
    int32_t attendu;
  } cas[] = {{0, 0x07FF, 1}, {0x0800, 0x0BFF, 1}, {0x0C00, 0x1400, 2}};
  for (const Cas& k : cas)
    EXPECT_EQ(DonnerNombreMoyennesEntre(c, 0, DETAIL_REGROUPEMENT, k.min, k.max), k.attendu) << k.min;
  EXPECT_EQ(DetailMoyenneRegroupement(c, 0)->Moyennes.size(), 5u);
}

TEST(KorAffBulletin, NumerotationDesLignes) {
  const auto ligne = [](uint32_t groupe, uint32_t rang, uint32_t matiere, uint32_t service) {
    TLigneBulletin l;
    l.Groupe = groupe;
    l.RangGroupe = rang;
    l.PositionMatiere = matiere;
    l.Service = service;
    return l;
  };
  std::vector<TLigneBulletin> lignes = {ligne(0xFFFFFFFF, 1, 1, 10), ligne(3, 2, 4, 11), ligne(3, 1, 9, 12),
                                        ligne(1, 1, 2, 13), ligne(0xFFFFFFFF, 1, 0, 14)};
  NumeroterLignesBulletin(lignes);
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> vu;
  for (const TLigneBulletin& l : lignes) vu.emplace_back(l.Service, l.Groupe, l.RangGroupe);
  EXPECT_EQ(vu, (std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{
                    {13, 1, 1}, {12, 2, 1}, {11, 2, 2}, {14, 3, 1}, {10, 3, 2}}));
}

// The class card keeps one appreciation column and council appreciation A alone, whatever the kind.
TEST(KorAffBulletin, RubriquesDeLaCarteDeClasse) {
  TArticleBulletin b{};
  b.ValeurA = 3;
  for (auto& s : b.Sections) s.Affichee = 1;
  for (auto& bloc : b.Blocs) {
    bloc.Affiche = 1;
    bloc.Valeur = 0xFFFF;
  }
  TContenuBulletin c;
  c.EvolutionDansLignes = true;
  RubriquesBulletinClasse(c, b);
  EXPECT_EQ(c.ColonnesAppreciation, 1);
  EXPECT_EQ(c.AppreciationsGenerales, 1);
  EXPECT_EQ(c.Commentaires, 0);
  EXPECT_TRUE(c.ColonnesTitres[0].Active);
  EXPECT_FALSE(c.ColonnesTitres[1].Active);
  EXPECT_TRUE(c.EntreesGenerales[0].Active);
  for (size_t i = 1; i < 6; ++i) EXPECT_FALSE(c.EntreesGenerales[i].Active) << i;
  EXPECT_FALSE(c.AppreciationCPE.Active);
  EXPECT_FALSE(c.Mention.Active);
  EXPECT_FALSE(c.EvolutionDansLignes);
}

TEST(KorAffBulletin, LibererVideLesTables) {
  TContenuBulletin c;
  c.Lignes.resize(3);
  c.Lignes[0].Professeurs = {1, 2};
  c.Details.resize(4);
  c.Details[1].Textes[0] = {"a", "b"};
  LibererTablesBulletin(c);
  EXPECT_TRUE(c.Lignes.empty());
  EXPECT_TRUE(c.Details.empty());
}

// The school-life texts: half-days rounded to even (never 0 once there is an absence), the
// singular or plural key, and the literal unjustified detail.
TEST(KorAffBulletinTextes, VieScolaire) {
  struct Cas {
    float absences, injustifiees;
    std::string absencesTexte, injustifieesTexte;
  };
  const std::string un = "demi-journ\xC3\xA9" "e", plusieurs = "demi-journ\xC3\xA9" "es";
  const Cas cas[] = {
      {0.f, 0.f, "0", ""},
      {0.4f, 0.f, "1  " + un, ""},
      {1.f, 0.f, "1  " + un, " justifi\xC3\xA9" "e"},
      {2.5f, 0.f, "2  " + plusieurs, " justifi\xC3\xA9" "es"},
      {3.f, 0.f, "3  " + plusieurs, " justifi\xC3\xA9" "es"},
      {3.f, 3.f, "3  " + plusieurs, " injustifi\xC3\xA9" "es"},
      {1.f, 1.f, "1  " + un, " injustifi\xC3\xA9" "e"},
      {3.f, 1.f, "3  " + plusieurs, " dont 1 est injustifi\xC3\xA9" "e"},
      {5.f, 2.f, "5  " + plusieurs, " dont 2 sont injustifi\xC3\xA9" "es"},
  };
  for (const Cas& k : cas) {
    TContenuBulletin c;
    c.DetailInjustifiees = true;
    c.DemiJourneesAbsence = k.absences;
    c.DemiJourneesInjustifiees = k.injustifiees;
    EXPECT_EQ(DonnerTexteAbsences(c, false), k.absencesTexte) << k.absences;
    EXPECT_EQ(DonnerTexteAbsencesInjustifiees(c), k.injustifieesTexte) << k.absences << " " << k.injustifiees;
    c.DetailInjustifiees = false;
    EXPECT_EQ(DonnerTexteAbsencesInjustifiees(c), "") << "the kind does not detail them";
  }
  TContenuBulletin c;
  EXPECT_EQ(DonnerTexteRetards(c, false), "0");
  EXPECT_EQ(DonnerTexteRetards(c, true), "Aucun retard");
  c.Retards = 4;
  c.Sanctions = 1;
  EXPECT_EQ(DonnerTexteRetards(c, false), "4");
  EXPECT_EQ(DonnerTexteRetards(c, true), "Retards : 4");
  EXPECT_EQ(DonnerTexteSanctions(c, true), "Sanctions : 1");
  EXPECT_EQ(DonnerTextePunitions(c, true), "Aucune punition");
  c.DemiJourneesAbsence = 0.4f;
  EXPECT_EQ(DonnerTexteAbsences(c, true), "Absences : 1  " + un);
}

// A content of two lines: an optional latin (service row and one sub-service row) and maths.
TContenuBulletin ContenuDeDeuxLignes(TNote latin, TNote maths) {
  TContenuBulletin c;
  c.Eleve = 7;
  TLigneBulletin l;
  l.Service = 10;
  l.Facultatif = true;
  c.Lignes.push_back(l);
  l.Service = 20;
  l.Facultatif = false;
  c.Lignes.push_back(l);
  TDetailLigneBulletin d;
  d.Ligne = 0, d.Service = 10, d.MoyenneEleve = latin, d.MoyenneClasse = 0x0A00, d.MoyenneInf = 0x0800,
  d.MoyenneSup = 0x1000, d.Periode1 = latin, d.Devoirs = 3, d.Notes = 2;
  c.Details.push_back(d);
  d.Place = 5, d.Service = 11, d.Devoirs = 0;
  c.Details.push_back(d);
  d = TDetailLigneBulletin{};
  d.Ligne = 1, d.Service = 20, d.MoyenneEleve = maths, d.MoyenneClasse = 0x0C00, d.Devoirs = 4, d.Notes = 4;
  c.Details.push_back(d);
  return c;
}

// An optional service under 10.00 (an unsigned test, so codes stay as they are): its average in
// parentheses on the service row, nothing on its sub-service rows nor in the class columns.
TEST(KorAffBulletinTextes, ServiceFacultatif) {
  struct Cas {
    TNote latin;
    std::string service, sousService, classe;
  };
  const Cas cas[] = {
      {0x0900, "(9,00)", "", ""},
      {0x0A00, "(10,00)", "", ""},
      {0x0000, "(0,00)", "", ""},
      {0x0A01, "10,01", "10,01", "10,00"},
      {0x0C00, "12,00", "12,00", "10,00"},
      {NOTE_ABSENT, "Abs", "Abs", "10,00"},
  };
  for (const Cas& k : cas) {
    const TContenuBulletin c = ContenuDeDeuxLignes(k.latin, 0x0900);
    EXPECT_EQ(DonnerMoyenneEleveDetail(c, 0, 0), k.service) << k.latin;
    EXPECT_EQ(DonnerMoyenneEleveDetail(c, 0, 1), k.sousService) << k.latin;
    EXPECT_EQ(DonnerRappelMoyenneDetail(c, 0, 0, 1), k.service) << k.latin;
    EXPECT_EQ(DonnerMoyenneClasseDetail(c, 0, 0), k.classe) << k.latin;
    EXPECT_EQ(DonnerMoyenneClasseDetail(c, 0, 1), k.classe) << k.latin;
    EXPECT_EQ(DonnerMoyenneInfDetail(c, 0, 0).empty(), k.classe.empty()) << k.latin;
    EXPECT_EQ(DonnerMoyenneSupDetail(c, 0, 0).empty(), k.classe.empty()) << k.latin;
    // Maths is not optional: 9.00 stays as it is.
    EXPECT_EQ(DonnerMoyenneEleveDetail(c, 1, 0), "9,00");
    EXPECT_EQ(DonnerMoyenneClasseDetail(c, 1, 0), "12,00");
  }
}

// The grades cell: "n/m" on a student card, the assignments count on a class card, empty without
// assignments; the rows of a line and a rank beyond them.
TEST(KorAffBulletinTextes, NombreDeNotesEtRangs) {
  TContenuBulletin c = ContenuDeDeuxLignes(0x0C00, 0x0C00);
  EXPECT_EQ(DonnerNombreDetailsLigne(c, 0), 2);
  EXPECT_EQ(DonnerNombreDetailsLigne(c, 1), 1);
  EXPECT_EQ(DetailLigne(c, 1, 1), nullptr);
  EXPECT_EQ(DonnerNombreNotesDetail(c, 0, 0), "2/3");
  EXPECT_EQ(DonnerNombreNotesDetail(c, 0, 1), "");
  EXPECT_EQ(DonnerNombreNotesDetail(c, 1, 5), "") << "no row, no text";
  c.Eleve = 0;
  EXPECT_EQ(DonnerNombreNotesDetail(c, 0, 0), "3");
  EXPECT_EQ(DonnerNombreNotesDetail(c, 1, 0), "4");
}

// The class card's distribution: 12.00 and 20.00 in the last column, 7.99 in the first, codes
// nowhere.
TEST(KorAffBulletinTextes, RepartitionDesMoyennes) {
  TContenuBulletin c = ContenuDeDeuxLignes(0x0C00, 0x0C00);
  c.Details[0].Moyennes = {0x0C00, 0x1400, 0x0763, 0x0800, 0x0B63, 0x0000, NOTE_ABSENT, NOTE_AUCUNE};
  EXPECT_EQ(DonnerNombreMoyennesEntre(c, 0, 0, 0, 0x07FF), 2);
  EXPECT_EQ(DonnerNombreMoyennesEntre(c, 0, 0, 0x0800, 0x0BFF), 2);
  EXPECT_EQ(DonnerNombreMoyennesEntre(c, 0, 0, 0x0C00, 0x1400), 2);
  EXPECT_EQ(DonnerNombreMoyennesEntre(c, 0, 1, 0, 0x1400), 0);
}

// General values: rank with its suffix, points with one decimal, evolution signs.
TEST(KorAffBulletinTextes, ValeursGenerales) {
  TContenuBulletin c;
  EXPECT_EQ(DonnerClassementGeneral(c), "");
  c.Rang = 1;
  EXPECT_EQ(DonnerClassementGeneral(c), "1er");
  c.Rang = 12;
  EXPECT_EQ(DonnerClassementGeneral(c), "12\xC3\xA8me");
  EXPECT_EQ(DonnerTotalPoints(c), "");
  c.TotalPoints = ComposerCumulNotes(400, 50);
  EXPECT_EQ(DonnerTotalPoints(c), "400,5");
  const std::pair<uint8_t, std::string> evolutions[] = {{0, ""}, {1, "+"}, {2, "="}, {3, "-"}, {4, ""}};
  for (const auto& [code, texte] : evolutions) {
    c.EvolutionGenerale = code;
    EXPECT_EQ(DonnerEvolutionGenerale(c), texte);
  }
  c.MoyenneGenerale = 0x0C32;
  EXPECT_EQ(DonnerMoyenneGenerale(c), "12,50");
}

// The lines change places when they are ordered by subject; every row keeps following its own
// line.
TEST(KorAffBulletinTextes, RangsSuiventLeurLigne) {
  TContenuBulletin c = ContenuDeDeuxLignes(0x0C00, 0x0900);
  c.Lignes[0].PositionMatiere = 9;  // latin after maths
  c.Lignes[1].PositionMatiere = 1;
  OrdonnerLignesBulletin(c);
  ASSERT_EQ(c.Lignes[0].Service, 20u);
  for (const TDetailLigneBulletin& d : c.Details) {
    const uint32_t service = c.Lignes[d.Ligne].Service;
    EXPECT_TRUE(d.Service == service || (service == 10 && d.Service == 11)) << d.Service;
  }
  EXPECT_EQ(DonnerMoyenneEleveDetail(c, 0, 0), "9,00");
  EXPECT_EQ(DonnerNombreDetailsLigne(c, 1), 2);
}

}  // namespace
}  // namespace korvale
