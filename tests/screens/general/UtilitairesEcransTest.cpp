/*
 * Checks the helpers the screens share: the family filter, merge field names, the criteria that
 * select students, the conditions for sending SMS, the toolbar layout and the emptying of menus.
 * The pure rules are run over tables of named cases, whose name is printed on failure. The others
 * act on globals such as GenreListeAnnexe, OngletCourant, CriteresExtractionEleves and the hooks
 * of CrochetsEcrans, so a test sets what it needs and puts it back for those that follow. The
 * toolbar tests build a real form in a headless session and measure where its controls land.
 */
#include "screens/general/UtilitairesEcrans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/TableDomaine.h"
#include "platform/AffichageMessage.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/HoteEcransDeTest.h"
#include "screens/general/OngletsAffichage.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// Ranks start at 1, and 0 stands for no filter or no former rank. A former rank of 0 with a family
// present is therefore a creation, and a former rank with no family left is a deletion.
TEST(UtilitairesEcrans, TheFamilyFilterFollowsTheFamiliesOfItsKind) {
  struct TCas {
    const char* nom;
    int32_t filtre, ancienRang;
    bool avecFamille;
    int32_t rang, attendu;
  } cas[] = {
      {"the first family of a kind is shown", 0, 0, true, 1, 1},
      {"a new family while one is shown", 2, 0, true, 1, 1},
      {"nothing created, nothing changes", 2, 0, false, 0, 2},
      {"the shown family deleted clears the filter", 3, 3, false, 0, 0},
      {"the shown family renamed follows its new rank", 3, 3, true, 1, 1},
      {"one before it deleted: the same family, one rank back", 3, 1, false, 0, 2},
      {"one after it deleted: nothing changes", 3, 4, false, 0, 3},
  };
  // Traced on the deletion of rank 1 while rank 3 is shown: the families behind it move up by one,
  // so the filter becomes 2 and still designates the same family. Deleting rank 4 moves nothing in
  // front of it, and the filter stays at 3.
  for (const TCas& c : cas) EXPECT_EQ(FiltreFamilleAjuste(c.filtre, c.ancienRang, c.avecFamille, c.rang), c.attendu) << c.nom;
  // Display kinds to family kinds.
  EXPECT_EQ(GenreFamilleAffichage(2), 1);
  EXPECT_EQ(GenreFamilleAffichage(3), 2);
  EXPECT_EQ(GenreFamilleAffichage(5), 3);
  // A display kind without families of its own gives 0.
  EXPECT_EQ(GenreFamilleAffichage(4), 0);
  // Without a filter of the display's kind there is no sub-family to name.
  FiltresFamille = {};
  GenreListeAnnexe = 3;
  // Starts non-empty, so the check proves that the function clears the text and does not merely
  // leave it alone.
  std::string texte = "x";
  DonnerSousFamilleFiltree(texte);
  EXPECT_EQ(texte, "");
  GenreListeAnnexe = 0;
}

// The expected texts are single-byte: AB and BB are the guillemets, E9 the accented e. The
// literals are cut after the opening one because a hexadecimal escape takes in every hex digit
// that follows, and the A of "AdresseEnveloppe" would be read as part of it.
TEST(UtilitairesEcrans, MergeFieldsAreGuillemetedNames) {
  std::string t;
  DonnerChampFusionResponsable(8, t);
  EXPECT_EQ(t, "\xAB" "NomResp.\xBB");
  DonnerChampFusionProfesseur(9, t);
  EXPECT_EQ(t, "\xAB" "Pr\xE9nomProf\xBB");
  DonnerChampFusionProfesseur(20, t);
  EXPECT_EQ(t, "\xAB" "AdresseEnveloppe\xBB");
  // The limit is counted in bytes, and a name added to this table must keep to 24 of them.
  for (const char* nom : ChampsFusionResponsable) EXPECT_LE(std::string(nom).size(), 24u) << nom;
  // 20 is the last field for teachers; the number after it gives an empty text, replacing the
  // previous one.
  DonnerChampFusionProfesseur(21, t);
  EXPECT_EQ(t, "");
}

