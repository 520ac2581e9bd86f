// The orientation options list and the specialities and options screen: their rules over a test
// base, then the screens through the program's installers and real input.
#include "screens/orientation/EcnSpecialiteOrientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSecteurDActivite.h"
#include "domain/orientation/KorSpecialite.h"
#include "platform/AffichageMessage.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/EcnLstEdition.h"
#include "screens/general/EcnSecondeSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnAffOrientation.h"
#include "screens/orientation/EcnOptionsOrientation.h"
#include "screens/orientation/KorOptionsOrientation.h"
#include "screens/orientation/KorSaisieOrientation.h"
#include "tests/screens/orientation/StatOrientationDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using Libelles = std::vector<std::string>;

class OptionsOrientation : public essai::StatOrientationDeTest {
 protected:
  static uint32_t Specialite(const std::string& libelle, uint32_t orientation) {
    EXPECT_TRUE(CreerSpecialite(libelle, orientation)) << libelle;
    return TableSpecialite().NumeroCourant();
  }
  static uint32_t Option(const std::string& a, const std::string& b = "", const std::string& c = "") {
    EXPECT_TRUE(CreerOptionOrientation(a, b, c)) << a;
    return TableOptionOrientation().NumeroCourant();
  }
  static Libelles LibellesDe(uint32_t option) {
    const TLibellesOption l = DonnerLibellesOption(option);
    return {l.Libelles[0], l.Libelles[1], l.Libelles[2]};
  }
  // Every option's labels, in label order.
  static std::vector<Libelles> Options() {
    std::vector<Libelles> v;
    for (const uint32_t o : TableOptionOrientation().Numeros(2)) v.push_back(LibellesDe(o));
    return v;
  }
  static size_t NombreLiens(uint32_t option, uint32_t specialite) {
    size_t n = 0;
    for (const uint32_t r : NumerosRelationsSpecialiteOptionDeLaSpecialite(specialite))
      n += CopieArticle<TArticleRelationSpecialiteOption>(TableRelationSpecialiteOption(), r).Option == option ? 1 : 0;
    return n;
  }
  // A student whose first request names the speciality and the option.
  uint32_t EleveAvec(const std::string& nom, uint32_t specialite, uint32_t option) {
    const uint32_t eleve = Eleve(nom, 0, 1, {{GOE_DemandeFamillePhase1, 1}}, seconde);
    EXPECT_NE(eleve, 0u);
    const uint32_t ligne = DonnerLigneOrientationEleve(eleve, GOE_DemandeFamillePhase1, 1);
    EXPECT_TRUE(TableOrientationEleve().SurReference(ligne, [&] {
      TArticleOrientationEleve a = OrientationEleveCourante();
      a.Specialite = specialite;
      a.Option = option;
      return ModifierOrientationEleveCourante(a);
    }));
    return eleve;
  }
  static std::vector<uint32_t> Numeros(const std::vector<TLigneOption>& lignes) {
    std::vector<uint32_t> v;
    for (const TLigneOption& l : lignes) v.push_back(l.Numero);
    return v;
  }
};

// The creation row, column by column: label 1 then an empty label 2 makes the option on reaching
// column 3; once it exists the same first label (whatever its case) is refused there, and the
// entry in column 3 goes on: its label takes the second place. Three labels make an option; the
// same three in other case are refused.
TEST_F(OptionsOrientation, TheCreationRowMakesAnOptionColumnByColumn) {
  TCreationOption c;
  EXPECT_EQ(SaisirCreationOption(c, 1, "SVT"), TIssueCreationOption::Continuer);
  EXPECT_EQ(SaisirCreationOption(c, 2, ""), TIssueCreationOption::Continuer);
  EXPECT_EQ(AtteindreColonne3Option(c), TIssueCreationOption::Creee);
  EXPECT_EQ(LibellesDe(c.Creee), (Libelles{"SVT", "", ""}));
  EXPECT_FALSE(c.EnCours);

  EXPECT_EQ(SaisirCreationOption(c, 1, "svt"), TIssueCreationOption::Continuer);
  EXPECT_EQ(SaisirCreationOption(c, 2, ""), TIssueCreationOption::Continuer);
  EXPECT_EQ(AtteindreColonne3Option(c), TIssueCreationOption::Refusee);
  EXPECT_TRUE(c.EnCours);
  EXPECT_EQ(SaisirCreationOption(c, 3, "LATIN"), TIssueCreationOption::Creee);
  EXPECT_EQ(LibellesDe(c.Creee), (Libelles{"svt", "LATIN", ""}));

  EXPECT_EQ(SaisirCreationOption(c, 1, "MATHEMATIQUES1"), TIssueCreationOption::Continuer);
  EXPECT_EQ(SaisirCreationOption(c, 2, "PHYS"), TIssueCreationOption::Continuer);
  EXPECT_EQ(AtteindreColonne3Option(c), TIssueCreationOption::Continuer);
  EXPECT_EQ(SaisirCreationOption(c, 3, "CHIM"), TIssueCreationOption::Creee);
  EXPECT_EQ(LibellesDe(c.Creee), (Libelles{"MATHEMATIQUE", "PHYS", "CHIM"}));

  SaisirCreationOption(c, 1, "mathematique");
  SaisirCreationOption(c, 2, "phys");
  EXPECT_EQ(SaisirCreationOption(c, 3, "chim"), TIssueCreationOption::Refusee);
  EXPECT_EQ(c.Creee, 0u);
  EXPECT_EQ(Options().size(), 3u);
}

