#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/structure/KorEleve.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffNote.h"
#include "screens/grades/EcnDevoir.h"
#include "screens/grades/EcnFicheService.h"
#include "screens/grades/KorAffFicheService.h"
#include "foundation/system/Registre.h"
#include "platform/BaseRegistre.h"
#include "screens/grades/KorAffService.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/messages/VclDialogue.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using essai::N;

void EcnAffNoteTestInfos(TInfosProduit& i) {
  i.nom = "KORVALE";
  i.majeur = 10;
}

// The 6A maths service selected in the services list of class 6A, the first trimester, three
// students and the grade-entry screen shown with the right to enter grades.
class GrilleNotes : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    InitialiserComposantsUI();
    EnregistrerFicheDevoir();
    EnregistrerFicheAffichageNote();
    InstallerConversionsNotesEcrans();
    TDroitsAdministration droits = DonnerDroitsSession();
    droits.SaisieDeNotes = true;
    ModifierDroitsSession(droits);
    options_ = OptionsAffichageNotes;
    for (const char* nom : {"ALAIN", "BRUNO", "CELINE"}) eleves.push_back(Eleve(nom, classe));
  }
  void TearDown() override {
    delete FicheAffichageNote;
    FicheAffichageNote = nullptr;
    LibererFichesALiberer();
    LibererListeServices();
    ViderSelectionServices();
    ContexteListeServices = nullptr;
    GenreListeAnnexe = 0;
    ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
    OptionsAffichageNotes = options_;
    DonnerConversionsNotes() = {};
    FinaliserComposantsUI();
    MoyennesDeTest::TearDown();
  }
  // The screen on the 6A services, the maths service selected.
  void Ouvrir() {
    ContexteListeServices = &ListeServicesParDefaut;
    GenreListeAnnexe = GenreListeServicesClasses;
    AjouterDansListeNumeros(classe, ListesAnnexes[3].Selection);
    RemplirListeServices(GenreListeServicesClasses, {classe}, false, 0);
    ServicesSelectionnes = {service};
    ResynchroniserSelectionServices();
    FicheAffichageNote = new TFicheAffichageNote(&Application());
    FicheAffichageNote->Actualiser();
    FicheAffichageNote->Show();
    s.processMessages();
  }
  // The grid cell of (assignment, student).
  TPoint Cellule(uint32_t devoir, uint32_t eleve) const {
    const TFicheAffichageNote& f = *FicheAffichageNote;
    int32_t col = -1, row = -1;
    for (std::size_t i = 0; i < f.Donnees.Devoirs.size(); ++i)
      if (f.Donnees.Devoirs[i].Devoir == devoir) col = f.ColonneGrille(std::to_string(NumeroColonneDevoir(i, f.MoyenneBrute)));
    for (std::size_t i = 0; i < f.Donnees.Eleves.size(); ++i)
      if (f.Donnees.Eleves[i].Eleve == eleve) row = int32_t(i) + 3;
    EXPECT_GE(col, 0);
    EXPECT_GE(row, 3);
    const TRect r = f.ListeEleves->DonnerRectCellule(col, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // The stored grade of (assignment, student); -1 (NOTE_NON_DEFINIE) when there is none.
  static TNote Note(uint32_t devoir, uint32_t eleve) {
    return RechercherNoteDEleve(devoir, eleve) ? TNote(NoteDEleveCourante().Note) : NOTE_NON_DEFINIE;
  }
  static void Verrouiller(uint32_t devoir) {
    TableDevoir().SurReference(devoir, [] {
      TArticleDevoir a = DevoirCourant();
      a.Verrouille = 1;
      return ModifierDevoir(a);
    });
  }
  void Saisir(uint32_t devoir, uint32_t eleve) { s.doubleClick(FicheAffichageNote->ListeEleves, Cellule(devoir, eleve)); }
  // The screen over one assignment with the bonus taken into account in the first trimester; the
  // grid column of the bonus.
  void OuvrirAvecBonus(int32_t& col) {
    Devoir(service, {{eleves[0], N(12)}});
    if (!RechercherRelationPeriodeService(1, service)) CreerRelationPeriodeService(1, service);
    ASSERT_TRUE(RechercherRelationPeriodeService(1, service));
    ASSERT_TRUE(ModifierPrendreEnCompteBonusRelationPeriodeService(1));
    Ouvrir();
    col = FicheAffichageNote->ColonneGrille(COLONNE_BONUS_AFF_NOTE);
    ASSERT_GE(col, 0);
  }

  TSessionHeadless s;
  std::vector<uint32_t> eleves;
  TOptionsAffichageNotes options_;
};

// "a" and Enter writes absent and moves on to the next student; an empty text deletes a grade and
// writes nothing in an empty cell; "n.rdu" is not handed in.
TEST_F(GrilleNotes, TypedGradesAreWritten) {
  const uint32_t devoir = Devoir(service, {{eleves[0], N(12)}, {eleves[1], N(8)}});
  ASSERT_NE(devoir, 0u);
  Ouvrir();
  s.script("absent", [](TSessionHeadless& x) {
    x.typeText("a");
    x.key(VK_RETURN);
  });
  s.script("vide sur une note", [](TSessionHeadless& x) {
    x.typeText(" ");
    x.key(VK_RETURN);
  });
  s.script("vide sur rien", [](TSessionHeadless& x) { x.key(VK_RETURN); });
  Saisir(devoir, eleves[0]);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Note(devoir, eleves[0]), NOTE_ABSENT);
  EXPECT_EQ(Note(devoir, eleves[1]), NOTE_NON_DEFINIE);
  EXPECT_EQ(Note(devoir, eleves[2]), NOTE_NON_DEFINIE);

  s.script("non rendu", [](TSessionHeadless& x) {
    x.typeText("n.rdu");
    x.key(VK_ESCAPE);
  });
  Saisir(devoir, eleves[2]);
  EXPECT_EQ(Note(devoir, eleves[2]), NOTE_NON_DEFINIE);  // Escape abandons
  s.script("non rendu", [](TSessionHeadless& x) {
    x.typeText("n.rdu");
    x.key(VK_TAB);
  });
  Saisir(devoir, eleves[2]);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Note(devoir, eleves[2]), NOTE_NON_RENDU);
  EXPECT_EQ(FicheAffichageNote->Donnees.Devoirs.size(), 1u);
}

