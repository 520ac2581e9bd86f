/*
 * Drives the in-place fields for text, masks, numbers, dates and list cells, and checks how each
 * one ends. The entry routines block until the field closes, so the input is queued beforehand as
 * a session script that runs during the wait and reaches the field through the focus. A routine
 * returns whether the entry was validated, writes the value and the ending key to its reference
 * arguments, and leaves the way it ended as bits in the global EtatSaisie. That state and the
 * exception handler are shared by the entries, so several tests preset them to see who changes
 * them.
 */
#include <gtest/gtest.h>

#include "foundation/system/ReglagesRegionaux.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

// A window with a panel to edit over and a button to click away to.
struct Fiche {
  TForm* f;
  TPanel* panel;
  TButton* ailleurs;
  // The names matter: scripts look up Panneau and Ailleurs by them. The button lies below the
  // panel, outside the edited area, so clicking it takes the focus from the field.
  Fiche() {
    f = new TForm(&Application());
    f->SetName("FicheSaisie");
    f->SetBounds(20, 20, 360, 220);
    panel = new TPanel(f);
    panel->SetName("Panneau");
    panel->SetParent(f);
    panel->SetBounds(10, 10, 300, 100);
    ailleurs = new TButton(f);
    ailleurs->SetName("Ailleurs");
    ailleurs->SetParent(f);
    ailleurs->SetBounds(10, 150, 90, 26);
    f->Show();
  }
  // 160 by 22 pixels, in the panel's own coordinates. The bounds expected in the tests derive from
  // these numbers.
  static TRect Zone() { return Rect(20, 30, 180, 52); }
};

// The control that has the focus, as an in-place field of type T.
template <class T>
T& Champ() {
  auto* c = dynamic_cast<T*>(Screen().FocusedWindow());
  // Throwing stops a script whose field didn't open or has another type, before it can use a null
  // pointer.
  if (!c) throw std::logic_error("no in-place field has the focus");
  return *c;
}

// Outcome of one text entry: the returned boolean, the text after the call and the key that ended
// it.
struct ResultatTexte {
  bool ok;
  std::string texte;
  TypeToucheDeValidation touche;
};

ResultatTexte SaisirTexte(Fiche& d, const std::string& initial, bool requis = false,
                          TFonctionToucheDeValidation f = nullptr) {
  // The text starts as the initial value and the key as tvAucune, so a test can see that an
  // abandoned entry wrote nothing.
  ResultatTexte r{false, initial, tvAucune};
  r.ok = SaisirTexteDansRect(d.panel, TypeDonneeTexte, Fiche::Zone(), 40, false, requis, false, f, r.touche, r.texte);
  return r;
}

TEST(ChampsSaisie, TextOverAPanelEndsByEnterEscapeOrAClickElsewhere) {
  TSessionHeadless s;
  Fiche d;
  s.script("taper", [](TSessionHeadless& x) {
    TChampsSaisieSimple& c = Champ<TChampsSaisieSimple>();
    EXPECT_EQ(c.Parent(), &x.find<TPanel>("Panneau"));
    EXPECT_EQ(c.BoundsRect(), Rect(20, 30, 179, 51));   // one pixel less each way
    EXPECT_TRUE(EstSaisieEnCours());
    x.typeText("abc");
    x.key(VK_RETURN);
  });
  ResultatTexte r = SaisirTexte(d, "");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "abc");
  EXPECT_EQ(r.touche, tvRetour);
  // Enter sets both validation bits and not esFinExterieure, which is added when the end comes
  // from outside the field.
  EXPECT_EQ(EtatSaisie, esValide | esValideParTouche);
  EXPECT_FALSE(EstSaisieEnCours());
  EXPECT_EQ(ChampSaisieSimpleCourant(), nullptr);

  s.script("abandonner", [](TSessionHeadless& x) {
    x.typeText("zz");
    x.key(VK_ESCAPE);
  });
  r = SaisirTexte(d, "avant");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "avant");

  s.script("cliquer ailleurs", [](TSessionHeadless& x) {
    x.typeText(" x ");
    x.click("Ailleurs");
  });
  r = SaisirTexte(d, "");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "x");   // blanks trimmed
  // esValideParTouche is set here too although a click ended the entry, so that bit alone doesn't
  // prove that a key was pressed.
  EXPECT_EQ(EtatSaisie, esValide | esValideParTouche | esFinExterieure);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(Application().ShownExceptions.empty());
}