// Renaming: a label set to another option's three labels is refused; label 2 emptied takes label 3
// up, so that no option keeps a third label without a second; column 3 takes no entry while
// label 2 is empty.
TEST_F(OptionsOrientation, ARenameKeepsTheOptionsUniqueAndItsLabelsPacked) {
  const uint32_t un = Option("SVT", "LATIN", "ART");
  const uint32_t deux = Option("SVT", "GREC", "ART");
  EXPECT_FALSE(ModifierLibelleOption(deux, 2, "latin"));
  EXPECT_EQ(LibellesDe(deux), (Libelles{"SVT", "GREC", "ART"}));
  EXPECT_TRUE(ModifierLibelleOption(deux, 2, ""));
  EXPECT_EQ(LibellesDe(deux), (Libelles{"SVT", "ART", ""}));
  EXPECT_TRUE(ModifierLibelleOption(un, 3, ""));
  EXPECT_TRUE(ModifierLibelleOption(un, 2, ""));
  EXPECT_EQ(LibellesDe(un), (Libelles{"SVT", "", ""}));
  EXPECT_FALSE(EstColonneOptionSaisissable(un, 3));
  EXPECT_TRUE(EstColonneOptionSaisissable(un, 2));
  EXPECT_TRUE(EstColonneOptionSaisissable(deux, 3));
  EXPECT_EQ(DonnerBulleOption(deux), "SVT ART ");
}

// Two specialities of which one offers the option: the partial mark; a click links both (the one
// already linked keeps its single link), a second click unlinks both. One speciality alone toggles.
TEST_F(OptionsOrientation, TheLinkCellLinksThenUnlinksEverySelectedSpeciality) {
  const uint32_t a = Specialite("BAC PRO", seconde), b = Specialite("BAC TECHNO", seconde);
  const uint32_t o = Option("SVT");
  ASSERT_TRUE(CreerRelationSpecialiteOption(o, a));
  EXPECT_EQ(DonnerMarqueOption(o, {a, b}), TMarqueOption::Partielle);
  EXPECT_EQ(BasculerLienOption(o, {a, b}), TMarqueOption::Complete);
  EXPECT_EQ(NombreLiens(o, a), 1u);
  EXPECT_EQ(NombreLiens(o, b), 1u);
  EXPECT_EQ(BasculerLienOption(o, {a, b}), TMarqueOption::Aucune);
  EXPECT_EQ(NombreLiens(o, a) + NombreLiens(o, b), 0u);
  EXPECT_EQ(BasculerLienOption(o, {b}), TMarqueOption::Complete);
  EXPECT_TRUE(EstOptionDeSpecialite(o, b));
  EXPECT_FALSE(EstOptionDeSpecialite(o, a));
  EXPECT_EQ(BasculerLienOption(o, {}), TMarqueOption::Aucune);
}