// A stored grade opened by a double click comes selected: the keys typed replace it. Each case
// starts from its stored grade, types its keys and ends with Tab (one assignment: no cell to go
// on to) or Escape; a value above the scale is refused with the range message, nothing written.
TEST_F(GrilleNotes, TypingOverAStoredGradeReplacesIt) {
  const uint32_t devoir = Devoir(service, {{eleves[0], N(12, 25)}});
  ASSERT_NE(devoir, 0u);
  Ouvrir();
  struct Cas {
    const char* touches;
    TNote avant, apres;
    uint16_t fin = VK_TAB;
    bool refusee = false;
  } cas[] = {
      {"8", N(12, 25), N(8)},
      {"0", N(12, 25), N(0)},
      {"9", N(12, 25), N(9)},
      {"20", N(12, 25), N(20)},
      {"15,5", N(12, 25), N(15, 50)},
      {"15.5", N(12, 25), N(15, 50)},
      {"19,999", N(12, 25), N(19, 99)},
      {"a", N(12, 25), NOTE_ABSENT},
      {"d", N(12, 25), NOTE_DISPENSE},
      {"n", N(12, 25), NOTE_NON_NOTE},
      {"i", N(12, 25), NOTE_INAPTE},
      {"n.rdu", N(12, 25), NOTE_NON_RENDU},
      {"14", NOTE_ABSENT, N(14)},
      {"7.5", NOTE_NON_RENDU, N(7, 50)},
      {"11", NOTE_NON_DEFINIE, N(11)},
      {" ", N(12, 25), NOTE_NON_DEFINIE},
      {"8", N(12, 25), N(12, 25), VK_ESCAPE},
      {"25", N(12, 25), N(12, 25), VK_TAB, true},
      {"20,5", N(12, 25), N(12, 25), VK_TAB, true},
  };
  for (const Cas& c : cas) {
    const std::string nom = std::string("\"") + c.touches + "\" over " + std::to_string(c.avant);
    if (RechercherNoteDEleve(devoir, eleves[0])) SupprimerNoteDEleve(true);
    if (c.avant != NOTE_NON_DEFINIE) {
      ASSERT_TRUE(CreerNoteDEleve(c.avant, eleves[0], devoir, true)) << nom;
    }
    FicheAffichageNote->Actualiser();
    std::string texte, selection, message;
    s.script(nom, [&](TSessionHeadless& x) {
      texte = ChampSaisieNoteCourant()->Text();
      selection = ChampSaisieNoteCourant()->SelText();
      x.typeText(c.touches);
      x.key(c.fin);
    });
    if (c.refusee)
      s.script("the range message", [&](TSessionHeadless& x) {
        message = x.find("LabelTexte").Caption();
        x.click("BoutonMDBOk");
      });
    Saisir(devoir, eleves[0]);
    EXPECT_EQ(s.pendingScripts(), 0u) << nom;
    EXPECT_EQ(selection, texte) << nom;
    EXPECT_EQ(texte.empty(), c.avant == NOTE_NON_DEFINIE) << nom;
    EXPECT_EQ(Note(devoir, eleves[0]), c.apres) << nom;
    if (c.refusee) {
      EXPECT_NE(message.find("20,00"), std::string::npos) << nom << ": " << message;
    }
  }
}