// Enter on a required empty field is refused and the entry goes on. Leaving can't be refused, so
// it cancels instead of returning an empty text.
TEST(ChampsSaisie, ARequiredEmptyFieldStaysOpenOnEnterAndCancelsOnLeaving) {
  TSessionHeadless s;
  Fiche d;
  s.script("entree puis ailleurs", [](TSessionHeadless& x) {
    x.key(VK_RETURN);
    // Zero means that no end has been recorded: the refused Enter left no trace.
    EXPECT_EQ(EtatSaisie, 0);
    EXPECT_TRUE(EstSaisieEnCours());
    x.click("Ailleurs");
  });
  ResultatTexte r = SaisirTexte(d, "", true);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(EtatSaisie, esAnnule);
  // Terminer(true) on a required empty field cancels too.
  s.script("terminer", [](TSessionHeadless&) { Champ<TChampsSaisieSimple>().Terminer(true); });
  EXPECT_FALSE(SaisirTexte(d, "", true).ok);
}

// Calls the validation functions directly, without a field. They receive the key, the shift state
// and whether the caret is at the start or end of the text, then say whether the key ends the
// entry and as which movement.
TEST(ChampsSaisie, MovementKeysEndTheEntryAsTheTableSays) {
  struct Cas {
    uint16_t key;
    TShiftState shift;
    bool debut, fin;
    bool termine;
    TypeToucheDeValidation touche;
  };
  // Left and Right end the entry only at the matching edge of the text or, as shown for Left, with
  // Ctrl. Example: VK_LEFT inside the text returns false and tvAucune, while the same key at the
  // start returns true and tvFlecheGauche. Shift+Enter, Shift+Up and Shift+Down are refused, which
  // leaves them to the field.
  const Cas cas[] = {
      {VK_LEFT, 0, false, false, false, tvAucune},     {VK_LEFT, 0, true, false, true, tvFlecheGauche},
      {VK_LEFT, ssCtrl, false, false, true, tvFlecheGauche},
      {VK_RIGHT, 0, false, false, false, tvAucune},    {VK_RIGHT, 0, false, true, true, tvFlecheDroite},
      {VK_TAB, 0, false, false, true, tvTabulationAvant},
      {VK_TAB, ssShift, false, false, true, tvTabulationArriere},
      {VK_RETURN, 0, false, false, true, tvRetour},    {VK_RETURN, ssShift, false, false, false, tvAucune},
      {VK_UP, 0, false, false, true, tvFlecheHaut},    {VK_UP, ssShift, false, false, false, tvAucune},
      {VK_DOWN, 0, false, false, true, tvFlecheBas},   {VK_HOME, 0, true, true, false, tvAucune},
      {VK_HOME, ssCtrl, false, false, true, tvDebut},  {VK_END, ssCtrl, false, false, true, tvFin},
      {VK_PRIOR, 0, false, false, true, tvPageHaut},   {VK_NEXT, ssShift, false, false, true, tvPageBas},
      {'A', 0, true, true, false, tvAucune},
  };
  for (const Cas& c : cas) {
    // Reset for each case, so a refused key also has to leave the result at tvAucune.
    TypeToucheDeValidation t = tvAucune;
    EXPECT_EQ(ValiderParToucheDeDeplacement(c.key, c.shift, c.debut, c.fin, t), c.termine) << c.key << " " << c.shift;
    EXPECT_EQ(t, c.touche) << c.key << " " << c.shift;
  }
  // Starts on another value, so finding tvRetour proves that the function wrote it. Unlike the
  // movement function, this one accepts Enter with Shift.
  TypeToucheDeValidation t = tvFin;
  EXPECT_TRUE(ValiderParRetour(VK_RETURN, ssShift, false, false, t));
  EXPECT_EQ(t, tvRetour);
  EXPECT_FALSE(ValiderParTabulation(VK_RETURN, 0, false, false, t));
  EXPECT_TRUE(ValiderParRetourOuTabulation(VK_TAB, 0, false, false, t));
  EXPECT_EQ(t, tvTabulationAvant);
}