// Criteria over a class 10 (level 3), a group 20 and the regimes 0 and 5.
struct Criteres {
  TCriteresExtractionEleves c;
  Criteres() {
    // A list must be initialised before a number is added to it.
    InitialiserListeNumeros(c.Classes);
    InitialiserListeNumeros(c.Groupes);
    InitialiserListeNumeros(c.Niveaux);
    InitialiserListeNumeros(c.Regimes);
    AjouterDansListeNumeros(10, c.Classes);
    AjouterDansListeNumeros(20, c.Groupes);
    AjouterDansListeNumeros(3, c.Niveaux);
    AjouterDansListeNumeros(0, c.Regimes);
    AjouterDansListeNumeros(5, c.Regimes);
  }
  // Releases the same four lists the constructor initialised; a list added to the criteria needs
  // both steps.
  ~Criteres() {
    LibererListeNumeros(c.Classes);
    LibererListeNumeros(c.Groupes);
    LibererListeNumeros(c.Niveaux);
    LibererListeNumeros(c.Regimes);
  }
};

// Adult from the 18th birthday: born 18 years ago tomorrow is not, today is; a 29 February
// birthday comes of age on 1 March of a common year.
TEST(UtilitairesEcrans, AdultFromTheEighteenthBirthdayByTheCalendar) {
  // A birth date of 0 means none is known. Taken as a day it would lie far more than 18 years
  // back, so it has to be set apart for the last case to give a minor. The 0.75 adds a time of
  // 18:00, which must not disturb the comparison of days.
  const struct {
    TDateTime naissance, aujourdhui;
    bool majeur;
  } cas[] = {
      {EncoderDate(2007, 3, 16), EncoderDate(2025, 3, 15), false},
      {EncoderDate(2007, 3, 15), EncoderDate(2025, 3, 15), true},
      {EncoderDate(2007, 3, 14), EncoderDate(2025, 3, 15) + 0.75, true},
      {EncoderDate(2008, 2, 29), EncoderDate(2026, 2, 28), false},
      {EncoderDate(2008, 2, 29), EncoderDate(2026, 3, 1), true},
      {0, EncoderDate(2025, 3, 15), false},
  };
  for (const auto& c : cas)
    EXPECT_EQ(EstEleveMajeur(c.naissance, c.aujourdhui), c.majeur) << DateCourteVersTexte(c.naissance);
}

// A student must pass three tests together: the list chosen by the kind of criterion (0 classes, 1
// groups, 2 levels), the regimes, and the age when only minors are wanted. One number in common
// with the chosen list is enough.
TEST(UtilitairesEcrans, AStudentPassesByHisKindOfCriterionThenHisRegimeThenHisAge) {
  Criteres d;
  // Dates count in days: 7000 days are about 19 years and 5000 about 13 and a half, both far from
  // the 18-year limit, which has its own test.
  const double maintenant = 46000.5, majeur = maintenant - 7000, mineur = maintenant - 5000;
  // Several cases match a list that is not the chosen one, to show that it does not count. The
  // student of another class is in the selected group 20 and level 3 and still fails by classes;
  // the unknown kind 3 fails although all the lists match.
  struct TCas {
    const char* nom;
    uint8_t genre, mineursSeulement;
    TFaitsEleveCriteres eleve;
    bool passe;
  } cas[] = {
      {"his class is selected", 0, 0, {mineur, {10}, {}, {3}, 0}, true},
      {"another class", 0, 0, {mineur, {11}, {20}, {3}, 0}, false},
      {"by groups, without any group, even with his class", 1, 0, {mineur, {10}, {}, {3}, 0}, false},
      {"by groups, one of his groups", 1, 0, {mineur, {11}, {21, 20}, {4}, 0}, true},
      {"by levels, the level of one of his classes", 2, 0, {mineur, {11, 12}, {}, {4, 3}, 0}, true},
      {"an unknown kind of criterion", 3, 0, {mineur, {10}, {20}, {3}, 0}, false},
      {"a regime not selected", 0, 0, {mineur, {10}, {}, {3}, 6}, false},
      {"a selected regime", 0, 0, {mineur, {10}, {}, {3}, 5}, true},
      {"minors only: of age", 0, 1, {majeur, {10}, {}, {3}, 0}, false},
      {"minors only: a minor", 0, 1, {mineur, {10}, {}, {3}, 0}, true},
      {"minors only: no birth date counts as a minor", 0, 1, {0, {10}, {}, {3}, 0}, true},
  };
  for (const TCas& c : cas) {
    // Only the kind and the minors flag change from case to case; the four lists stay as the
    // constructor filled them.
    d.c.GenreCritere = c.genre;
    d.c.MineursSeulement = c.mineursSeulement;
    EXPECT_EQ(RespecteCriteres(d.c, c.eleve, maintenant), c.passe) << c.nom;
  }
}