// A locked assignment shows its message and opens no entry.
TEST_F(GrilleNotes, LockedAssignmentShowsItsMessage) {
  const uint32_t devoir = Devoir(service, {{eleves[0], N(12)}});
  ASSERT_NE(devoir, 0u);
  Verrouiller(devoir);
  Ouvrir();
  s.scriptResult(mrOk);
  Saisir(devoir, eleves[0]);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Note(devoir, eleves[0]), N(12));
}

// A grade the base refuses (its assignment deleted meanwhile) is reported, not passed over.
TEST_F(GrilleNotes, RefusedWriteIsReported) {
  const uint32_t devoir = Devoir(service, {{eleves[0], N(12)}});
  ASSERT_NE(devoir, 0u);
  Ouvrir();
  TableDevoir().SurReference(devoir, [] { return SupprimerDevoirEtNotes(), true; });
  s.script("note", [](TSessionHeadless& x) {
    x.typeText("14");
    x.key(VK_TAB);
  });
  s.scriptResult(mrOk);  // the refusal's message
  Saisir(devoir, eleves[1]);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Note(devoir, eleves[1]), NOTE_NON_DEFINIE);
}

// A student of another class at the assignment's date gets a light grey cell that opens the
// refused-grade message; a dark grey cell opens nothing and takes a grade.
TEST_F(GrilleNotes, GreyCells) {
  const uint32_t autre = CreerC("6B");
  const uint32_t partant = CreerE("DAVID");
  ASSERT_TRUE(AffecterEleveAClasse(partant, autre, JourScolaire(9, 2), JourScolaire(10, 15)));
  ASSERT_TRUE(AffecterEleveAClasse(partant, classe, JourScolaire(10, 16), FIN_DES_TEMPS));
  const uint32_t devoir = Devoir(service, {{eleves[0], N(12)}}, 1, JourScolaire(10, 1));
  ASSERT_NE(devoir, 0u);
  Ouvrir();
  const TFicheAffichageNote& f = *FicheAffichageNote;
  std::size_t ligne = 0;
  for (std::size_t i = 0; i < f.Donnees.Eleves.size(); ++i)
    if (f.Donnees.Eleves[i].Eleve == partant) ligne = i;
  ASSERT_EQ(DonnerNoteEleve(0, ligne), NOTE_NON_DEFINIE);
  ASSERT_EQ(DonnerMotifNoteEleve(0, ligne), 2);
  bool ouvert = false;
  s.script("message", [&](TSessionHeadless& x) {
    ouvert = true;
    x.key(VK_ESCAPE);
  });
  s.click(FicheAffichageNote->ListeEleves, Cellule(devoir, partant));
  EXPECT_TRUE(ouvert);
  // BRUNO has no grade: a dark grey cell; a click opens nothing, a grade can be typed there.
  s.click(FicheAffichageNote->ListeEleves, Cellule(devoir, eleves[1]));
  EXPECT_EQ(s.pendingScripts(), 0u);
  s.script("note", [](TSessionHeadless& x) {
    x.typeText("15");
    x.key(VK_TAB);
  });
  Saisir(devoir, eleves[1]);
  EXPECT_EQ(Note(devoir, eleves[1]), N(15));
}