// The field passes its caret position to the validation function, so the same Left key first moves
// the caret and then, at position 0, ends the entry.
TEST(ChampsSaisie, TheCaretDecidesWhetherLeftAndRightEndTheEntry) {
  TSessionHeadless s;
  Fiche d;
  s.script("gauche au milieu puis au debut", [](TSessionHeadless& x) {
    TChampsSaisieSimple& c = Champ<TChampsSaisieSimple>();
    EXPECT_EQ(c.SelStart(), 0);
    x.key(VK_RIGHT);
    x.key(VK_LEFT);   // caret from 1 to 0: handled by the field
    EXPECT_EQ(EtatSaisie, 0);
    x.key(VK_LEFT);   // at the start: ends the entry
  });
  ResultatTexte r = SaisirTexte(d, "abc", false, ValiderParToucheDeDeplacement);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.touche, tvFlecheGauche);
  // Tab accepted by the validation function stays in the field and ends it with its key.
  s.script("tab", [](TSessionHeadless& x) { x.key(VK_TAB, ssShift); });
  r = SaisirTexte(d, "abc", false, ValiderParToucheDeDeplacement);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.touche, tvTabulationArriere);
  // The key was consumed by the entry itself and the focus never left, so the outside bit must be
  // missing.
  EXPECT_EQ(EtatSaisie & esFinExterieure, 0);
  // Refused, it moves the focus: the entry ends by the focus leaving.
  s.script("tab refuse", [](TSessionHeadless& x) { x.key(VK_TAB); });
  // No validation function this time, so Tab isn't taken as an ending key.
  r = SaisirTexte(d, "abc");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(EtatSaisie, esValide | esValideParTouche | esFinExterieure);
}

// How the focus leaves decides the result: Tab to another control abandons the masked text, while
// a click or another window becoming active validates it.
TEST(ChampsSaisie, APictureFieldLeftByTheKeyboardIsAbandonedAndOtherwiseValidated) {
  TSessionHeadless s;
  Fiche d;
  auto saisir = [&](std::string& texte) {
    TypeToucheDeValidation t = tvAucune;
    return SaisirTexteMasqueDansRect(d.panel, TypeDonneeHeure, Fiche::Zone(), "", false, false, nullptr, t, texte);
  };
  s.script("autre controle", [](TSessionHeadless& x) {
    TChampsSaisieImage& c = Champ<TChampsSaisieImage>();
    // The time kind gives the field this mask. Its colon is a literal the caret skips, so typing
    // 0930 fills 09:30, and the 1 in the second part keeps the colon in the returned text.
    EXPECT_EQ(c.EditMask(), "!90:00;1;_");
    c.SetSelStart(0);
    x.typeText("0930");
    x.key(VK_TAB);
  });
  std::string texte = "08:00";
  EXPECT_FALSE(saisir(texte));
  EXPECT_EQ(texte, "08:00");
  // Only the cancel bit is tested; other bits may be set beside it.
  EXPECT_EQ(EtatSaisie & esAnnule, esAnnule);
  // A click elsewhere takes the focus as a loss of focus: validated.
  s.script("clic ailleurs", [](TSessionHeadless& x) {
    Champ<TChampsSaisieImage>().SetSelStart(0);
    x.typeText("1015");
    x.click("Ailleurs");
  });
  EXPECT_TRUE(saisir(texte));
  EXPECT_EQ(texte, "10:15");

  // Created before the entry but shown from the script, so that activating it happens while the
  // field is open.
  auto* autre = new TForm(&Application());
  autre->SetBounds(500, 20, 200, 100);
  s.script("autre fenetre", [autre](TSessionHeadless& x) {
    Champ<TChampsSaisieImage>().SetSelStart(0);
    x.typeText("0930");
    autre->Show();
    Screen().ActivateForm(autre);
  });
  EXPECT_TRUE(saisir(texte));
  EXPECT_EQ(texte, "09:30");
  EXPECT_EQ(EtatSaisie, esValide | esValideParTouche | esFinExterieure);
}