TEST(UtilitairesEcrans, ResettingTheCriteriaWaitsWhileDefaultRecordsAreMade) {
  InitialiserCriteresExtraction();
  CriteresExtractionEleves.GenreCritere = 2;
  CriteresExtractionEleves.MineursSeulement = 1;
  {
    // The guard marks the creation as running for as long as this block lasts. The reset asked for
    // meanwhile must leave the kind at 2, and it is not replayed afterwards: the second call below
    // is what brings it to 0.
    TGardeCreationParDefaut enCours;
    ReinitialiserCriteresExtraction();
    EXPECT_EQ(CriteresExtractionEleves.GenreCritere, 2);
  }
  EXPECT_FALSE(EstCreationParDefautEnCours());
  ReinitialiserCriteresExtraction();
  EXPECT_EQ(CriteresExtractionEleves.GenreCritere, 0);
  EXPECT_EQ(CriteresExtractionEleves.MineursSeulement, 0);
  // Without a base: "without regime" only.
  uint32_t position = 0;
  EXPECT_TRUE(RechercherDansListeNumeros(0, CriteresExtractionEleves.Regimes, position));
  // Gives back the lists of the global criteria that the first line of the test initialised.
  LibererCriteresExtraction();
}

// Records the messages and the senders that ran. The attendance grid's questions are the student
// attendance page's own (its case is tested with the page, tests/screens/attendance); the
// punishment and sanction senders are the discipline screens' own, tested with their screens
// (tests/screens/discipline/EcnAffListeSanctionTest.cpp).
struct EnvoiSMS : IAfficheurMessages {
  std::vector<std::string> messages, envois;
  THoteEcransEssai hote;
  EnvoiSMS() {
    // From here on messages come to this object instead of a window, so its destructor has to
    // withdraw it before it disappears.
    DefinirAfficheurMessages(this);
    TCrochetsEcrans& c = CrochetsEcrans();
    // Neither sender should run in the refusal cases. They are installed so that a wrongful
    // sending leaves a trace in envois.
    c.PublipostageElevesRassembles.Installer("essai", [this](TListeNumeros& l, int32_t genre) {
      envois.push_back("grille " + std::to_string(l.nombre) + " " + std::to_string(genre));
    });
    c.EnvoyerSMSFicheSMS.Installer("essai", [this] { envois.push_back("fiche"); });
  }
  ~EnvoiSMS() override {
    // The hooks capture this object, so they are all replaced by empty ones before its members are
    // destroyed.
    CrochetsEcrans() = TCrochetsEcrans();
    DefinirAfficheurMessages(nullptr);
    SuivreDroitsUtilisateurConnecte();   // the session's rights follow the connected user again
    ParametresBase().NumeroEtablissement.Ecrire("");
  }
  // Answers OK at once, so the code under test goes on without waiting for a user.
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    messages.push_back(message);
    return reponseOk;
  }
  // Deferred messages are dropped and do not enter the count.
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

TEST(UtilitairesEcrans, NoSmsLeavesWithoutTheRightOrTheEstablishment) {
  // Each case lacks exactly one of the two conditions, so its single message can be put down to
  // that one.
  struct TCas {
    const char* nom;
    bool droit;
    const char* etablissement;
    size_t messages;
  } cas[] = {
      {"without the right", false, "0123456A", 1},
      {"without the establishment's identifier", true, "", 1},
  };
  for (const TCas& c : cas) {
    // Made anew for each case, so messages, rights and identifier start afresh.
    EnvoiSMS d;
    TDroitsAdministration droits{};
    // Zeroed first, so the SMS right is the only one that can be granted.
    droits.AutoriserSMS = c.droit ? 1 : 0;
    ModifierDroitsSession(droits);
    ParametresBase().NumeroEtablissement.Ecrire(c.etablissement);
    LancerEnvoiDeSMS();
    EXPECT_EQ(d.messages.size(), c.messages) << c.nom;
    EXPECT_TRUE(d.envois.empty()) << c.nom;
  }
}

