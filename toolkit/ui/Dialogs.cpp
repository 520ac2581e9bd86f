/*
 * Builds dialogs in code: message boxes made from a set of buttons, and a one-line text prompt.
 * CreateMessageDialog measures captions and message first, sizes the form from them, then places
 * the buttons and hands over a form not yet shown; MessageDlg and ShowMessage run it modally.
 * InputQuery lays out its own form and writes the text back only on OK. Both kinds take their
 * button captions through DialogsTexte and their starting focus through FocusALOuverture.
 */
#include "toolkit/ui/Dialogs.h"

#include <algorithm>
#include <memory>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

namespace {
struct BoutonDlg {
  TMsgDlgBtn bouton;
  const char* nom;
  const char* cle;
  const char* defaut;
  TModalResult resultat;
};
// The order here is the left-to-right order on screen, whatever the order in which the caller
// combined the flags. The measuring loop and the creating loop both walk this table, so they agree
// on which buttons exist. Help is the one entry with mrNone: it has no answer of its own.
const BoutonDlg Boutons[] = {
    {mbYes, "Yes", "Dialogs_Oui", "&Oui", mrYes},
    {mbNo, "No", "Dialogs_Non", "&Non", mrNo},
    {mbOK, "OK", "Dialogs_OK", "OK", mrOk},
    {mbCancel, "Cancel", "Dialogs_Annuler", "Annuler", mrCancel},
    {mbAbort, "Abort", "Dialogs_Abandonner", "&Abandonner", mrAbort},
    {mbRetry, "Retry", "Dialogs_Reessayer", "&Réessayer", mrRetry},
    {mbIgnore, "Ignore", "Dialogs_Ignorer", "&Ignorer", mrIgnore},
    {mbAll, "All", "Dialogs_Tous", "&Tous", mrAll},
    {mbNoToAll, "NoToAll", "Dialogs_NonPourTous", "N&on pour tous", mrNoToAll},
    {mbYesToAll, "YesToAll", "Dialogs_OuiPourTous", "Oui pour to&us", mrYesToAll},
    {mbHelp, "Help", "Dialogs_Aide", "&Aide", mrNone},
};
// The control takes the focus when the dialog first becomes active (the form can
// focus nothing before it shows).
void FocusALOuverture(TForm* f, TWinControl* c) {
  // The flag is shared through the heap because it must outlive this call and stay common to
  // copies of the handler. It is set only once focus was possible, so an activation that comes too
  // early is tried again at the next. Assigning OnActivate afterwards would drop this behaviour.
  auto fait = std::make_shared<bool>(false);
  f->OnActivate = [c, fait](TComponent*) {
    if (*fait || !c->CanFocus()) return;
    *fait = true;
    c->SetFocus();
  };
}
constexpr int32_t LargeurBouton = 75, HauteurBouton = 25, Espace = 8, Marge = 12;
// Gives the caption as displayed, for measuring: "&Oui" becomes "Oui" and "A && B" becomes "A &
// B". An ampersand at the very end has nothing to mark and is kept.
std::string SansEsperluette(std::string s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    r += s[i];
  }
  return r;
}
}  // namespace

// An empty translation selects defaut, which is returned unconverted and so must already be UTF-8.
std::string DialogsTexte(const std::string& cle, const std::string& defaut) {
  std::string t = Traduire(cle);   // Windows-1252
  return t.empty() ? defaut : PageDeCodeVersUTF8(t, 1252);
}

TForm* CreateMessageDialog(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                           TMsgDlgBtn defaultButton) {
  return CreateMessageDialog(msg, type, buttons, TGabaritDialogueMessage{}, defaultButton);
}