// Signs and separators are handled as they are typed. Without negatives the minus is ignored and
// the point becomes the comma, so -12.5 gives 12,5.
TEST(ChampsSaisie, NumbersRefuseTheSignAndTakeThePointAsTheDecimalSeparator) {
  TSessionHeadless s;
  Fiche d;
  auto saisir = [&](std::string& texte, bool negatif, bool spinner = false) {
    TypeToucheDeValidation t = tvAucune;
    return SaisirNombreDansRect(d.panel, nftLongInt, Fiche::Zone(), "####,##", spinner, true, false, nullptr, t,
                                texte, negatif);
  };
  s.script("taper", [](TSessionHeadless& x) {
    TChampsSaisieNumerique& c = Champ<TChampsSaisieNumerique>();
    // The initial text 7 is one character long, so the selection covers it and the first accepted
    // character replaces it.
    EXPECT_EQ(c.SelLength(), 1);   // the whole text is selected after showing
    x.typeText("-12.5");
    EXPECT_EQ(c.Text(), "12,5");
    x.key(VK_RETURN);
  });
  std::string texte = "7";
  EXPECT_TRUE(saisir(texte, false));
  EXPECT_EQ(texte, "12,5");
  // With negatives, and the regional separator put in place of the comma.
  ReglagesRegionaux().SeparateurDecimal = '.';
  s.script("negatif", [](TSessionHeadless& x) {
    // The minus is typed last and still ends up in front, so it acts on the whole number wherever
    // the caret is.
    x.typeText("3,25-");
    x.key(VK_RETURN);
  });
  texte = "";
  bool ok = saisir(texte, true);
  // Restored before the checks, because the setting is global and the spinner part below and later
  // tests count on the comma.
  ReglagesRegionaux().SeparateurDecimal = ',';
  EXPECT_TRUE(ok);
  EXPECT_EQ(texte, "-3.25");
  // The spinner stands right of the narrowed field and steps it.
  s.script("spinner", [](TSessionHeadless& x) {
    TChampsSaisieNumerique& c = Champ<TChampsSaisieNumerique>();
    ASSERT_NE(c.Spinner, nullptr);
    EXPECT_TRUE(c.Spinner->Visible());
    // The zone is 160 wide and the field one less, 159. The spinner takes 10 more, leaving 149,
    // and starts where the field stops: 20 + 149 = 169.
    EXPECT_EQ(c.Width(), 159 - 10);
    EXPECT_EQ(c.Spinner->BoundsRect(), Rect(20 + 149, 29, 20 + 149 + 9, 29 + 23));
    // A point near the top of the spinner, in its upper half: one step up, from 4 to 5.
    x.click(c.Spinner, {3, 2});
    x.key(VK_RETURN);
  });
  texte = "4";
  EXPECT_TRUE(saisir(texte, false, true));
  EXPECT_EQ(texte, "5");
}

// A date holds days in its whole part and the time in its fraction. The entry returns whole days,
// and 0 stands for a cleared date.
TEST(ChampsSaisie, DatesClearWithDeleteAndComeBackWithoutTheirTime) {
  TSessionHeadless s;
  Fiche d;
  auto saisir = [&](TDateTime& date, bool requis, TypeToucheDeValidation& t) {
    return SaisirDateDansRect(d.panel, Fiche::Zone(), requis, 0, 0, true, nullptr, t, date);
  };
  TypeToucheDeValidation t = tvAucune;
  s.script("effacer", [](TSessionHeadless& x) {
    TChampsSaisieDate& c = Champ<TChampsSaisieDate>();
    // The date field starts 2 pixels left of and above the zone at (20, 30) and measures 161 by
    // 23.
    EXPECT_EQ(c.BoundsRect(), Rect(18, 28, 18 + 161, 28 + 23));
    // Delete is the whole script: it clears the date and ends the entry by itself, reported as
    // tvRetour. The date isn't required in this call.
    x.key(VK_DELETE);
  });
  TDateTime date = EncoderDate(2026, 12, 14) + 0.5;
  EXPECT_TRUE(saisir(date, false, t));
  EXPECT_EQ(date, 0);
  EXPECT_EQ(t, tvRetour);

  s.script("valider", [](TSessionHeadless& x) { x.key(VK_RETURN); });
  // The fraction 0.75 is six in the evening; it has to be gone after validation even though the
  // day is unchanged.
  date = EncoderDate(2026, 12, 14) + 0.75;
  t = tvAucune;
  EXPECT_TRUE(saisir(date, true, t));
  EXPECT_EQ(date, EncoderDate(2026, 12, 14));

  // Closing the calendar validates, with the day chosen in it.
  s.script("calendrier", [](TSessionHeadless& x) {
    x.key(VK_F4);
    ASSERT_NE(Champ<TChampsSaisieDate>().CalendrierOuvert(), nullptr);
    x.key(VK_RIGHT);
    x.key(VK_RETURN);
  });
  t = tvAucune;
  // The calendar opens on the 14th, Right moves one day on, and the Enter that closes it also ends
  // the entry.
  EXPECT_TRUE(saisir(date, true, t));
  EXPECT_EQ(date, EncoderDate(2026, 12, 15));
  EXPECT_EQ(t, tvRetour);

  // Abandoned from outside with the calendar open: it closes and nothing is validated.
  s.script("abandon", [](TSessionHeadless& x) {
    x.key(VK_F4);
    TChampsSaisieDate& c = Champ<TChampsSaisieDate>();
    ASSERT_TRUE(c.DroppedDown());
    EXPECT_TRUE(TerminerSaisieEnCours(true));
    EXPECT_FALSE(c.DroppedDown());
  });
  EXPECT_FALSE(saisir(date, true, t));
  EXPECT_EQ(date, EncoderDate(2026, 12, 15));
  // Validation was asked for, but the open calendar turned it into a cancel. Both bits are set, so
  // code testing esValide alone would take this for a success.
  EXPECT_EQ(EtatSaisie, esValide | esAnnule);
}