// A host's toolbar described as a row of groups: the class-council layout gives the first panel
// its width, hides the masked control and lays the groups side by side, a hidden group taking
// no room.
TEST(UtilitairesEcrans, TheToolbarGroupsStandSideBySide) {
  TSessionHeadless s;
  TForm fenetre(nullptr);
  // Panels without a bevel, so that no border shifts the positions added up below.
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  ConstruireFiche(fenetre, {{"FenetreBarreEssai", "TForm", "", Bornes(0, 0, 800, 200)},
                            {"Barre", "TPanel", "", Aligner(alTop, 36), {}, {}, clNone, 0, plat},
                            {"Premier", "TPanel", "Barre", EmpilerLigne().Taille(100, TPlacement::Reste), {}, {}, clNone, 0, plat},
                            {"Groupes", "TPanel", "Barre", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
                             clNone, 0, plat},
                            {"Masque", "TPanel", "Barre", EmpilerLigne().Taille(40, TPlacement::Reste), {}, {}, clNone, 0, plat},
                            {"G0", "TPanel", "Groupes", EmpilerLigne(3, 3).Taille(50, 30), {}, {}, clNone, 0, plat},
                            {"G1", "TPanel", "Groupes", EmpilerLigne(0, 3).Taille(60, 30).EcartApres(10), {}, {}, clNone, 0, plat},
                            {"G2", "TPanel", "Groupes", EmpilerLigne(0, 3).Taille(70, 30), {}, {}, clNone, 0, plat},
                            {"G3", "TPanel", "Groupes", EmpilerLigne(10, 3).Taille(80, 30), {}, {}, clNone, 0, plat}});
  fenetre.Show();
  // Declared after the form, hence destroyed before it: the host never holds pointers to controls
  // already gone.
  THoteEcransEssai hote;
  hote.Barre.PremierPanneau = &ControleFiche<TPanel>(fenetre, "Premier");
  hote.Barre.ControleMasque = &ControleFiche<TPanel>(fenetre, "Masque");
  std::vector<TPanel*> groupes;
  for (const char* nom : {"G0", "G1", "G2", "G3"}) groupes.push_back(&ControleFiche<TPanel>(fenetre, nom));
  hote.Barre.Groupes.assign(groupes.begin(), groupes.end());
  // Positions are taken on screen relative to G0, which must therefore stay visible; -1 marks a
  // hidden group.
  const auto gauches = [&] {
    std::vector<int32_t> x;
    for (TPanel* g : groupes) x.push_back(g->Visible() ? g->ClientToScreen({0, 0}).X - groupes[0]->ClientToScreen({0, 0}).X : -1);
    return x;
  };
  DisposerBarreOutils(&fenetre);
  EXPECT_EQ(hote.Barre.PremierPanneau->Width(), 285);
  EXPECT_EQ(hote.Barre.PremierPanneau->Height(), 36);
  EXPECT_FALSE(hote.Barre.ControleMasque->Visible());
  // The groups take what the first panel leaves, the masked control's room included.
  EXPECT_EQ(ControleFiche<TPanel>(fenetre, "Groupes").Left(), 285);
  EXPECT_EQ(ControleFiche<TPanel>(fenetre, "Groupes").Width(), fenetre.ClientWidth() - 285);
  // G1 starts where G0 ends, at 50. G2 follows its 60 of width and 10 of gap, at 120, and G3
  // stands 10 beyond the 70 of G2, at 200.
  EXPECT_EQ(gauches(), (std::vector<int32_t>{0, 50, 120, 200}));
  EXPECT_EQ(groupes[0]->Left(), 3);
  EXPECT_EQ(groupes[2]->Top(), 3);
  groupes[1]->SetVisible(false);
  DisposerBarreOutils(&fenetre);
  // Hiding G1 removes its gap along with its width: G2 falls back to 50 and G3 to 50 + 70 + 10 =
  // 130.
  EXPECT_EQ(gauches(), (std::vector<int32_t>{0, -1, 50, 130}));
  groupes[3]->SetVisible(false);
  groupes[1]->SetVisible(true);
  DisposerBarreOutils(&fenetre);
  // The layout keeps nothing from the previous pass: G1 shown again takes back its room.
  EXPECT_EQ(gauches(), (std::vector<int32_t>{0, 50, 120, -1}));
}