// Draws in a 32 x 32 square whose top left corner is (x, y). The table is indexed by the numeric
// value of the type, so its order must follow TMsgDlgType; a type outside 0 to 3 draws nothing.
// The canvas keeps the font, pen and brush set here.
void DessinerIconeDialogue(TCanvas& c, TMsgDlgType type, int32_t x, int32_t y) {
  // A coloured disc (a triangle for a warning) with its sign in white.
  static const struct {
    TColor fond;
    const char* signe;
  } Icones[] = {{static_cast<TColor>(RGB(0xF0, 0xC0, 0x20)), "!"}, {static_cast<TColor>(RGB(0xD0, 0x20, 0x20)), "X"},
                {static_cast<TColor>(RGB(0x20, 0x60, 0xD0)), "i"}, {static_cast<TColor>(RGB(0x20, 0x60, 0xD0)), "?"}};
  int t = static_cast<int>(type);
  if (t < 0 || t > 3) return;
  c.Brush.Style = bsSolid;
  c.Brush.Color = Icones[t].fond;
  c.Pen.Color = Icones[t].fond;
  if (type == mtWarning) c.Polygon({{x + 16, y + 1}, {x + 31, y + 30}, {x + 1, y + 30}});
  else c.Ellipse(x + 1, y + 1, x + 31, y + 31);
  c.Font.Name = "Arial";
  c.Font.Height = -20;
  c.Font.Style = fsBold;
  c.Font.Color = clWhite;
  // A clear brush keeps the text background from painting over the coloured shape.
  c.Brush.Style = bsClear;
  // The triangle is wide at its base, so its sign is centred 2 pixels lower than in a disc: y + 19
  // against y + 17.
  TRect r = Rect(x, y + (type == mtWarning ? 6 : 2), x + 32, y + 32);
  c.DrawText(Icones[t].signe, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The caller owns the returned form; until release, the unique_ptr frees it and the controls it
// owns if something throws. The gabarit g is read only during the build, and no closure left on
// the form refers to it.
TForm* CreateMessageDialog(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                           const TGabaritDialogueMessage& g, TMsgDlgBtn defaultButton) {
  static const char* const Cles[] = {"Dialogs_Avertissement", "Dialogs_Erreur", "Dialogs_Information",
                                     "Dialogs_Confirmation"};
  static const char* const Defauts[] = {"Avertissement", "Erreur", "Information", "Confirmation"};
  // With no button at all, focus would still be null when it is made the default below.
  if (buttons == 0) buttons = mbOK;
  std::unique_ptr<TForm> f(g.fiche ? g.fiche() : new TForm(nullptr));
  f->SetName("MessageDlg");
  int t = static_cast<int>(type);
  // A title function in g wins over everything; otherwise the four indexed types have their own
  // caption and the rest show the application title.
  f->SetCaption(g.titre ? g.titre(type) : t < 4 ? DialogsTexte(Cles[t], Defauts[t]) : Application().Title);
  f->SetBorderStyle(bsDialog);
  f->Position = poScreenCenter;
  f->SetFont(Screen().MessageFont());
  auto libelle = [&g](const BoutonDlg& b) { return g.libelle ? g.libelle(b.bouton) : DialogsTexte(b.cle, b.defaut); };
  int n = 0;
  int32_t largeurBouton = g.largeurBouton;
  TCanvas& canevas = f->Canvas();
  // Captions must be measured with the font the dialog uses, or the button width would not match
  // the text.
  canevas.Font = f->Font();
  for (const BoutonDlg& b : Boutons) {
    if (!(buttons & b.bouton)) continue;
    ++n;
    // All buttons share the width of the widest. With a base of 75, a margin of 20 and a caption
    // 90 wide, each gets 110. A negative margin turns measuring off and keeps the base width.
    if (g.margeLibelleBouton >= 0)
      largeurBouton = std::max(largeurBouton, canevas.TextWidth(SansEsperluette(libelle(b))) + g.margeLibelleBouton);
  }
  const bool icone = g.avecIcone && t < 4;
  const int32_t largeurIcone = icone ? 32 + g.espaceH : 0;
  TLabel* l = new TLabel(f.get());
  l->SetName(g.nomMessage);
  // An ampersand in the message is plain text and must show as such.
  l->ShowAccelChar = false;
  l->SetParent(f.get());
  l->SetCaption(msg);
  const int32_t texteMax = g.largeurTexteMax > 0 ? g.largeurTexteMax : Screen().Width / 2;
  // The label is first taken at its unwrapped width, so a short message keeps the dialog narrow.
  // Only a longer one is wrapped, and AdjustBounds comes after the width is set because the height
  // depends on it.
  if (l->Width() > texteMax) {
    l->SetWordWrap(true);
    l->SetWidth(texteMax);
    l->AdjustBounds();
  }
  l->SetBounds(g.margeH + largeurIcone, g.margeV, l->Width(), l->Height());
  const int32_t hauteurContenu = icone ? std::max(32, l->Height()) : l->Height();
  // Three buttons of 75 with gaps of 8 take 241. With an icon and its gap of 10 beside a text 150
  // wide, the upper row takes 192, so the buttons decide; margins of 12 make w = 265 and the first
  // button starts at 12.
  const int32_t largeurBoutons = n * largeurBouton + (n - 1) * g.espaceBoutons;
  const int32_t w = std::max(largeurBoutons, largeurIcone + l->Width()) + 2 * g.margeH;
  if (icone) {
    TPaintBox* image = new TPaintBox(f.get());
    image->SetName(g.nomIcone);
    image->SetParent(f.get());
    image->SetBounds(g.margeH, g.margeV, 32, 32);
    // The closure outlives this function, so it holds the type by value and the paint box by
    // pointer, the form owning both the box and its handler.
    image->OnPaint = [image, type](TComponent*) { DessinerIconeDialogue(image->Canvas(), type, 0, 0); };
  }
  const int32_t y = g.margeV + hauteurContenu + g.espaceV;
  f->SetClientSize(w, y + g.hauteurBouton + g.margeV);
  // Roles: the caller's default button, else the first present of the lists.
  auto premierPresent = [buttons](const std::vector<TMsgDlgBtn>& ordre) {
    for (TMsgDlgBtn b : ordre)
      if (buttons & b) return b;
    return TMsgDlgBtn(0);
  };
  // A default button that is not in the set is ignored. If the list offers none either, the result
  // is 0, which matches no table entry, and the first button created takes the role.
  TMsgDlgBtn defaut = (buttons & defaultButton) ? defaultButton : premierPresent(g.ordreDefaut);
  TMsgDlgBtn annulation = premierPresent(g.ordreAnnulation);
  int32_t x = (w - largeurBoutons) / 2;
  TButton* premier = nullptr;
  TButton* boutonAnnulation = nullptr;
  TButton* focus = nullptr;
  for (const BoutonDlg& b : Boutons) {
    if (!(buttons & b.bouton)) continue;
    TButton* btn = new TButton(f.get());
    btn->SetName(b.nom);
    btn->SetCaption(libelle(b));
    btn->SetParent(f.get());
    btn->SetBounds(x, y, largeurBouton, g.hauteurBouton);
    btn->ModalResult = b.resultat;
    if (!premier) premier = btn;
    if (b.bouton == annulation) boutonAnnulation = btn;
    if (b.bouton == defaut) focus = btn;
    x += largeurBouton + g.espaceBoutons;
  }
  if (!focus) focus = premier;
  focus->SetDefault(true);
  // The default button has the focus when the dialog opens.
  FocusALOuverture(f.get(), focus);
  // A lone button also answers the cancel key, so a box with only OK can be dismissed that way
  // even when the cancel list does not name it.
  if (!boutonAnnulation && n == 1) boutonAnnulation = premier;
  if (boutonAnnulation) boutonAnnulation->Cancel = true;
  return f.release();
}

// The unnamed integer argument is ignored. The form is destroyed on return, after its result has
// been taken.
TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int32_t,
                        TMsgDlgBtn defaultButton) {
  std::unique_ptr<TForm> f(CreateMessageDialog(msg, type, buttons, defaultButton));
  return f->ShowModal();
}

// mtCustom gives neither icon nor caption of its own, so the application title is shown.
void ShowMessage(const std::string& msg) { MessageDlg(msg, mtCustom, mbOK); }

// Returns true only for OK; any other result leaves value untouched.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  auto f = std::make_unique<TForm>(nullptr);
  f->SetName("InputQuery");
  f->SetCaption(caption);
  f->SetBorderStyle(bsDialog);
  f->Position = poScreenCenter;
  f->SetFont(Screen().MessageFont());
  TLabel* l = new TLabel(f.get());
  l->SetName("Invite");
  l->SetParent(f.get());
  l->SetCaption(prompt);
  // The form is at least 260 wide and grows with the prompt, which is not wrapped: a prompt of 300
  // gives 324.
  int32_t w = std::max<int32_t>(260, l->Width() + 2 * Marge);
  l->SetBounds(Marge, Marge, l->Width(), l->Height());
  TEdit* e = new TEdit(f.get());
  e->SetName("Saisie");
  e->SetParent(f.get());
  e->SetBounds(Marge, l->Top() + l->Height() + 4, w - 2 * Marge, 21);
  e->SetText(value);
  l->FocusControl = e;
  int32_t y = e->Top() + e->Height() + Marge;
  // The pair is aligned to the right margin. For w = 260, OK starts at 90 and Cancel at 173,
  // ending at 248.
  int32_t x = w - Marge - 2 * LargeurBouton - Espace;
  TButton* ok = new TButton(f.get());
  ok->SetName("OK");
  ok->SetCaption(DialogsTexte("Dialogs_OK", "OK"));
  ok->SetParent(f.get());
  ok->SetBounds(x, y, LargeurBouton, HauteurBouton);
  ok->ModalResult = mrOk;
  ok->SetDefault(true);
  TButton* annuler = new TButton(f.get());
  annuler->SetName("Cancel");
  annuler->SetCaption(DialogsTexte("Dialogs_Annuler", "Annuler"));
  annuler->SetParent(f.get());
  annuler->SetBounds(x + LargeurBouton + Espace, y, LargeurBouton, HauteurBouton);
  annuler->ModalResult = mrCancel;
  annuler->Cancel = true;
  f->SetClientSize(w, y + HauteurBouton + Marge);
  FocusALOuverture(f.get(), e);
  if (f->ShowModal() != mrOk) return false;
  // The text must be copied out here, while the form that owns the edit still exists.
  value = e->Text();
  return true;
}

// Cancelling returns defaut, so the caller cannot tell it from OK on unchanged text; InputQuery
// makes that distinction.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaut) {
  std::string v = defaut;
  return InputQuery(caption, prompt, v) ? v : defaut;
}

}  // namespace korvale
