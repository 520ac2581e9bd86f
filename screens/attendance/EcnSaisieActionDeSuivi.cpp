/*
 * Runs the modal dialog in which a user picks a follow-up action, sent or received, with a staff
 * member, a family member and a comment. A table describes the controls; the constructor builds
 * them and finds them again by name. SaisirActionDeSuivi creates the form, has Preparer show the
 * wanted columns, load the vectors and restore the entry given, then reads the result through
 * Saisie if the dialog ends with mrOk. The lists draw from the form's own vectors, and a selected
 * row n stands for element n - 1. The two action lists share one choice, `Choix`, which also
 * decides whether Valider is enabled.
 */
#include "screens/attendance/EcnSaisieActionDeSuivi.h"

#include <algorithm>

#include "domain/reference/KorAgent.h"
#include "foundation/text/Traduction.h"
#include "screens/attendance/EcnDoubleSelection.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"
#include "users/Utilisateur.h"

namespace korvale {

// The latest dialog opened. SaisirActionDeSuivi hands it to the deferred release at closing, and
// the next opening deletes it at once if it is still waiting there.
TFicheSaisieActionDeSuivi* FicheSaisieActionDeSuivi = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheSaisieActionDeSuivi);

namespace {

constexpr int32_t kSaLargeurListe = 204;  // a column of 200 and the list's frame

// `cle` is the translation key of the title and `texte` its French wording. CalculTailleFenetre
// later replaces the caption of "PanelTitreActions", so a change of that key or wording has to be
// made there too.
TLigneFiche SaTitre(const char* nom, const char* parent, const char* cle, const char* texte) {
  return {nom, "TPanel", parent, Empiler().Taille(TPlacement::Reste, 18), {cle, texte}, TPoliceFiche(8, fsBold), clNone, 0,
          {{"BevelOuter", "bvNone"}}};
}
// A null `gestionnaire` gives a panel with no OnClick at all; the staff column uses this together
// with `visible` false, so its strip is neither shown nor clickable.
TLigneFiche SaModifier(const char* nom, const char* parent, const char* gestionnaire, bool visible = true) {
  TLigneFiche::TPaires proprietes = {{"BevelOuter", "bvNone"}};
  if (!visible) proprietes.push_back({"Visible", "False"});
  return {nom, "TPanel", parent, Empiler().Taille(TPlacement::Reste, 16), {"KorConstModifier", "Modifier"}, {}, clNone, 0,
          proprietes, gestionnaire ? TLigneFiche::TPaires{{"OnClick", gestionnaire}} : TLigneFiche::TPaires{}};
}
// With a null `selection` the list gets no SurSelection event: the staff and family lists are
// simply read by Saisie at the end, whereas a click in an action list has to update the choice at
// once.
TLigneFiche SaListe(const char* nom, const char* parent, const char* selection) {
  TLigneFiche::TPaires evenements;
  if (selection) evenements.push_back({"SurSelection", selection});
  return {nom, "TLumStringList", parent, Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
          {{"FixedCols", "0"}, {"FixedRows", "0"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"},
           {"Options", "goFixedHorzLine, goHorzLine, goThumbTracking"}, {"LumOptions", "AvecModification"}},
          evenements};
}
TLigneFiche SaPanel(const char* nom, const char* parent, TPlacement placement) {
  return {nom, "TPanel", parent, placement, {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}};
}

// Each row names its parent, and a parent stands before its children. The control names are those
// the constructor and the sizing methods look up, and the event names those of
// GestionnairesSaisieActionDeSuivi, so a renaming must be made on both sides. The literal
// "R\xC3\xA9" "ception" is cut in two because c is a hexadecimal digit: in one piece, the escape
// would swallow the letters after A9.
const TDescriptionFiche DescriptionSaisieActionDeSuivi = {
    {"FicheSaisieActionDeSuivi", "TForm", "", Calculer("PlacerFicheSaisieActionDeSuivi", 0, 0, 860, 345),
     {"EcnSaisieActionDeSuiviTitreFiche", "Editeur de saisie des actions"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
     {{"BorderStyle", "bsDialog"}}},
    SaPanel("PanelHaut", "", Empiler(4).Taille(TPlacement::Reste, TPlacement::Reste)),
    SaPanel("PanelActions", "PanelHaut", EmpilerLigne(4).Taille(412, TPlacement::Reste)),
    SaTitre("PanelTitreActions", "PanelActions", "EcnSaisieActionDeSuiviTitreActions", "Mode de communication"),
    SaPanel("PanelListesActions", "PanelActions", Empiler().Taille(TPlacement::Reste, TPlacement::Reste)),
    SaPanel("PanelListeEnvoi", "PanelListesActions", EmpilerLigne().Taille(kSaLargeurListe, TPlacement::Reste)),
    SaTitre("PanelTitreEnvoi", "PanelListeEnvoi", "EcnSaisieActionDeSuiviTitreEnvoi", "Envoi"),
    SaModifier("PanelModifierEnvoi", "PanelListeEnvoi", "PanelModifierEnvoiClick"),
    SaListe("ListeEnvoi", "PanelListeEnvoi", "ListeEnvoiSurSelection"),
    SaPanel("PanelListeReception", "PanelListesActions", EmpilerLigne(4).Taille(kSaLargeurListe, TPlacement::Reste)),
    SaTitre("PanelTitreReception", "PanelListeReception", "EcnSaisieActionDeSuiviTitreReception", "R\xC3\xA9" "ception"),
    SaModifier("PanelModifierReception", "PanelListeReception", "PanelModifierReceptionClick"),
    SaListe("ListeReception", "PanelListeReception", "ListeReceptionSurSelection"),
    SaPanel("PanelResponsables", "PanelHaut", EmpilerLigne(8).Taille(412, TPlacement::Reste)),
    SaTitre("PanelTitreResponsables", "PanelResponsables", "EcnSaisieActionDeSuiviTitreResponsables", "Responsables"),
    SaPanel("PanelListesResponsables", "PanelResponsables", Empiler().Taille(TPlacement::Reste, TPlacement::Reste)),
    SaPanel("PanelListeResponsableAdministratif", "PanelListesResponsables",
            EmpilerLigne().Taille(kSaLargeurListe, TPlacement::Reste)),
    SaTitre("PanelTitreResponsableAdministratif", "PanelListeResponsableAdministratif",
            "EcnSaisieActionDeSuiviTitreResponsableAdministratif", "Administratif"),
    SaModifier("PanelModifierResponsableAdministratif", "PanelListeResponsableAdministratif", nullptr, false),
    SaListe("ListeResponsableAdministratif", "PanelListeResponsableAdministratif", nullptr),
    SaPanel("PanelListeResponsableEleve", "PanelListesResponsables",
            EmpilerLigne(4).Taille(kSaLargeurListe, TPlacement::Reste)),
    SaTitre("PanelTitreResponsableEleve", "PanelListeResponsableEleve", "EcnSaisieActionDeSuiviTitreResponsableEleve",
            "De l'\xC3\xA9l\xC3\xA8ve"),
    SaListe("ListeResponsableEleve", "PanelListeResponsableEleve", nullptr),
    SaPanel("PanelBas", "", Empiler(4).Taille(TPlacement::Reste, 87)),
    SaTitre("PanelTitreCommentaire", "PanelBas", "EcnSaisieActionDeSuiviTitreCommentaire", "Commentaire"),
    SaPanel("PanelCommentaires", "PanelBas", Empiler().Taille(TPlacement::Reste, 24)),
    {"Commentaire", "TEdit", "PanelCommentaires", Empiler(1, 4).Taille(TPlacement::Reste, 21), {}, {}, clNone, 0,
     {{"MaxLength", "50"}}},
    SaPanel("PanelBoutons", "PanelBas", Empiler(2).Taille(TPlacement::Reste, 41)),
    {"BoutonValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}},
    {"BoutonAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
};

// Ties the event names written in the description to the form's methods; the last entry lets the
// form's own placement be computed by PlacerFiche instead of the fixed size of the table.
const TGestionnairesFiche& GestionnairesSaisieActionDeSuivi() {
  using F = TFicheSaisieActionDeSuivi;
  // Built on the first call, then shared by the constructor of each form and by the registration.
  static const TGestionnairesFiche gestionnaires = {
      {"ListeEnvoiSurSelection", &F::ListeEnvoiSurSelection},
      {"ListeReceptionSurSelection", &F::ListeReceptionSurSelection},
      {"PanelModifierEnvoiClick", &F::PanelModifierEnvoiClick},
      {"PanelModifierReceptionClick", &F::PanelModifierReceptionClick},
      PlaceurFenetre<F>("PlacerFicheSaisieActionDeSuivi", [](F& f) { return f.PlacerFiche(); }),
  };
  return gestionnaires;
}

// The row (from 1) of the element of record `numero` (or text `texte`), 0 when none.
int32_t SaRang(const std::vector<TElementActionSuivi>& elements, uint32_t numero, const std::string* texte = nullptr) {
  // A non-null `texte` takes over and `numero` is then ignored. The first match wins, so of two
  // family members with the same text the upper row is found.
  for (size_t i = 0; i < elements.size(); ++i)
    if (texte ? elements[i].Texte == *texte : elements[i].Numero == numero) return int32_t(i + 1);
  return 0;
}

// The reverse of SaRang: with 3 elements, row 3 gives elements[2], while rows 0 and 4 give null.
// The pointer goes into the vector, so it must not be kept across a Remplir.
const TElementActionSuivi* SaElement(const std::vector<TElementActionSuivi>& elements, int32_t ligne) {
  return ligne >= 1 && size_t(ligne) <= elements.size() ? &elements[size_t(ligne) - 1] : nullptr;
}

// A one-column list of texts.
void SaColonneTexte(TLumStringList& liste, const std::vector<TElementActionSuivi>& elements, TEditeurColonne editeur) {
  liste.SupprimerColonnes();
  // The drawing callback holds `elements` by reference: pass a vector that lives as long as the
  // list, such as a member of the form, never a local one. In return, a text changed in the vector
  // shows at the next repaint without declaring the column again.
  liste.AjouterColonne("1", 200, nullptr, nullptr,
                       [&elements](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                         // Grid rows count from 0, fixed rows included: with no fixed row, grid
                         // row 0 becomes 1 and reads elements[0]. A row beyond the elements, as in
                         // an empty list, is left blank.
                         if (const TElementActionSuivi* e = SaElement(elements, row - l->FixedRows() + 1))
                           DessinerTexteCellule(l->Canvas(), r, 2, 2, TexteBaseVersEcran(e->Texte), DT_LEFT | DT_SINGLELINE);
                       },
                       std::move(editeur), "");
  liste.DefinirNombreLignes(int32_t(elements.size()), 1, 0);
}

}  // namespace

TFicheSaisieActionDeSuivi::TFicheSaisieActionDeSuivi(TComponent* AOwner) : TForm(AOwner) {
  // Has to come before the look-ups below, which find by name the controls created here.
  ConstruireFiche(*this, DescriptionSaisieActionDeSuivi, GestionnairesSaisieActionDeSuivi());
  PanelListeEnvoi = &ControleFiche<TPanel>(*this, "PanelListeEnvoi");
  PanelListeReception = &ControleFiche<TPanel>(*this, "PanelListeReception");
  PanelListeResponsableEleve = &ControleFiche<TPanel>(*this, "PanelListeResponsableEleve");
  ListeEnvoi = &ControleFiche<TLumStringList>(*this, "ListeEnvoi");
  ListeReception = &ControleFiche<TLumStringList>(*this, "ListeReception");
  ListeResponsableAdministratif = &ControleFiche<TLumStringList>(*this, "ListeResponsableAdministratif");
  ListeResponsableEleve = &ControleFiche<TLumStringList>(*this, "ListeResponsableEleve");
  Commentaire = &ControleFiche<TEdit>(*this, "Commentaire");
  BoutonValider = &ControleFiche<TButton>(*this, "BoutonValider");
  BoutonAnnuler = &ControleFiche<TButton>(*this, "BoutonAnnuler");
}

// Reloads the vectors and declares again the columns that draw from them. It restores no
// selection: Preparer does so afterwards, once the ranks of the new vectors are known.
void TFicheSaisieActionDeSuivi::Remplir() {
  Envois = ListerActionsSuivi(true, false);
  Reponses = ListerActionsSuivi(false, true);
  Agents = ListerAgentsSuivi();
  // Reads the panel's visibility, so Preparer must set it before calling Remplir. Without that
  // column the pupil's family is not queried and the vector stays as it was, empty on a new form.
  if (PanelListeResponsableEleve->Visible()) Responsables = ListerResponsablesEleveSuivi(eleve_);
  // A double click on an action validates when Valider may be pressed.
  const TEditeurColonne valider = [this](TLumStringList*, int32_t, int32_t, TypeToucheDeValidation&, bool& continuer) {
    continuer = false;
    if (BoutonValider->Enabled()) ModalResult = mrOk;
  };
  DeclarerColonnesActionsSuivi(*ListeEnvoi, Envois, false, "EcnSaisieActionDeSuiviAucune", "Aucune", valider);
  DeclarerColonnesActionsSuivi(*ListeReception, Reponses, true, "EcnSaisieActionDeSuiviAucune", "Aucune", valider);
  // No editor is passed for the staff, whose texts are only chosen; the family texts below can be
  // retyped in their cell.
  SaColonneTexte(*ListeResponsableAdministratif, Agents, nullptr);
  SaColonneTexte(*ListeResponsableEleve, Responsables,
                 [this](TLumStringList*, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
                   continuer = false;
                   EditerResponsableEleve(col, row);
                 });
}

// Lets the user retype a family member's text in its cell. The new text goes only into
// `Responsables`, from which Saisie takes it if that row is selected; this method writes nothing
// to the base.
void TFicheSaisieActionDeSuivi::EditerResponsableEleve(int32_t col, int32_t row) {
  // Same conversion as in the drawing: with no fixed row, grid row 2 gives 3, hence
  // Responsables[2]. A click outside the elements is dropped by the test below.
  const int32_t ligne = row - ListeResponsableEleve->FixedRows() + 1;
  if (ligne < 1 || size_t(ligne) > Responsables.size()) return;
  // Valider waits while the text is typed.
  const bool actif = BoutonValider->Enabled();
  BoutonValider->SetEnabled(false);
  // The entry works on a copy, so one that is not confirmed leaves the vector untouched.
  std::string texte = Responsables[size_t(ligne) - 1].Texte;
  TypeToucheDeValidation touche{};
  if (SaisirTexteDansCellule(ListeResponsableEleve, TypeDonneeTexte, col, row, 80, true, false, nullptr, touche, texte))
    Responsables[size_t(ligne) - 1].Texte = texte;
  // Put back as it was rather than switched on: Valider may have been disabled before the entry
  // because the choice of action did not allow it.
  BoutonValider->SetEnabled(actif);
  ListeResponsableEleve->InvaliderListe();
}

// Fits the two halves of the dialog to the columns shown, then places the controls again. It reads
// the panels' visibility, so it must run after any change to it. The title is shortened when a
// single action column is left.
void TFicheSaisieActionDeSuivi::CalculTailleFenetre() {
  const bool deux = PanelListeEnvoi->Visible() && PanelListeReception->Visible();
  ControleFiche<TPanel>(*this, "PanelTitreActions")
      .SetCaption(TexteCleVersEcran(deux ? "EcnSaisieActionDeSuiviTitreActions" : "EcnSaisieActionDeSuiviTitreActionsReduit",
                                    deux ? "Mode de communication" : "Mode"));
  // One visible column gives 204, two give 204 + 204 + 8 = 416, none gives 0. PlacerFiche does the
  // same sums for the window's width: change both together.
  const auto largeur = [](std::initializer_list<TPanel*> panels) {
    int32_t l = 0, n = 0;
    for (TPanel* p : panels)
      if (p->Visible()) l += kSaLargeurListe, ++n;
    return l + (n == 2 ? 8 : 0);
  };
  DefinirTailleEmpilee(*this, ControleFiche<TPanel>(*this, "PanelActions"),
                       largeur({PanelListeEnvoi, PanelListeReception}), TPlacement::Reste);
  DefinirTailleEmpilee(*this, ControleFiche<TPanel>(*this, "PanelResponsables"),
                       largeur({&ControleFiche<TPanel>(*this, "PanelListeResponsableAdministratif"), PanelListeResponsableEleve}),
                       TPlacement::Reste);
  ReplacerControles(*this);
}

// Computes the window's bounds from the columns shown and keeps the present height. `Rectangle`,
// the area of the control that opened the dialog, is set by SaisirActionDeSuivi before the form is
// prepared and shown.
TRect TFicheSaisieActionDeSuivi::PlacerFiche() {
  const auto visible = [](TPanel* p) { return p->Visible() ? kSaLargeurListe : 0; };
  const int32_t actions = visible(PanelListeEnvoi) + visible(PanelListeReception) +
                          (PanelListeEnvoi->Visible() && PanelListeReception->Visible() ? 8 : 0);
  // The staff column is counted without a test, as nothing here hides it: 204 alone, 416 with the
  // family column.
  const int32_t responsables = kSaLargeurListe + visible(PanelListeResponsableEleve) + (PanelListeResponsableEleve->Visible() ? 8 : 0);
  // The difference between Width and ClientWidth is the window's frame. With all four columns the
  // inside takes 4 + 416 + 8 + 416 + 8 = 852; with one action column and the staff alone, 4 + 204
  // + 8 + 204 + 8 = 428.
  const int32_t largeur = (Width() - ClientWidth()) + 4 + actions + 8 + responsables + 8;
  const int32_t hauteur = Height();
  const TPoint p = PlacerDialogueSuivi(Rectangle, largeur, hauteur, TRect{0, 0, Screen().Width, Screen().Height});
  return Bounds(p.X, p.Y, largeur, hauteur);
}

// Sets the form up for an entry, at opening and again after the actions were modified. The order
// matters: visibility first, as Remplir reads it, then the vectors, then the selections searched
// in them, and the sizes last.
void TFicheSaisieActionDeSuivi::Preparer(bool avecEnvoi, bool avecReception, bool avecResponsableEleve,
                                         bool actionObligatoire, uint32_t eleve, const TSaisieActionSuivi& initiale) {
  eleve_ = eleve;
  avecEnvoi_ = avecEnvoi;
  avecReception_ = avecReception;
  PanelListeEnvoi->SetVisible(avecEnvoi);
  PanelListeReception->SetVisible(avecReception);
  PanelListeResponsableEleve->SetVisible(avecResponsableEleve);
  // -1 means no action chosen. The choice starts afresh, so an action no longer found in the lists
  // does not survive a second preparation.
  Choix = TChoixActionSuivi{actionObligatoire, -1};
  Remplir();
  // The action given, the staff member given (else the connected user's), the family member.
  if (const int32_t rang = SaRang(Envois, initiale.Action); initiale.Action != 0 && rang > 0 && avecEnvoi) {
    // The rank is also the row number the list expects. The action is written straight into
    // `Choix`, because Cliquer on an action already chosen would release it.
    ListeEnvoi->AjouterLigneSelectionnee(rang);
    Choix.Action = initiale.Action;
  } else if (const int32_t rang2 = SaRang(Reponses, initiale.Action); initiale.Action != 0 && rang2 > 0 && avecReception) {
    ListeReception->AjouterLigneSelectionnee(rang2);
    Choix.Action = initiale.Action;
  }
  // Agent 0 means none was given. If the agent found is not in the list, no row is selected and
  // Saisie leaves the field at its default.
  const uint32_t agent = initiale.Agent != 0 ? initiale.Agent : DonnerArticleAgentDeUtilisateur(G_CodeUtilisateurConnecte);
  if (const int32_t rang = SaRang(Agents, agent); rang > 0) ListeResponsableAdministratif->AjouterLigneSelectionnee(rang);
  if (const int32_t rang = SaRang(Responsables, 0, &initiale.Interlocuteur); rang > 0)
    ListeResponsableEleve->AjouterLigneSelectionnee(rang);
  Commentaire->SetText(TexteBaseVersEcran(initiale.Commentaire));
  BoutonValider->SetEnabled(Choix.ValiderActif());
  CalculTailleFenetre();
}

// Gathers the entry from the choice, the selected rows and the comment. A list without a selected
// element leaves its field at the default value of TSaisieActionSuivi.
TSaisieActionSuivi TFicheSaisieActionDeSuivi::Saisie() const {
  TSaisieActionSuivi s;
  // The test keeps the -1 of "no action" out of the unsigned field, where it would become
  // 4294967295.
  if (Choix.Action > 0) s.Action = uint32_t(Choix.Action);
  if (const TElementActionSuivi* e = SaElement(Agents, ListeResponsableAdministratif->DonnerLigneSelectionnee(1))) s.Agent = e->Numero;
  if (const TElementActionSuivi* e = SaElement(Responsables, ListeResponsableEleve->DonnerLigneSelectionnee(1)))
    s.Interlocuteur = e->Texte;
  // Reverse of the conversion Preparer applies to the comment, so that a text passed on through a
  // new preparation is not converted twice.
  s.Commentaire = TexteEcranVersBase(Commentaire->Text());
  return s;
}

// Common handler of both action lists: `liste` was clicked, `autre` loses its selection, so that
// at most one action is highlighted over the two.
void TFicheSaisieActionDeSuivi::Selectionner(TLumStringList& liste, TLumStringList& autre,
                                             const std::vector<TElementActionSuivi>& elements) {
  const TElementActionSuivi* e = SaElement(elements, liste.DonnerLigneSelectionnee(1));
  // Without a selected element there is nothing to choose, and the action chosen before stays.
  if (e == nullptr) return;
  autre.ViderSelection();
  autre.InvaliderListe();
  // The action already chosen lets go.
  Choix.Cliquer(e->Numero);
  // Clicking the chosen action again makes the choice negative: with action 12 chosen, a click on
  // 12 releases it. The list has already highlighted the row by itself, so the highlight must be
  // removed here to match.
  if (Choix.Action < 0) {
    liste.ViderSelection();
    liste.InvaliderListe();
  }
  // Releasing an action may forbid validation just as choosing one may allow it, so the button is
  // refreshed in both cases.
  BoutonValider->SetEnabled(Choix.ValiderActif());
}

void TFicheSaisieActionDeSuivi::ListeEnvoiSurSelection(TLumCustomAbstractList*) { Selectionner(*ListeEnvoi, *ListeReception, Envois); }

void TFicheSaisieActionDeSuivi::ListeReceptionSurSelection(TLumCustomAbstractList*) {
  Selectionner(*ListeReception, *ListeEnvoi, Reponses);
}

void TFicheSaisieActionDeSuivi::PanelModifierEnvoiClick(TComponent*) {
  // Saisie() is evaluated before Preparer starts, so the current entry is read from the old
  // vectors before Remplir replaces them, then searched again in the new ones. A false result
  // leaves the dialog as it is.
  if (ModifierActionsDeSuivi(true)) Preparer(avecEnvoi_, avecReception_, PanelListeResponsableEleve->Visible(), Choix.Obligatoire, eleve_, Saisie());
}

void TFicheSaisieActionDeSuivi::PanelModifierReceptionClick(TComponent*) {
  if (ModifierActionsDeSuivi(false)) Preparer(avecEnvoi_, avecReception_, PanelListeResponsableEleve->Visible(), Choix.Obligatoire, eleve_, Saisie());
}

// `saisie` carries the initial entry in and the result out; it is written only on validation, so
// after a cancel the caller still has its own values. The call returns once the dialog is closed.
bool SaisirActionDeSuivi(TControl* controle, bool avecEnvoi, bool avecReception, bool avecResponsableEleve,
                         bool actionObligatoire, uint32_t eleve, TSaisieActionSuivi& saisie) {
  // The former form is deleted only if it was still waiting in the deferred release; otherwise the
  // pointer is left alone, which avoids freeing it twice.
  if (RetirerFicheALiberer(FicheSaisieActionDeSuivi)) delete FicheSaisieActionDeSuivi;
  FicheSaisieActionDeSuivi = new TFicheSaisieActionDeSuivi(&Application());
  TFicheSaisieActionDeSuivi& f = *FicheSaisieActionDeSuivi;
  if (controle != nullptr) {
    const TPoint coin = controle->ClientToScreen({0, 0});
    // The area kept for the placement is in screen coordinates and shifted 225 to the right: a
    // control whose left edge is at 100 gives an area starting at 325. Without a control,
    // `Rectangle` keeps its initial value.
    f.Rectangle = Bounds(coin.X + 225, coin.Y, controle->Width(), controle->Height());
  }
  f.Preparer(avecEnvoi, avecReception, avecResponsableEleve, actionObligatoire, eleve, saisie);
  const bool valide = f.ShowModal() == mrOk;
  if (valide) saisie = f.Saisie();
  // Comes after Saisie, which still reads the lists. The form is queued for release instead of
  // being deleted here.
  AjouterFicheALiberer(&f, FicheSaisieActionDeSuivi);
  return valide;
}

// Registers the same description and handlers as the constructor uses, so both always speak of the
// same form.
void EnregistrerFicheSaisieActionDeSuivi() {
  EnregistrerDescriptionFiche("FicheSaisieActionDeSuivi", DescriptionSaisieActionDeSuivi, GestionnairesSaisieActionDeSuivi());
}

}  // namespace korvale