// On display tab 13 the shifted button stands just before the reference button, its usual
// cell giving its room back; elsewhere it keeps its usual place.
TEST(UtilitairesEcrans, TabThirteenShowsTheShiftedButtonBeforeTheReference) {
  TSessionHeadless s;
  TForm fenetre(nullptr);
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  ConstruireFiche(fenetre, {{"FenetreBarreDecale", "TForm", "", Bornes(0, 0, 800, 200)},
                            {"Barre", "TPanel", "", Aligner(alTop, 36), {}, {}, clNone, 0, plat},
                            {"G0", "TPanel", "Barre", EmpilerLigne(3, 3).Taille(0, 30), {}, {}, clNone, 0, plat},
                            {"Decale", "TPanel", "G0", EmpilerLigne().Taille(24, 24), {}, {}, clNone, 0, plat},
                            {"Autre", "TPanel", "G0", EmpilerLigne(5).Taille(24, 24), {}, {}, clNone, 0, plat},
                            {"DecaleAvant", "TPanel", "G0", EmpilerLigne(5).Taille(24, 24), {}, {}, clNone, 0, plat},
                            {"Repere", "TPanel", "G0", EmpilerLigne(5).Taille(24, 24), {}, {}, clNone, 0, plat}});
  fenetre.Show();
  THoteEcransEssai hote;
  hote.Barre.Groupes = {&ControleFiche<TPanel>(fenetre, "G0")};
  // The shifted button is two controls, one per place, and the layout shows one or the other
  // according to the current tab.
  hote.Barre.BoutonDecale = &ControleFiche<TPanel>(fenetre, "Decale");
  hote.Barre.BoutonDecaleAvantRepere = &ControleFiche<TPanel>(fenetre, "DecaleAvant");
  // Left edge measured from the form, so the 3 before the group is included; -1 marks a hidden
  // button.
  const auto x = [&](const char* nom) {
    const TControl& c = ControleFiche<TPanel>(fenetre, nom);
    return c.Visible() ? c.Parent()->ClientToScreen({c.Left(), 0}).X - fenetre.ClientToScreen({0, 0}).X : -1;
  };
  const auto places = [&] { return std::vector<int32_t>{x("Decale"), x("Autre"), x("DecaleAvant"), x("Repere")}; };
  OngletCourant = 13;
  DisposerBarreOutils(&fenetre);
  // The first cell shown takes its own gap from the group's edge.
  EXPECT_EQ(places(), (std::vector<int32_t>{-1, 3 + 5, 37, 37 + 24 + 5}));
  OngletCourant = 2;
  DisposerBarreOutils(&fenetre);
  // Decale is back at 3, Autre follows at 3 + 24 + 5 = 32, and Repere at 32 + 24 + 5 = 61, since
  // the hidden DecaleAvant takes neither width nor gap.
  EXPECT_EQ(places(), (std::vector<int32_t>{3, 32, -1, 61}));
  // The current tab is global; 0 leaves no tab current for the tests that follow.
  OngletCourant = 0;
}

TEST(UtilitairesEcrans, EmptyingAMenuFreesItsItems) {
  TMenuItem menu(nullptr);
  bool libere = false;
  // Notes its own destruction through a flag outside the item, the only thing that can still be
  // read once the item is gone.
  struct TItemObserve : TMenuItem {
    bool* libere;
    TItemObserve(bool* l) : TMenuItem(nullptr), libere(l) {}
    ~TItemObserve() override { *libere = true; }
  };
  menu.Add(new TItemObserve(&libere));
  menu.Add(new TMenuItem(nullptr));
  // The menu must delete its items and not just detach them: a count of 0 alone would not tell the
  // two apart.
  ViderMenu(&menu);
  EXPECT_EQ(menu.Count(), 0);
  EXPECT_TRUE(libere);
  // A null menu is accepted and does nothing.
  ViderMenu(nullptr);
}

}  // namespace
}  // namespace korvale