TEST(ChampsSaisie, EndingFromOutside) {
  TSessionHeadless s;
  Fiche d;
  // Preset to a recognisable value: with no entry open, the call must return false and leave the
  // state as it finds it.
  EtatSaisie = esAnnule;
  EXPECT_FALSE(TerminerSaisieEnCours(false));
  EXPECT_EQ(EtatSaisie, esAnnule);
  // A rectangle entry asked while another entry is open validates that one and opens nothing.
  s.script("seconde saisie", [&](TSessionHeadless& x) {
    x.typeText("premier");
    // Asked from inside the first entry's script. The request ends the first entry with its text,
    // returns false and doesn't touch its own text.
    ResultatTexte r = SaisirTexte(d, "inchange");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.texte, "inchange");
    // The first field still has the focus here, since its routine can't finish before the script
    // returns.
    EXPECT_EQ(ChampSaisieSimpleCourant(), &Champ<TChampsSaisieSimple>());
  });
  ResultatTexte r = SaisirTexte(d, "");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "premier");
  EXPECT_EQ(EtatSaisie, esValide | esValideParTouche | esFinExterieure);
  // A later unit chains its own test in front.
  static bool specialise = false;
  // The test is a plain function pointer, so the lambda can't capture; the flag it reads is static
  // for that reason. The previous function is returned and has to be kept to be put back.
  TFonctionSaisieEnCours avant = DefinirFonctionSaisieEnCours([] { return specialise || EstSaisieEnCours(); });
  specialise = true;
  EtatSaisie = 0;
  // No field is open. The installed test alone makes the call believe in an entry, and the state
  // receives both the request and the cancel.
  EXPECT_TRUE(TerminerSaisieEnCours(true));
  EXPECT_EQ(EtatSaisie, esValide | esAnnule);
  EXPECT_EQ(avant, &EstSaisieEnCours);
  // Without this, later tests would go on asking the lambda above.
  DefinirFonctionSaisieEnCours(avant);
  specialise = false;
}