// Three options of which one is used: one question, one refusal, the two others deleted with
// their links. One option asks nothing; a No deletes nothing.
TEST_F(OptionsOrientation, DeletingAsksOnceRefusesTheUsedOptionAndDeletesTheOthers) {
  const uint32_t s = Specialite("BAC PRO", seconde);
  const uint32_t un = Option("ALLEMAND"), deux = Option("ESPAGNOL"), trois = Option("LATIN");
  ASSERT_TRUE(CreerRelationSpecialiteOption(un, s));
  EleveAvec("MARTIN", s, deux);
  int questions = 0;
  std::vector<uint32_t> refusees;
  auto question = [&questions](bool reponse) {
    return [&questions, reponse] {
      ++questions;
      return reponse;
    };
  };
  auto refus = [&refusees](uint32_t o) { refusees.push_back(o); };
  EXPECT_TRUE(SupprimerOptionsChoisies({un, deux, trois}, question(false), refus).empty());
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(Options().size(), 3u);

  EXPECT_EQ(SupprimerOptionsChoisies({un, deux, trois}, question(true), refus), (std::vector<uint32_t>{un, trois}));
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(refusees, std::vector<uint32_t>{deux});
  EXPECT_EQ(Options(), (std::vector<Libelles>{{"ESPAGNOL", "", ""}}));
  EXPECT_EQ(NombreLiens(un, s), 0u);

  const uint32_t quatre = Option("GREC");
  EXPECT_EQ(SupprimerOptionsChoisies({quatre}, question(false), refus), std::vector<uint32_t>{quatre});
  EXPECT_EQ(questions, 2);
}

// The fill puts the speciality's options first, each group in label order, whatever the number of
// options: with 120, options far down the label order still come before the first unlinked one.
TEST_F(OptionsOrientation, TheSpecialitysOptionsComeFirstWhateverTheirNumber) {
  const uint32_t s = Specialite("BAC PRO", seconde);
  std::vector<uint32_t> options;
  for (int i = 0; i < 120; ++i) {
    char libelle[8];
    std::snprintf(libelle, sizeof libelle, "OPT%03d", i);
    options.push_back(Option(libelle));
  }
  ASSERT_TRUE(CreerRelationSpecialiteOption(options[115], s));
  ASSERT_TRUE(CreerRelationSpecialiteOption(options[109], s));
  const std::vector<uint32_t> ordre = Numeros(RemplirLignesOptions(s));
  ASSERT_EQ(ordre.size(), 120u);
  EXPECT_EQ(ordre[0], options[109]);
  EXPECT_EQ(ordre[1], options[115]);
  EXPECT_EQ(ordre[2], options[0]);
  EXPECT_EQ(ordre[119], options[119]);
  EXPECT_EQ(PositionOptionOrientation(options[115]), 116);
}

// Sorting on a label column goes back to column "1" (label order); on the link column the
// speciality's options come first. Typing jumps to the first option at or after the text,
// whatever its case; past every option, to the last row.
TEST_F(OptionsOrientation, SortingAndTypeAheadFollowTheLabelOrder) {
  const uint32_t s = Specialite("BAC PRO", seconde);
  const uint32_t latin = Option("LATIN"), allemand = Option("ALLEMAND"), maths = Option("MATHS"),
                 espagnol = Option("ESPAGNOL");
  ASSERT_TRUE(CreerRelationSpecialiteOption(maths, s));
  std::vector<TLigneOption> lignes = RemplirLignesOptions(s);
  EXPECT_EQ(Numeros(lignes), (std::vector<uint32_t>{maths, allemand, espagnol, latin}));
  struct Cas {
    std::string colonne, retour;
    std::vector<uint32_t> ordre;
  };
  const Cas cas[] = {{"2", "1", {allemand, espagnol, latin, maths}},
                     {"0", "0", {maths, latin, allemand, espagnol}},
                     {"3", "1", {allemand, espagnol, latin, maths}}};
  for (const Cas& c : cas) {
    EXPECT_EQ(TrierLignesOptions(lignes, c.colonne, s), c.retour) << c.colonne;
    EXPECT_EQ(Numeros(lignes), c.ordre) << c.colonne;
  }
  EXPECT_EQ(RechercherLigneOption(lignes, "L"), 3);
  EXPECT_EQ(RechercherLigneOption(lignes, "esp"), 2);
  EXPECT_EQ(RechercherLigneOption(lignes, "B"), 2);
  EXPECT_EQ(RechercherLigneOption(lignes, "ZZ"), 4);
}

// ---------------------------------------------------------------- the screens

