/*
 * Builds and shows modal message boxes and a one-line input box, sized in dialog units so that
 * they scale with the message font. For a message, the average character is measured first, turned
 * into margins and button sizes, and handed to `CreateMessageDialog` with callbacks for the texts
 * and the form; the position is then settled before the modal display. The input box takes the
 * same measure into a form description whose controls are later fetched by name. Both displays
 * destroy their form on return.
 */
#include "ui/messages/VclDlgsMessage.h"

#include <memory>

#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

namespace {

// Captions of the buttons (resource strings of the unit), in the toolkit's button order.
struct LibelleBouton {
  TMsgDlgBtn bouton;
  const char* cle;
  const char* defaut;
};
constexpr LibelleBouton Libelles[] = {
    {mbYes, "VclDlgsOui", "&Oui"},           {mbNo, "VclDlgsNon", "&Non"},
    {mbOK, "VclDlgsOK", "OK"},               {mbCancel, "VclDlgsAnnuler", "Annuler"},
    {mbAbort, "VclDlgsAbandon", "&Abandon"}, {mbRetry, "VclDlgsRetenter", "&Retenter"},
    {mbIgnore, "VclDlgsIgnorer", "&Ignorer"}, {mbAll, "VclDlgsTout", "&Tout"},
    {mbNoToAll, "VclDlgsNonPourTout", "Non &pour tout"}, {mbYesToAll, "VclDlgsOuiPourTout", "&Oui pour tout"},
    {mbHelp, "VclDlgsAide", "&Aide"},
};

// A button missing from the table gets an empty caption.
std::string Libelle(TMsgDlgBtn b) {
  for (const LibelleBouton& l : Libelles)
    if (l.bouton == b) return DialogsTexte(l.cle, l.defaut);
  return {};
}

std::string Titre(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return DialogsTexte("VclDlgsAvertissement", "Avertissement");
    case mtError: return DialogsTexte("VclDlgsErreur", "Erreur");
    case mtInformation: return DialogsTexte("VclDlgsInformation", "Information");
    case mtConfirmation: return DialogsTexte("VclDlgsConfirmation", "Confirmation");
    // A custom box has no title of its own, so it leaves the switch and takes the application's
    // title.
    case mtCustom: break;
  }
  return Application().Title;
}

// The temporary form only lends a canvas; the message font must be on that canvas before the
// measure, as every size is derived from it.
TSize MoyenneDuMessage() {
  TForm mesure(nullptr);
  mesure.SetFont(Screen().MessageFont());
  TCanvas& c = mesure.Canvas();
  c.Font = mesure.Font();
  return DonnerTailleMoyenneCaractere(c);
}

// Uses the form's present size, so the form must be fully built before the call.
void CentrerSurEcran(TForm& f) {
  f.SetBounds((Screen().Width - f.Width()) / 2, (Screen().Height - f.Height()) / 2, f.Width(), f.Height());
}

}  // namespace

TSize DonnerTailleMoyenneCaractere(TCanvas& c) {
  std::string lettres;
  for (char x = 'A'; x <= 'Z'; ++x) lettres += x;
  for (char x = 'a'; x <= 'z'; ++x) lettres += x;
  TSize t = c.TextExtent(lettres);
  // 52 is the count of letters measured; the division drops the remainder, so a 370-pixel extent
  // gives a width of 7.
  return {t.cx / 52, t.cy};
}

// A horizontal unit is a quarter of the average width, a vertical one an eighth of the height:
// with a 6 by 13 character, 50 units across make 75 pixels and 8 down make 13.
int32_t UnitesHorizontales(int32_t unites, TSize moyenne) { return MulDiv(unites, moyenne.cx, 4); }
int32_t UnitesVerticales(int32_t unites, TSize moyenne) { return MulDiv(unites, moyenne.cy, 8); }

// The form is created without an owner, so the caller must delete it.
TMessageForm* CreerDialogueMessage(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons) {
  const TSize m = MoyenneDuMessage();
  TGabaritDialogueMessage g;
  g.margeH = UnitesHorizontales(8, m);
  g.margeV = UnitesVerticales(8, m);
  g.espaceH = UnitesHorizontales(10, m);
  g.espaceV = UnitesVerticales(10, m);
  g.largeurBouton = UnitesHorizontales(50, m);
  g.hauteurBouton = UnitesVerticales(14, m);
  g.espaceBoutons = UnitesHorizontales(4, m);
  g.largeurTexteMax = 0;   // half the screen
  g.margeLibelleBouton = 8;
  g.avecIcone = true;
  // The picture's and the message's names are translations, as the forms of the unit had them.
  g.nomIcone = DialogsTexte("vcldlgsIm", "Image");
  g.nomMessage = DialogsTexte("vcldlgsM", "Message");
  g.libelle = Libelle;
  g.titre = Titre;
  g.ordreDefaut = {mbOK, mbYes, mbRetry};
  // `mbOK` is in both lists, so a box whose only button is OK has a candidate in each.
  g.ordreAnnulation = {mbCancel, mbNo, mbOK};
  g.fiche = [] { return new TMessageForm(nullptr); };
  // The cast relies on the form being the one made by `g.fiche`; change both types together.
  return static_cast<TMessageForm*>(CreateMessageDialog(message, type, boutons, g));
}