// The order buttons put the period columns T1, T2, T3 or T3, T2, T1; one student titles the name
// column "EcnAffNoteLEleve".
TEST_F(GrilleNotes, OrderButtonsAndTitles) {
  Devoir(service, {{eleves[0], N(12)}});
  SelectionnerPeriode(1, 0);
  Ouvrir();
  auto periodes = [] {
    std::vector<std::string> v;
    for (const TColonneAffNote& c : FicheAffichageNote->ColonnesEleves)
      if (c.Genre == TGenreColonneAffNote::Periode && c.Visible) v.push_back(c.Nom);
    return v;
  };
  s.click(FicheAffichageNote->BtnOrdreChronologique);
  EXPECT_EQ(periodes(), (std::vector<std::string>{"MoyT1AffNote", "MoyT2AffNote", "MoyT3AffNote"}));
  s.click(FicheAffichageNote->BtnOrdreChronologiqueInverse);
  EXPECT_EQ(periodes(), (std::vector<std::string>{"MoyT3AffNote", "MoyT2AffNote", "MoyT1AffNote"}));
  EXPECT_EQ(TitreColonneNomEleve(FicheAffichageNote->Donnees.Eleves.size()), "3 " + TexteCleVersEcran("KorConstEleves", "\xE9l\xE8ves"));
}

// The options dialog sets the rank column and the count against 10; Cancel changes nothing.
TEST_F(GrilleNotes, DisplayOptionsDialog) {
  Devoir(service, {{eleves[0], N(12)}});
  Ouvrir();
  TFicheAffichageNote& f = *FicheAffichageNote;
  EXPECT_EQ(f.ColonneGrille(COLONNE_CLASSEMENT_AFF_NOTE), -1);
  s.script("annuler", [](TSessionHeadless& x) {
    x.click("CBAfficherClassementEleve");
    x.click("BtnAnnuler");
  });
  s.click(f.BtnParametresAffichage);
  EXPECT_EQ(f.ColonneGrille(COLONNE_CLASSEMENT_AFF_NOTE), -1);
  s.script("classement", [](TSessionHeadless& x) {
    x.click("CBAfficherClassementEleve");
    x.click("CBAfficherNombreNotes");
    x.click("RBAfficherNbNotesSupDix");
    x.click("BtnValider");
  });
  s.click(f.BtnParametresAffichage);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(f.ColonneGrille(COLONNE_CLASSEMENT_AFF_NOTE), 1);
  EXPECT_EQ(f.ColonneGrille(COLONNE_NB_NOTES_AFF_NOTE), 2);
  EXPECT_TRUE(OptionsAffichageNotes.NombreNotesSupDix);
  EXPECT_FALSE(OptionsAffichageNotes.NombreNotesSupMoyenneClasse);
}