// The screens' installers started, the right to change the orientation parameters, a message box
// that keeps the messages and answers yes; two specialities of "2GT" share an option, the first
// has a second one, and a third speciality has none.
class EcranSpecialites : public OptionsOrientation, public IAfficheurMessages {
 protected:
  void SetUp() override {
    OptionsOrientation::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    DefinirAfficheurMessages(this);
    Droits(true);
    bac = Specialite("BAC PRO", seconde);
    techno = Specialite("BAC TECHNO", seconde);
    vide = Specialite("CAP CUISINE", seconde);
    latin = Option("LATIN");
    svt = Option("SVT", "PHYSIQUE");
    ASSERT_TRUE(CreerRelationSpecialiteOption(latin, bac));
    ASSERT_TRUE(CreerRelationSpecialiteOption(latin, techno));
    ASSERT_TRUE(CreerRelationSpecialiteOption(svt, bac));
    ASSERT_TRUE(LireArticleXi(TableOrientation().Xi(), seconde));
  }
  void TearDown() override {
    delete FicheSpecialiteOrientation;
    LibererFichesALiberer();
    DefinirAfficheurMessages(nullptr);
    TerminerEcrans();
    SuivreDroitsUtilisateurConnecte();
    FinaliserComposantsUI();
    OptionsOrientation::TearDown();
  }
  static void Droits(bool parametrer) {
    TDroitsAdministration droits{};
    droits.AccesOrientation = 1;
    droits.SaisieOrientation = parametrer ? 1 : 0;
    ModifierDroitsSession(droits);
  }
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    messages.push_back(message);
    return reponseOui;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}

  // The screen made and shown, the orientation `orientation` clicked when given.
  TFicheSpecialiteOrientation& Ouvrir(uint32_t orientation = 0) {
    FicheSpecialiteOrientation = new TFicheSpecialiteOrientation(&Application());
    TFicheSpecialiteOrientation& f = *FicheSpecialiteOrientation;
    f.Show();
    session.processMessages();
    if (orientation != 0) {
      const std::vector<uint32_t> ordre = TableOrientation().Numeros(2);
      const auto it = std::find(ordre.begin(), ordre.end(), orientation);
      Cliquer(*f.ListeOrientation, 0, int32_t(it - ordre.begin()) + 1);
    }
    return f;
  }
  // A click on a data row's cell (from 1), Ctrl held when asked.
  void Cliquer(TLumStringList& l, int32_t col, int32_t ligne, TShiftState etat = 0) {
    session.advance(600);
    const TRect r = l.DonnerRectCellule(col, ligne - 1 + l.FixedRows());
    session.click(&l, {r.Left + 5, r.Top + 5}, mbLeft, etat);
    session.processMessages();
  }
  // The row of speciality `s` in the specialities list (from 1).
  static int32_t Ligne(const TFicheSpecialiteOrientation& f, uint32_t s) {
    for (int32_t n = 1; n <= 10; ++n)
      if (f.SpecialiteDeLigne(n) == s) return n;
    return 0;
  }
  void ChoisirDeux(TFicheSpecialiteOrientation& f) {
    Cliquer(*f.ListeSpecialite, 0, Ligne(f, bac), ssCtrl);
    Cliquer(*f.ListeSpecialite, 0, Ligne(f, techno), ssCtrl);
  }

  TSessionHeadless session;
  std::vector<std::string> messages;
  uint32_t bac = 0, techno = 0, vide = 0, latin = 0, svt = 0;
};

// The program's installers fill the options hook; its waiting entry is gone.
TEST_F(EcranSpecialites, TheScreensInstallersFillTheOptionsHook) {
  EXPECT_TRUE(static_cast<bool>(CrochetsEcrans().EditerOptionsOrientation));
  EXPECT_GT(DescriptionsFiches().count("FicheListeEdition"), 0u);
  EXPECT_GT(DescriptionsFiches().count("FicheSpecialiteOrientation"), 0u);
}