// The entry replaces the application's exception handler while it runs. Each way out, normal or
// not, has to put it back and free the field.
TEST(ChampsSaisie, EveryPathFreesTheFieldAndRestoresTheExceptionHandler) {
  TSessionHeadless s;
  Fiche d;
  int montrees = 0;
  // Counts the exceptions that reach the handler set here: none is expected during an entry, one
  // for each raised afterwards.
  Application().OnException = [&](TComponent*, std::exception_ptr) { ++montrees; };
  // An exception of a handler during the entry is shown by the standard display and ends it.
  s.script("exception", [&](TSessionHeadless&) {
    // Posted and not thrown by the script, so the exception comes out of message handling while
    // the entry waits.
    Application().PostToComponent(d.f, [] { throw std::runtime_error("panne du gestionnaire"); });
  });
  EXPECT_FALSE(SaisirTexte(d, "").ok);
  EXPECT_EQ(EtatSaisie, esErreur);
  // An assertion, because the next line reads the first element.
  ASSERT_EQ(Application().ShownExceptions.size(), 1u);
  EXPECT_EQ(Application().ShownExceptions[0], "panne du gestionnaire");
  EXPECT_EQ(montrees, 0);
  // The handler is back: a later exception goes to it.
  Application().HandleException(std::make_exception_ptr(std::runtime_error("apres")));
  EXPECT_EQ(montrees, 1);

  // An unanswered wait leaves the routine; the field is freed, the handler back.
  EXPECT_THROW(SaisirTexte(d, ""), EAttenteSansScript);
  EXPECT_EQ(ChampSaisieSimpleCourant(), nullptr);
  // The field was a child of the panel, so an empty panel shows that it was destroyed even though
  // an exception crossed the routine.
  EXPECT_EQ(d.panel->ControlCount(), 0);
  EXPECT_NE(EtatSaisie & esErreur, 0);
  Application().HandleException(std::make_exception_ptr(std::runtime_error("encore")));
  EXPECT_EQ(montrees, 2);

  // The parent freed during the entry: the entry is abandoned, nothing is freed twice.
  s.script("liberer le parent", [&](TSessionHeadless&) {
    // Posted to the form, which outlives the panel that the action deletes.
    Application().PostToComponent(d.f, [&] {
      delete d.panel;
      d.panel = nullptr;
    });
  });
  std::string texte = "x";
  TypeToucheDeValidation t = tvAucune;
  EXPECT_FALSE(SaisirTexteDansRect(d.panel, 0, Fiche::Zone(), 0, false, false, false, nullptr, t, texte));
  // The parent takes its child field with it, so the current field pointer must be cleared and not
  // left on freed memory.
  EXPECT_EQ(ChampSaisieSimpleCourant(), nullptr);
  EXPECT_FALSE(EstSaisieEnCours());
}

// A list of 12 rows of 20 pixels in a 200-pixel window, for the cell entries.
struct FicheListe {
  // The names serve the scripts and the pictures. With no fixed column, column 0 is an ordinary
  // one that can be edited.
  TForm* f;
  TLumStringList* l;
  FicheListe() {
    f = new TForm(&Application());
    f->SetName("FicheListe");
    f->SetBounds(20, 20, 300, 300);
    l = new TLumStringList(f);
    l->SetName("Liste");
    l->SetParent(f);
    l->SetBounds(0, 0, 280, 200);
    l->SetScrollBars(ssNone);
    l->SetDefaultRowHeight(20);
    l->SetFixedCols(0);
    // Shared by both columns, so a cell shows its row number and the content doesn't depend on any
    // data.
    auto peindre = [](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
      DessinerTexteCellule(liste->Canvas(), r, 2, 2, "Ligne " + std::to_string(row), DT_SINGLELINE);
    };
    l->AjouterColonne("Nom", 120, {}, {}, peindre, {}, "Nom");
    l->AjouterColonne("Note", 80, {}, {}, peindre, {}, "Note");
    // Thirteen counts the header row. The 12 others take 240 pixels in a list 200 high, so the
    // last ones can only be reached by scrolling.
    l->SetRowCount(13);
    f->Show();
  }
};