std::string MessageAffNoteDeTest;
int32_t RetenirMessageAffNote(bool, const std::string& texte, const std::string&, uint8_t, uint8_t, TControl*, int32_t,
                              int32_t, int32_t, bool) {
  MessageAffNoteDeTest = texte;
  return mrOk;
}

// A bonus typed in its column is the student's for the period; once the period is gone (the
// screen not refreshed yet) the entry is refused with its message and writes nothing.
TEST_F(GrilleNotes, BonusNeedsAPeriod) {
  int32_t col = -1;
  ASSERT_NO_FATAL_FAILURE(OuvrirAvecBonus(col));
  TFicheAffichageNote& f = *FicheAffichageNote;
  auto cellule = [&](int32_t row) {
    const TRect r = f.ListeEleves->DonnerRectCellule(col, row);
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  };
  s.script("bonus", [](TSessionHeadless& x) {
    x.typeText("2");
    x.key(VK_ESCAPE);
  });
  s.doubleClick(f.ListeEleves, cellule(4));
  EXPECT_EQ(DonnerBonusEleveService(eleves[1], service, 1, false), 0);  // Escape abandons
  s.script("bonus", [](TSessionHeadless& x) {
    x.typeText("2");
    x.key(VK_RETURN);
  });
  s.script("suivant", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  s.doubleClick(f.ListeEleves, cellule(4));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(DonnerBonusEleveService(eleves[1], service, 1, false), N(2));

  const TRoutineAfficherMessage ancien = CrochetAfficherMessage;
  CrochetAfficherMessage = &RetenirMessageAffNote;
  SelectionnerPeriode(1, 0);
  s.doubleClick(f.ListeEleves, cellule(3));
  CrochetAfficherMessage = ancien;
  // The message window takes base text (Windows-1252).
  EXPECT_EQ(MessageAffNoteDeTest, TraduireCleOuDefaut("EcnAffNoteBonusNonModifiable", "Choisissez une p\xE9riode pour saisir un bonus."));
  EXPECT_EQ(DonnerBonusEleveService(eleves[0], service, 1, false), 0);
}

// A stored bonus opened by a double click comes selected: a digit replaces it, "-" turns it into
// a malus, a space deletes it, and a value past 20 is refused with the range message.
TEST_F(GrilleNotes, TypingOverAStoredBonusReplacesIt) {
  int32_t col = -1;
  ASSERT_NO_FATAL_FAILURE(OuvrirAvecBonus(col));
  TFicheAffichageNote& f = *FicheAffichageNote;
  constexpr TNote Malus = BIT_SIGNE_NOTE;
  struct Cas {
    const char* touches;
    TNote avant, apres;
    bool refusee = false;
  } cas[] = {
      {"3", N(1, 50), N(3)},
      {"2,25", N(1, 50), N(2, 25)},
      {"0.5", N(1, 50), N(0, 50)},
      {"-", N(1, 50), Malus | N(1, 50)},
      {"4", Malus | N(1, 50), N(4)},
      {" ", N(1, 50), 0},
      {"25", N(1, 50), N(1, 50), true},
  };
  for (const Cas& c : cas) {
    const std::string nom = std::string("\"") + c.touches + "\" over " + std::to_string(c.avant);
    DefinirBonusEleveServicePeriode(eleves[0], service, c.avant, 1);
    ASSERT_EQ(DonnerBonusEleveService(eleves[0], service, 1, false), c.avant) << nom;
    f.Actualiser();
    std::string message;
    s.script(nom, [&](TSessionHeadless& x) {
      x.typeText(c.touches);
      x.key(VK_RETURN);
    });
    if (c.refusee)
      s.script("the range message", [&](TSessionHeadless& x) {
        message = x.find("LabelTexte").Caption();
        x.click("BoutonMDBOk");
      });
    else
      s.script("the next student's bonus", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
    const TRect r = f.ListeEleves->DonnerRectCellule(col, 3);
    s.doubleClick(f.ListeEleves, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    EXPECT_EQ(s.pendingScripts(), 0u) << nom;
    EXPECT_EQ(DonnerBonusEleveService(eleves[0], service, 1, false), c.apres) << nom;
    if (c.refusee) {
      EXPECT_NE(message.find("-20,00"), std::string::npos) << nom << ": " << message;
    }
  }
}

void AutreHoteFicheServiceDeTest() {}

// The grid unsets the sheet's host refresh when it goes only while that refresh is its own: the
// services list holding it keeps it.
TEST_F(GrilleNotes, ClosingLeavesAnotherHostsRefresh) {
  Ouvrir();
  ASSERT_TRUE(CrochetActualiserHoteFicheService);
  delete FicheAffichageNote;
  FicheAffichageNote = nullptr;
  EXPECT_FALSE(CrochetActualiserHoteFicheService);
  Ouvrir();
  CrochetActualiserHoteFicheService = &AutreHoteFicheServiceDeTest;
  delete FicheAffichageNote;
  FicheAffichageNote = nullptr;
  EXPECT_TRUE(CrochetActualiserHoteFicheService);
  CrochetActualiserHoteFicheService = nullptr;
}

// Dragging the sort cursor onto the net average orders the rows by it, and the choice is kept
// for the next refresh; a hidden saved column gives the name order back.
TEST_F(GrilleNotes, SortCursorOrdersTheRows) {
  Devoir(service, {{eleves[0], N(9)}, {eleves[1], N(15)}, {eleves[2], N(12)}});
  Ouvrir();
  TFicheAffichageNote& f = *FicheAffichageNote;
  auto ordre = [&f] {
    std::vector<uint32_t> v;
    for (const TypeEleveAffNote& e : f.Donnees.Eleves) v.push_back(e.Eleve);
    return v;
  };
  EXPECT_EQ(ordre(), eleves);
  TImage* image = f.ListeElevesTriee->Curseur(1)->Image;
  const TPoint depart = image->ClientToScreen({image->Width() / 2, image->Height() / 2});
  const TPoint arrivee = f.ListeEleves->ClientToScreen({f.ListeEleves->DonnerXColonne(COLONNE_MOY_NETTE_AFF_NOTE) + 25, 5});
  s.advance(600);
  s.mouseMove(depart);
  s.mouseDown(depart);
  s.mouseMove({arrivee.X, depart.Y}, ssLeft);
  s.mouseUp({arrivee.X, depart.Y});
  // Best average first.
  EXPECT_EQ(ColonneTriSauveeAffNote, COLONNE_MOY_NETTE_AFF_NOTE);
  EXPECT_EQ(ordre(), (std::vector<uint32_t>{eleves[1], eleves[2], eleves[0]}));
  EXPECT_EQ(f.TexteCellule(0, 3), "BRUNO P");
  f.Actualiser();
  EXPECT_EQ(ordre(), (std::vector<uint32_t>{eleves[1], eleves[2], eleves[0]}));
  // Dropped again on its own column: the order turned round.
  const TPoint sur = f.ListeElevesTriee->Curseur(1)->Image->ClientToScreen({image->Width() / 2, image->Height() / 2});
  s.advance(600);
  s.mouseMove(sur);
  s.mouseDown(sur);
  s.mouseUp(sur);
  EXPECT_TRUE(TriInverseAffNote);
  EXPECT_EQ(ordre(), (std::vector<uint32_t>{eleves[0], eleves[2], eleves[1]}));
  ColonneTriSauveeAffNote = COLONNE_CLASSEMENT_AFF_NOTE;  // hidden
  f.Actualiser();
  EXPECT_EQ(ColonneTriSauveeAffNote, COLONNE_NOM_ELEVE_AFF_NOTE);
  EXPECT_FALSE(TriInverseAffNote);
  EXPECT_EQ(ordre(), eleves);
}

// The class averages stand under the grid's columns, and scrolling either list scrolls the other.
TEST_F(GrilleNotes, AveragesRowFollowsTheGrid) {
  for (int i = 0; i < 14; ++i) Devoir(service, {{eleves[0], N(10 + i % 5)}}, 1, JourScolaire(10, 1 + i));
  Ouvrir();
  TFicheAffichageNote& f = *FicheAffichageNote;
  ASSERT_TRUE(f.ListeMoyennes->Visible());
  auto xEcran = [](TLumStringList* l, const std::string& nom) { return l->ClientToScreen({l->DonnerXColonne(nom), 0}).X; };
  EXPECT_EQ(xEcran(f.ListeMoyennes, "MoyenneNette"), xEcran(f.ListeEleves, COLONNE_MOY_NETTE_AFF_NOTE));
  EXPECT_EQ(xEcran(f.ListeMoyennes, "MoyenneBrute"), xEcran(f.ListeEleves, COLONNE_MOY_BRUTE_AFF_NOTE));
  // On screen: the grid and the averages row stand in rows of their own.
  EXPECT_GE(f.PanelMoyenneClasse->ClientToScreen({0, 0}).Y,
            f.ListeElevesTriee->ClientToScreen({0, f.ListeElevesTriee->Height()}).Y);
  // Fourteen assignments do not fit: the grid scrolls them, the averages row with it.
  ASSERT_LT(f.ListeElevesTriee->Left() + f.ListeElevesTriee->Width(), f.ListeEleves->CalculerLargeurTotale());
  const int32_t fixes = f.ListeEleves->FixedCols();
  f.ListeEleves->DefinirColonneGauche(fixes + 3);
  EXPECT_EQ(f.ListeMoyennes->LeftCol(), f.ListeMoyennes->FixedCols() + 3);
  f.ListeMoyennes->DefinirColonneGauche(f.ListeMoyennes->FixedCols() + 1);
  EXPECT_EQ(f.ListeEleves->LeftCol(), fixes + 1);
  const std::string premier = std::to_string(NumeroColonneDevoir(1, f.MoyenneBrute));
  EXPECT_EQ(xEcran(f.ListeMoyennes, std::to_string(NumeroColonneDevoir(1, f.MoyenneBrute, true))), xEcran(f.ListeEleves, premier));
}

// A name too long for its column shows whole as the grid's hint; a short one shows none. The
// student title combo shows the national number instead of the name.
TEST_F(GrilleNotes, TruncatedNameHintAndStudentTitle) {
  const uint32_t long_ = Eleve("MONTMORENCY-LAVALETTE", classe);
  Devoir(service, {{eleves[0], N(12)}});
  Ouvrir();
  TFicheAffichageNote& f = *FicheAffichageNote;
  int32_t ligneLongue = -1;
  for (std::size_t i = 0; i < f.Donnees.Eleves.size(); ++i)
    if (f.Donnees.Eleves[i].Eleve == long_) ligneLongue = int32_t(i) + 3;
  ASSERT_GE(ligneLongue, 3);
  auto survoler = [&](int32_t row) {
    const TRect r = f.ListeEleves->DonnerRectCellule(0, row);
    s.mouseMove(f.ListeEleves->ClientToScreen({r.Left + 10, (r.Top + r.Bottom) / 2}));
    return f.ListeEleves->Hint;
  };
  EXPECT_EQ(survoler(ligneLongue), f.TexteCellule(0, ligneLongue));
  EXPECT_NE(f.TexteCellule(0, ligneLongue).find("LAVALETTE"), std::string::npos);
  EXPECT_EQ(survoler(3), "");
  // A title shows its column's own hint.
  const int32_t nette = f.ColonneGrille(COLONNE_MOY_NETTE_AFF_NOTE);
  const TRect titre = f.ListeEleves->DonnerRectCellule(nette, 1);
  s.mouseMove(f.ListeEleves->ClientToScreen({titre.Left + 5, titre.Top + 5}));
  EXPECT_NE(f.ListeEleves->Hint.find("pond\xC3\xA9rations"), std::string::npos) << f.ListeEleves->Hint;

  ASSERT_TRUE(TableEleve().SurReference(long_, [] {
    TTexteCourt<13> ine;
    ine.Ecrire("123456789AB");
    return TableEleve().ModifierChamp(ChampEleve::INE, &ine, 0x0226);
  }));
  f.Actualiser();
  f.CBTitreEleve->SetFocus();
  s.key(VK_DOWN);
  EXPECT_EQ(TitreEleveAffNote, 1);
  EXPECT_EQ(f.TexteCellule(0, ligneLongue), "123456789AB");
  TitreEleveAffNote = 0;
}

// The year view: the period columns on their colours with the class's coefficients when they
// differ, the coefficient cells on the bands of their periods.
TEST_F(GrilleNotes, YearViewSnapshot) {
  Devoir(service, {{eleves[0], N(12)}, {eleves[1], N(8, 50)}}, 1, JourScolaire(10, 1));
  Devoir(service, {{eleves[0], N(15)}, {eleves[2], N(11)}}, 2, JourScolaire(1, 12));
  Devoir(service, {{eleves[0], N(9)}, {eleves[1], N(17)}}, 3, JourScolaire(4, 20));
  ASSERT_TRUE(RechercherRelationPeriodeClasse(classe, 2));
  ASSERT_TRUE(ModifierCoefficientRelationPeriodeClasse(2 * 256));
  SelectionnerPeriode(1, 0);
  ClasseLargeurFenetre = 5;
  Ouvrir();
  s.processMessages();
  ClasseLargeurFenetre = 1;
  VerifierImageReference(s, *FicheAffichageNote, "grille_notes_annee");
}

// The designed state: three assignments, one locked and one optional as a bonus, the docked sheet.
TEST_F(GrilleNotes, Snapshot) {
  const uint32_t d1 = Devoir(service, {{eleves[0], N(12)}, {eleves[1], N(8, 50)}}, 1, JourScolaire(10, 1));
  const uint32_t d2 = Devoir(service, {{eleves[0], N(15)}, {eleves[2], NOTE_ABSENT}}, 1, JourScolaire(10, 8));
  const uint32_t d3 = Devoir(service, {{eleves[1], N(17)}}, 1, JourScolaire(10, 15));
  ASSERT_NE(d1 * d2 * d3, 0u);
  Verrouiller(d2);
  TableDevoir().SurReference(d3, [] {
    TArticleDevoir a = DevoirCourant();
    a.Facultatif = 1;
    a.Bonus = 1;
    return ModifierDevoir(a);
  });
  // The service parameters sheet shown and docked.
  const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("korvale_grille_notes_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  auto registre = std::make_unique<TBaseRegistre>((dossier / "registre").string());
  InitialiserRegistreProduit(EcnAffNoteTestInfos, 20, registre.get());
  EcrireParametresServiceVisibles(true);
  ClasseLargeurFenetre = 5;  // a main window 1100 pixels wide: the long title
  Ouvrir();
  s.processMessages();
  ClasseLargeurFenetre = 1;
  EXPECT_TRUE(FicheAffichageNote->PanelOptions->Visible());
  EXPECT_FALSE(FicheParametresService->Visible());
  VerifierImageReference(s, *FicheAffichageNote, "grille_notes");
  delete FicheAffichageNote;
  FicheAffichageNote = nullptr;
  delete FicheParametresService;
  FicheParametresService = nullptr;
  LibererRegistreProduit();
  std::filesystem::remove_all(dossier);
}

}  // namespace
}  // namespace korvale