// Two specialities Ctrl+clicked: "Options des spécialités", the union of their options in label
// order, the shared one black and the other silver, "Modifier"; a speciality without options reads
// the add text.
TEST_F(EcranSpecialites, TwoSelectedSpecialitiesShowTheirOptionsTheSharedOnesInBlack) {
  TFicheSpecialiteOrientation& f = Ouvrir(seconde);
  EXPECT_EQ(f.OrientationChoisie(), seconde);
  EXPECT_EQ(f.PanelSpecialite->Caption(), "Sp\xC3\xA9" "cialit\xC3\xA9s de 2GT");
  EXPECT_EQ(f.ListeSpecialite->FixedRows(), 2);
  EXPECT_EQ(f.ListeSpecialite->RowCount(), 2 + 3);
  ChoisirDeux(f);
  EXPECT_EQ(f.SpecialitesSelectionnees(), (std::vector<uint32_t>{bac, techno}));
  EXPECT_EQ(f.LabelOption->Caption(), "Options des sp\xC3\xA9" "cialit\xC3\xA9s");
  EXPECT_EQ(f.OptionsAffichees(), (std::vector<uint32_t>{latin, svt}));
  EXPECT_EQ(f.CouleurOption(latin), clBlack);
  EXPECT_EQ(f.CouleurOption(svt), clSilver);
  EXPECT_EQ(f.PanelModifier->Caption(), "Modifier");
  EXPECT_TRUE(f.BtnMultiSelection->Enabled());
  EXPECT_TRUE(f.ButtonSuppressionSpecialite->Enabled());
  VerifierImageReference(session, f, "specialites_orientation_deux");

  Cliquer(*f.ListeSpecialite, 0, Ligne(f, vide));
  EXPECT_EQ(f.LabelOption->Caption(), "Options de CAP CUISINE");
  EXPECT_TRUE(f.OptionsAffichees().empty());
  EXPECT_EQ(f.PanelModifier->Caption(), "Ajouter des options");
}

// Without the right: no creation row, no "Modifier", no buttons; the lists still show.
TEST_F(EcranSpecialites, WithoutTheRightTheScreenOnlyShows) {
  Droits(false);
  TFicheSpecialiteOrientation& f = Ouvrir(seconde);
  EXPECT_FALSE(f.AvecDroit);
  EXPECT_EQ(f.ListeSpecialite->FixedRows(), 1);
  EXPECT_EQ(f.ListeSpecialite->LumOptions(), 0);
  EXPECT_EQ(f.ListeSpecialite->RowCount(), 1 + 3);
  EXPECT_FALSE(f.PanelModifier->Visible());
  EXPECT_FALSE(f.BtnMultiSelection->Visible());
  EXPECT_FALSE(f.ButtonSuppressionSpecialite->Visible());
  EXPECT_EQ(f.ListeOption->LumOptions(), SansSelection);
}