TModalResult AfficherDialogueMessagePosition(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons,
                                             int32_t contexteAide, int32_t x, int32_t y,
                                             const std::string& fichierAide) {
  std::unique_ptr<TMessageForm> f(CreerDialogueMessage(message, type, boutons));
  f->HelpContext = contexteAide;
  f->HelpFile = fichierAide;
  // A negative coordinate means "not given". With x = 100 and y = -1 the box is centred first,
  // then moved to left 100 while keeping its centred top; with both negative, the form's own
  // placement stands.
  if (x >= 0 || y >= 0) {
    f->Position = poDesigned;
    CentrerSurEcran(*f);
    f->SetBounds(x >= 0 ? x : f->Left(), y >= 0 ? y : f->Top(), f->Width(), f->Height());
  }
  return f->ShowModal();
}

TModalResult AfficherDialogueMessage(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons,
                                     int32_t contexteAide) {
  return AfficherDialogueMessagePosition(message, type, boutons, contexteAide, -1, -1, "");
}

namespace {

// The input box: a prompt, its edit, OK and Cancel, centred on the screen.
class TFicheSaisieValeur : public TForm {
 public:
  TFicheSaisieValeur() : TForm(nullptr) {}
  // The edit takes the focus once the box is up (nothing can be focused before).
  void FicheActivate(TComponent*) {
    auto& e = ControleFiche<TEdit>(*this, "Saisie");
    // The flag is set only once the focus can be taken, so a too early activation leaves the next
    // one to try again, and later ones keep the user's selection.
    if (active_ || !e.CanFocus()) return;
    active_ = true;
    e.SetFocus();
    e.SelectAll();
  }

 private:
  bool active_ = false;
};

// Its places are dialog units of the message font (`m`, the font's average character).
TDescriptionFiche DescriptionSaisieValeur(TSize m) {
  auto h = [m](int32_t u) { return UnitesHorizontales(u, m); };
  auto v = [m](int32_t u) { return UnitesVerticales(u, m); };
  auto texte = [](int32_t n) { return std::to_string(n); };
  // The widths add up: 8 + 164 + 8 = 180 for the edit, 38 + 50 + 4 + 50 + 38 = 180 for the
  // buttons; downwards, 41 + 14 leaves 8 of the 63.
  return {
      {"InputQuery", "TForm", "", {}, {}, {}, clNone, 0,
       {{"BorderStyle", "bsDialog"}, {"ClientWidth", texte(h(180))}, {"ClientHeight", texte(v(63))},
        {"Position", "poScreenCenter"}},
       {{"OnActivate", "FicheActivate"}}},
      {"Saisie", "TEdit", "", {}, {}, {}, clNone, 0,
       {{"MaxLength", "255"}, {"Left", texte(h(8))}, {"Top", texte(v(19))}, {"Width", texte(h(164))}}},
      // Its size follows the prompt.
      {"Invite", "TLabel", "", {}, {}, {}, clNone, 0,
       {{"Left", texte(h(8))}, {"Top", texte(v(8))}, {"FocusControl", "Saisie"}}},
      {"OK", "TButton", "", Bornes(h(38), v(41), h(50), v(14)), {"VclDlgsOK", "OK"}, {}, clNone, 0,
       {{"ModalResult", "mrOk"}, {"Default", "True"}}},
      {"Cancel", "TButton", "", Bornes(h(92), v(41), h(50), v(14)), {"VclDlgsAnnuler", "Annuler"}, {}, clNone, 0,
       {{"ModalResult", "mrCancel"}, {"Cancel", "True"}}},
  };
}

// The key must match the `OnActivate` value in the description.
const TGestionnairesFiche GestionnairesSaisieValeur = {{"FicheActivate", &TFicheSaisieValeur::FicheActivate}};

}  // namespace

bool SaisirValeurDialogue(const std::string& titre, const std::string& invite, std::string& valeur) {
  auto f = std::make_unique<TFicheSaisieValeur>();
  f->SetFont(Screen().MessageFont());
  ConstruireFiche(*f, DescriptionSaisieValeur(MoyenneDuMessage()), GestionnairesSaisieValeur);
  f->SetCaption(titre);
  ControleFiche<TLabel>(*f, "Invite").SetCaption(invite);
  auto& e = ControleFiche<TEdit>(*f, "Saisie");
  e.SetText(valeur);
  e.SelectAll();
  // Any result but OK leaves the caller's `valeur` untouched.
  if (f->ShowModal() != mrOk) return false;
  valeur = e.Text();
  return true;
}

std::string DemanderValeurDialogue(const std::string& titre, const std::string& invite, const std::string& defaut) {
  std::string valeur = defaut;
  // The answer is dropped on purpose: after a cancel `valeur` still holds `defaut`, so callers
  // can't tell a cancel from an accepted default.
  SaisirValeurDialogue(titre, invite, valeur);
  return valeur;
}

}  // namespace korvale