TEST(ChampsSaisie, CellEntries) {
  TSessionHeadless s;
  FicheListe d;
  s.script("cellule", [&](TSessionHeadless& x) {
    TChampsSaisieSimple& c = Champ<TChampsSaisieSimple>();
    EXPECT_EQ(c.Parent(), d.l);
    TRect r = d.l->DonnerRectCellule(1, 2);
    // The cell's rectangle less one pixel at the right and at the bottom, as for an entry over a
    // panel.
    EXPECT_EQ(c.BoundsRect(), Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1));
    EXPECT_EQ(c.Font().Color, clBlack);
    x.typeText("Durand");
    x.key(VK_DOWN);
  });
  std::string texte;
  TypeToucheDeValidation t = tvAucune;
  EXPECT_TRUE(SaisirTexteDansCellule(d.l, 0, 1, 2, 20, false, false, ValiderParToucheDeDeplacement, t, texte));
  EXPECT_EQ(texte, "Durand");
  EXPECT_EQ(t, tvFlecheBas);
  // A required cell left empty from outside is cancelled, whatever the flags said.
  s.script("vide", [](TSessionHeadless&) { TerminerSaisieEnCours(false); });
  // It still holds Durand, which would fill the required field and spoil the case.
  texte.clear();
  EXPECT_FALSE(SaisirTexteDansCellule(d.l, 0, 1, 2, 20, false, true, nullptr, t, texte));
  EXPECT_EQ(EtatSaisie, esAnnule);
  // The password shows stars.
  s.script("mot de passe", [](TSessionHeadless& x) {
    EXPECT_EQ(Champ<TChampsSaisieSimple>().PasswordChar, U'*');
    x.typeText("secret");
    x.key(VK_RETURN);
  });
  // The stars are display only: the typed text comes back as it is.
  EXPECT_TRUE(SaisirMotDePasseDansCellule(d.l, 0, 0, 1, 20, true, nullptr, t, texte));
  EXPECT_EQ(texte, "secret");
}

// Row 8 begins about 160 pixels down, and a memo 60 high would pass the list's bottom at 200. The
// list has to scroll before the field is placed.
TEST(ChampsSaisie, ALongTextNearTheBottomScrollsTheListAndAbandonsOnAClickElsewhere) {
  TSessionHeadless s;
  FicheListe d;
  auto* ailleurs = new TButton(d.f);
  ailleurs->SetName("Ailleurs");
  ailleurs->SetParent(d.f);
  ailleurs->SetBounds(10, 205, 90, 24);
  s.script("memo", [&](TSessionHeadless& x) {
    TChampsSaisieTexte& c = Champ<TChampsSaisieTexte>();
    // The memo fits under the list's bottom once the list has scrolled.
    EXPECT_GT(d.l->TopRow(), 1);
    // The extra pixel keeps the memo strictly inside the list.
    EXPECT_LE(c.Top() + c.Height() + 1, d.l->Height());
    EXPECT_EQ(c.Width(), 120);
    x.typeText("ligne");
    x.key(VK_RETURN, ssShift);   // refused by the function: a line break
    x.typeText("suite");
    // The caret starts behind the existing text, so typing adds to avant instead of replacing it.
    EXPECT_EQ(c.Text(), "avantligne\r\nsuite");
    x.click("Ailleurs");
    // The click has already ended the entry while the script is still running, so the state can be
    // read here.
    EXPECT_EQ(EtatSaisie, esAnnule);
  });
  std::string texte = "avant";
  TypeToucheDeValidation t = tvAucune;
  EXPECT_FALSE(SaisirTexteLongDansCellule(d.l, 0, 8, 60, false, false, false, ValiderParToucheDeDeplacement, t,
                                          texte));
  EXPECT_EQ(texte, "avant");
  // Validated on focus loss when asked (a later click: not a double click).
  s.advance(600);
  s.script("valider", [](TSessionHeadless& x) {
    x.typeText("x");
    x.click("Ailleurs");
  });
  EXPECT_TRUE(SaisirTexteLongDansCellule(d.l, 0, 9, 20, false, true, true, nullptr, t, texte));
  EXPECT_EQ(texte, "avantx");
  // Unlike the one-line field left by a click, the memo doesn't set esValideParTouche.
  EXPECT_EQ(EtatSaisie, esValide | esFinExterieure);
}

// Compares the whole form with a stored picture while a number is being typed in a cell, spinner
// included.
TEST(ChampsSaisie, SnapshotOfANumberOverAListCell) {
  TSessionHeadless s;
  FicheListe d;
  s.script("image", [&](TSessionHeadless& x) {
    x.typeText("15,5");
    // Has to come before Enter, which removes the field from the picture.
    VerifierImageReference(x, *d.f, "saisie_nombre_cellule");
    x.key(VK_RETURN);
  });
  std::string texte = "12";
  TypeToucheDeValidation t = tvAucune;
  EXPECT_TRUE(SaisirNombreDansRect(d.l, nftWord, d.l->DonnerRectCellule(1, 3), "99,9", true, true, false, nullptr, t,
                                   texte, false));
  EXPECT_EQ(texte, "15,5");
}

}  // namespace
}  // namespace korvale