// Opened while a student's orientation page exists, the orientation its cursor stands on is
// selected; without the page none is.
TEST_F(EcranSpecialites, AStudentsOrientationPagePreselectsItsOrientation) {
  ASSERT_TRUE(LireArticleXi(TableOrientation().Xi(), cap));
  EXPECT_EQ(Ouvrir().OrientationChoisie(), 0u);
  delete FicheSpecialiteOrientation;
  FicheAffichageSaisieOrientation = new TFicheAffichageSaisieOrientation(&Application());
  ASSERT_TRUE(LireArticleXi(TableOrientation().Xi(), cap));
  TFicheSpecialiteOrientation& f = Ouvrir();
  EXPECT_EQ(f.OrientationChoisie(), cap);
  EXPECT_EQ(f.ListeOrientation->DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(f.PanelSpecialite->Caption(), "Sp\xC3\xA9" "cialit\xC3\xA9s de CAP");
  delete FicheAffichageSaisieOrientation;
  FicheAffichageSaisieOrientation = nullptr;
}

// Through real input: two specialities Ctrl+clicked, "Modifier" clicked; the options list shows
// the shared option's full mark and the other's partial mark; a double click on that link cell
// links it to both, a second unlinks it from both. The entry test answers false meanwhile and
// comes back after; the screen's options list follows.
TEST_F(EcranSpecialites, ModifierLinksThenUnlinksAnOptionForBothSpecialities) {
  TFicheSpecialiteOrientation& f = Ouvrir(seconde);
  ChoisirDeux(f);
  const TFonctionSaisieEnCours avant = DefinirFonctionSaisieEnCours([] { return true; });
  session.script("options", [this](TSessionHeadless& x) {
    ASSERT_NE(FicheListeEdition, nullptr);
    TFicheListeEdition& o = *FicheListeEdition;
    EXPECT_FALSE(SaisieEnCoursSelonTest());
    EXPECT_EQ(o.Genre, GenreEditionOptions);
    EXPECT_EQ(CiblesOptionsOrientation(), (std::vector<uint32_t>{bac, techno}));
    TLumStringList& l = *o.ListeEdition;
    EXPECT_EQ(l.FixedRows(), 2);
    EXPECT_EQ(o.ListeTriee->NombreTris(), 1);
    EXPECT_EQ(o.ListeTriee->DonnerColonneTri(1), "1");
    ASSERT_EQ(DonnerNombreLignesListeEdition(), 2);
    EXPECT_EQ(DonnerMarqueOption(latin, CiblesOptionsOrientation()), TMarqueOption::Complete);
    const int32_t ligne = DonnerLigneListeEdition(svt);
    EXPECT_EQ(DonnerMarqueOption(svt, CiblesOptionsOrientation()), TMarqueOption::Partielle);
    EXPECT_FALSE(o.Button1->Enabled());
    EXPECT_TRUE(o.Button2->Enabled());
    VerifierImageReference(x, o, "options_orientation_marques");
    const TRect r = l.DonnerRectCellule(0, ligne - 1 + l.FixedRows());
    for (const TMarqueOption attendue : {TMarqueOption::Complete, TMarqueOption::Aucune}) {
      x.advance(600);
      x.doubleClick(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
      x.processMessages();
      EXPECT_EQ(DonnerMarqueOption(svt, {bac, techno}), attendue);
    }
    x.click(o.BtnQuitter);
  });
  session.click(f.PanelModifier);
  session.processMessages();
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_TRUE(session.failures().empty());
  EXPECT_TRUE(SaisieEnCoursSelonTest());
  DefinirFonctionSaisieEnCours(avant);
  EXPECT_EQ(NombreLiens(svt, bac) + NombreLiens(svt, techno), 0u);
  EXPECT_EQ(f.OptionsAffichees(), std::vector<uint32_t>{latin});
}

// In the options list: typing on the creation row makes an option column by column, the sort
// cursor put on column "2" goes back to "1", and the delete button asks once for two options.
TEST_F(EcranSpecialites, TheOptionsListCreatesSortsAndDeletesThroughItsControls) {
  session.script("options", [this](TSessionHeadless& x) {
    ASSERT_NE(FicheListeEdition, nullptr);
    TFicheListeEdition& o = *FicheListeEdition;
    TLumStringList& l = *o.ListeEdition;
    EXPECT_EQ(CiblesOptionsOrientation(), std::vector<uint32_t>{vide});
    const TRect r = l.DonnerRectCellule(1, 1);
    x.script("libelle 1", [](TSessionHeadless& y) {
      y.typeText("ALLEMAND");
      y.key(VK_RETURN);
    });
    x.script("libelle 2 vide", [](TSessionHeadless& y) { y.key(VK_RETURN); });
    x.advance(600);
    x.click(&l, {r.Left + 5, r.Top + 5});
    x.processMessages();
    ASSERT_EQ(DonnerNombreLignesListeEdition(), 3);
    EXPECT_EQ(LibellesDe(DonnerNumeroListeEdition(1)), (Libelles{"ALLEMAND", "", ""}));
    o.ListeTriee->DefinirColonneTri(1, "2");
    EXPECT_EQ(o.ListeTriee->DonnerColonneTri(1), "1");
    EXPECT_EQ(LibellesDe(DonnerNumeroListeEdition(1)).front(), "ALLEMAND");
    // Typing jumps to the first option at or after the text (the row count past the last); the
    // hover text joins the labels.
    const struct {
      const char* texte;
      int32_t ligne;
    } recherches[] = {{"a", 1}, {"LAT", 2}, {"m", 3}, {"SVT", 3}, {"z", 3}};
    for (const auto& c : recherches) EXPECT_EQ(o.ListeEditionSurParseur(o.ListeTriee, c.texte), c.ligne) << c.texte;
    EXPECT_EQ(o.ListeEditionSurAccederInfoFantome(o.ListeTriee, 1, l.FixedRows() + 2), "SVT PHYSIQUE ");
    Cliquer(l, 0, 1);
    Cliquer(l, 0, 2, ssCtrl);
    EXPECT_TRUE(o.Button1->Enabled());
    x.click(o.Button1);
    x.processMessages();
    EXPECT_EQ(DonnerNombreLignesListeEdition(), 1);
    x.click(o.BtnQuitter);
  });
  ASSERT_TRUE(LireArticleXi(TableSpecialite().Xi(), vide));
  AppelerCrochetEcran(CrochetsEcrans().EditerOptionsOrientation);
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(messages, std::vector<std::string>{"Voulez-vous supprimer les options s\xE9lectionn\xE9" "es ?"});
  EXPECT_EQ(Options(), (std::vector<Libelles>{{"SVT", "PHYSIQUE", ""}}));
}

// The sector cell of the creation row opens nothing; a sector given to three selected
// specialities writes the three and keeps the selection; a used speciality's deletion is refused
// on two lines, an unused one goes.
TEST_F(EcranSpecialites, SectorsAndDeletionOfSpecialities) {
  TFicheSpecialiteOrientation& f = Ouvrir(seconde);
  TLumStringList& l = *f.ListeSpecialite;
  session.advance(600);
  const TRect creation = l.DonnerRectCellule(1, 1);
  session.script("creation abandonnee", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  session.click(&l, {creation.Left + 5, creation.Top + 5});
  session.processMessages();
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(FicheSecondeSelection, nullptr);
  EXPECT_EQ(DonnerNombreSpecialitesDeLOrientation(seconde), 3u);
  EXPECT_TRUE(session.failures().empty());

  for (const uint32_t s : {bac, techno, vide}) Cliquer(l, 0, Ligne(f, s), ssCtrl);
  const uint32_t secteur = TableSecteurDActivite().Numeros(0).at(1);
  session.script("secteurs", [secteur](TSessionHeadless& x) {
    TFicheSecondeSelection& s = x.find<TFicheSecondeSelection>("FicheSecondeSelection");
    TLumStringList& liste = *s.ListeSecondeSelection;
    for (int32_t n = 1; n <= liste.RowCount(); ++n) {
      if (PositionnerXi(XiSecondeSelection, 1, uint32_t(n)) &&
          reinterpret_cast<const TElementSecondeSelection*>(XiSecondeSelection)->Numero == secteur) {
        liste.ViderSelection();
        liste.AjouterLigneSelectionnee(n);
      }
    }
    x.click(s.BoutonValider);
  });
  session.click(f.BtnMultiSelection);
  session.processMessages();
  EXPECT_EQ(session.pendingScripts(), 0u);
  for (const uint32_t s : {bac, techno, vide})
    EXPECT_EQ(uint32_t{CopieArticle<TArticleSpecialite>(TableSpecialite(), s).Secteur}, secteur);
  EXPECT_EQ(f.SpecialitesSelectionnees(), (std::vector<uint32_t>{bac, techno, vide}));

  EleveAvec("MARTIN", bac, 0);
  Cliquer(l, 0, Ligne(f, bac));
  session.click(f.ButtonSuppressionSpecialite);
  session.processMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Suppression de BAC PRO impossible : \ncette sp\xE9" "cialit\xE9 est utilis\xE9" "e.");
  EXPECT_TRUE(TableSpecialite().Existe(bac));
  EXPECT_FALSE(f.ButtonSuppressionSpecialite->Enabled());

  Cliquer(l, 0, Ligne(f, vide));
  session.click(f.ButtonSuppressionSpecialite);
  session.processMessages();
  EXPECT_FALSE(TableSpecialite().Existe(vide));
  EXPECT_EQ(l.RowCount(), 2 + 2);
  f.ButtonSuppressionSpecialiteClick(nullptr);
  EXPECT_EQ(messages.back(), "S\xE9lectionnez une sp\xE9" "cialit\xE9");
}

// The creation row makes a speciality of the selected orientation; the same label in other case
// is refused with a beep and the message led by a space.
TEST_F(EcranSpecialites, TheCreationRowMakesASpecialityWithAUniqueLabel) {
  TFicheSpecialiteOrientation& f = Ouvrir(seconde);
  TLumStringList& l = *f.ListeSpecialite;
  for (const std::string texte : {"BAC GENERAL", "bac general"}) {
    session.script(texte, [texte](TSessionHeadless& x) {
      x.typeText(texte);
      x.key(VK_RETURN);
    });
    session.advance(600);
    const TRect r = l.DonnerRectCellule(0, 1);
    session.click(&l, {r.Left + 5, r.Top + 5});
    session.processMessages();
  }
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(DonnerNombreSpecialitesDeLOrientation(seconde), 4u);
  EXPECT_EQ(l.RowCount(), 2 + 4);
  EXPECT_EQ(messages, std::vector<std::string>{" Ce libell\xE9 est d\xE9j\xE0 attribu\xE9."});
}

}  // namespace
}  // namespace korvale
