/*
 * Builds modal forms in code, measuring the text first and placing everything else from that
 * measure. MessageDlg shows the form that CreateMessageDialog assembles from the Boutons table,
 * and ShowMessage goes through MessageDlg; InputBox wraps InputQuery, which builds its own form.
 * Both kinds of form take their captions from DialogsTexte and their initial focus from
 * FocusALOuverture. Each form is held by a unique_ptr while it is built or shown.
 */
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <memory>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/ui/StdCtrls.h"

namespace korvale {

namespace {
// One possible button: its bit in the set, the component name, the translation key with its
// built-in text, and the modal result it gives.
struct BoutonDlg {
  TMsgDlgBtn bouton;
  const char* nom;
  const char* cle;
  const char* defaut;
  TModalResult resultat;
};
// The order of the rows is the order of the buttons from left to right, and it decides which one
// is first and so the fallback default.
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
  // The flag is shared because the handler outlives this function and may be copied; all copies
  // must see the same value.
  auto fait = std::make_shared<bool>(false);
  f->OnActivate = [c, fait](TComponent*) {
    // The flag is set only once focusing is possible, so a too early activation leaves the next
    // one to try again. Later activations leave the user's focus alone.
    if (*fait || !c->CanFocus()) return;
    *fait = true;
    c->SetFocus();
  };
}
constexpr int32_t LargeurBouton = 75, HauteurBouton = 25, Espace = 8, Marge = 12;
}  // namespace

std::string DialogsTexte(const std::string& cle, const std::string& defaut) {
  std::string t = Traduire(cle);   // Windows-1252
  // Only the dictionary text needs converting; the built-in text is already UTF-8.
  return t.empty() ? defaut : PageDeCodeVersUTF8(t, 1252);
}

TForm* CreateMessageDialog(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                           TMsgDlgBtn defaultButton) {
  // Both tables follow the order of the first four TMsgDlgType values. The fifth, mtCustom, has no
  // entry and takes the application's title.
  static const char* const Cles[] = {"Dialogs_Avertissement", "Dialogs_Erreur", "Dialogs_Information",
                                     "Dialogs_Confirmation"};
  static const char* const Defauts[] = {"Avertissement", "Erreur", "Information", "Confirmation"};
  // An empty set becomes OK, because the code below needs a first button to make default.
  if (buttons == 0) buttons = mbOK;
  auto f = std::make_unique<TForm>(nullptr);
  f->SetName("MessageDlg");
  int t = static_cast<int>(type);
  f->SetCaption(t < 4 ? DialogsTexte(Cles[t], Defauts[t]) : Application().Title);
  f->SetBorderStyle(bsDialog);
  f->Position = poScreenCenter;
  f->SetFont(Screen().MessageFont());
  TLabel* l = new TLabel(f.get());
  l->SetName("Message");
  // An '&' in the message is text to show, not an accelerator mark.
  l->ShowAccelChar = false;
  l->SetParent(f.get());
  l->SetCaption(msg);
  int n = 0;
  for (const BoutonDlg& b : Boutons) n += (buttons & b.bouton) ? 1 : 0;
  // The gap after the last button is taken off: three buttons need 3 * 83 - 8 = 241.
  int32_t largeurBoutons = n * (LargeurBouton + Espace) - Espace;
  // The text can widen the dialog up to 450, the buttons beyond that. With three buttons, a label
  // 100 wide gives 241 + 24 = 265, while one 600 wide gives 450 + 24 = 474 and is wrapped to 450.
  int32_t w = std::max(largeurBoutons, std::min(450, l->Width())) + 2 * Marge;
  if (l->Width() + 2 * Marge > w) {
    l->SetWordWrap(true);
    l->SetWidth(w - 2 * Marge);
    // The height must be recomputed after wrapping, since the buttons are placed below the label.
    l->AdjustBounds();
  }
  l->SetBounds(Marge, Marge, l->Width(), l->Height());
  int32_t y = l->Top() + l->Height() + Marge;
  f->SetClientSize(w, y + HauteurBouton + Marge);
  int32_t x = (w - largeurBoutons) / 2;
  bool defautPose = false;
  TButton* premier = nullptr;
  TButton* annulation = nullptr;
  TButton* focus = nullptr;
  for (const BoutonDlg& b : Boutons) {
    if (!(buttons & b.bouton)) continue;
    TButton* btn = new TButton(f.get());
    btn->SetName(b.nom);
    btn->SetCaption(DialogsTexte(b.cle, b.defaut));
    btn->SetParent(f.get());
    btn->SetBounds(x, y, LargeurBouton, HauteurBouton);
    btn->ModalResult = b.resultat;
    if (!premier) premier = btn;
    // Escape belongs to Cancel, and to No only when the set has no Cancel: Yes/No answers No,
    // Yes/No/Cancel answers Cancel.
    if (b.bouton == mbCancel || (b.bouton == mbNo && !(buttons & mbCancel))) annulation = btn;
    if (b.bouton == defaultButton) {
      btn->SetDefault(true);
      focus = btn;
      defautPose = true;
    }
    x += LargeurBouton + Espace;
  }
  // Reached when no default was named (0 matches no row) or when the named button is not in the
  // set.
  if (!defautPose) {
    premier->SetDefault(true);
    focus = premier;
  }
  // The default button has the focus when the dialog opens.
  FocusALOuverture(f.get(), focus);
  // A lone button also answers Escape. A set such as Abort, Retry, Ignore has no Escape button at
  // all.
  if (!annulation && n == 1) annulation = premier;
  if (annulation) annulation->Cancel = true;
  // Ownership passes to the caller here; until then the unique_ptr would free the form if
  // something threw.
  return f.release();
}

TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int32_t,
                        TMsgDlgBtn defaultButton) {
  std::unique_ptr<TForm> f(CreateMessageDialog(msg, type, buttons, defaultButton));
  return f->ShowModal();
}

void ShowMessage(const std::string& msg) { MessageDlg(msg, mtCustom, mbOK); }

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
  // The prompt widens the dialog beyond 260 when needed; it is not wrapped.
  int32_t w = std::max<int32_t>(260, l->Width() + 2 * Marge);
  l->SetBounds(Marge, Marge, l->Width(), l->Height());
  TEdit* e = new TEdit(f.get());
  e->SetName("Saisie");
  e->SetParent(f.get());
  e->SetBounds(Marge, l->Top() + l->Height() + 4, w - 2 * Marge, 21);
  e->SetText(value);
  l->FocusControl = e;
  int32_t y = e->Top() + e->Height() + Marge;
  // The two buttons are aligned to the right margin. At width 260, OK starts at 90 and Cancel at
  // 173, ending at 248, which leaves the margin of 12.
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
  // Returning here leaves the caller's value untouched, whichever way the dialog was dismissed.
  if (f->ShowModal() != mrOk) return false;
  value = e->Text();
  return true;
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaut) {
  std::string v = defaut;
  return InputQuery(caption, prompt, v) ? v : defaut;
}

}  // namespace korvale
