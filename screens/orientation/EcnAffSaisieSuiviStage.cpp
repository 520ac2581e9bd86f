/*
 * Edits one internship follow-up in a modal window and saves it to the base. SaisirSuiviStage
 * builds the window, loads the model with Initialiser, shows it through Afficher and waits. Each
 * control's handler passes its new value to the model, which compares it with the stored one and
 * keeps a bit per differing field. "Valider" runs Enregistrer, which creates the record if needed,
 * then sends the fields still marked. The same bits decide whether closing asks a question, so a
 * field's mark must be cleared once it is written and not before.
 */
#include "screens/orientation/EcnAffSaisieSuiviStage.h"

#include <cmath>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/discipline/KorAffLieuDossier.h"
#include "screens/discipline/KorAffObjetDossier.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/LignesSaisieStage.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheAffichageSaisieSuiviStage* FicheAffichageSaisieSuiviStage = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageSaisieSuiviStage);

// ---------------------------------------------------------------- the model

void TSaisieSuiviStage::Initialiser(uint32_t eleve, uint32_t stage, uint32_t suivi) {
  Modifications = 0;
  // A number that is 0 or no longer in the base becomes 0, which Afficher and Enregistrer both
  // read as a follow-up still to be created.
  Suivi = suivi != 0 && ExisteSuiviStage(suivi) ? suivi : 0;
  CommentaireOrigine.clear();
  if (Suivi != 0) {
    // The stored record is copied first and the edited one starts equal to it, so no field is
    // marked until a setter brings a different value.
    Origine = CopieArticle<TArticleSuiviStage>(TableSuiviStage(), Suivi);
    if (Origine.NumeroCommentaire != 0) LireTexteLong(Origine.NumeroCommentaire, CommentaireOrigine);
    Saisie = Origine;
    CommentaireSaisi = CommentaireOrigine;
    return;
  }
  Origine = TArticleSuiviStage{};
  Saisie = TArticleSuiviStage{};
  Saisie.NumeroEleve = eleve;
  // The floor drops the time of day: 45000.6 becomes 45000. Origine.Date stays 0, and no mark is
  // set because the field is written directly rather than through DefinirDate.
  Saisie.NumeroStage = stage;
  // Today, which the creation writes: no change of its own.
  Saisie.Date = std::floor(MaintenantCalendrier());
  CommentaireSaisi.clear();
}

// Like the setters below, compares with the stored value and not with the previous entry. Going
// from event 5 to 8 sets the mark, and going back to 5 clears it.
void TSaisieSuiviStage::DefinirObjetDossier(uint32_t objet) {
  Saisie.NumeroObjetDossier = objet;
  Marquer(CSV_ObjetDossier, objet != Origine.NumeroObjetDossier);
}
void TSaisieSuiviStage::DefinirDate(double date) {
  Saisie.Date = date;
  Marquer(CSV_Date, date != Origine.Date);
}
void TSaisieSuiviStage::DefinirLieu(uint32_t lieu) {
  Saisie.NumeroLieuDossier = lieu;
  Marquer(CSV_Lieu, lieu != Origine.NumeroLieuDossier);
}
// The typed text is kept even when the comparison finds it equivalent to the stored one, but
// without a mark Enregistrer sends no order for it.
void TSaisieSuiviStage::DefinirCommentaire(const std::string& texte) {
  CommentaireSaisi = texte;
  Marquer(CSV_Commentaire, SontLibellesDifferents(texte, CommentaireOrigine));
}

// The orders name no record: they act on the follow-up that is current in its table, so
// Enregistrer reads it again before each call. The comment's order also takes the number of the
// stored text from that current record.
bool TSaisieSuiviStage::EcrireChamp(TChampSaisieSuivi champ) {
  switch (champ) {
    case CSV_ObjetDossier: return ModifierReferenceSuiviStage(ChampSuiviStage::NumeroObjetDossier, Saisie.NumeroObjetDossier);
    case CSV_Date: return ModifierDateSuiviStage(Saisie.Date);
    case CSV_Lieu: return ModifierReferenceSuiviStage(ChampSuiviStage::NumeroLieuDossier, Saisie.NumeroLieuDossier);
    case CSV_Commentaire: return ModifierCommentaireSuiviStage(SuiviStageCourant().NumeroCommentaire, CommentaireSaisi);
  }
  // Reached for a value outside the enumeration; false leaves the field marked as unsaved.
  return false;
}

// Checks, creates if needed, writes the marked fields, then reads the record back. An empty result
// means that everything was saved; otherwise the error holds the text to show, and the marks left
// tell a later attempt what remains to be written.
std::optional<TErreurSaisieStage> TSaisieSuiviStage::Enregistrer() {
  // Written as a negated comparison so that a NaN date counts as absent too, along with 0 and
  // negative values.
  const bool sansEleve = Saisie.NumeroEleve == 0, sansStage = Saisie.NumeroStage == 0, sansDate = !(Saisie.Date > 0),
             sansEvenement = Saisie.NumeroObjetDossier == 0;
  if (sansEleve || sansStage || sansDate || sansEvenement)
    return ErreurSauvegardeImpossible({
        {sansEleve, "KorGestionDeStageSauvegardeImpossibleEleve", "\xE9l\xE8ve absent"},
        {sansStage, "KorGestionDeStageSauvegardeImpossibleStage", "stage absent"},
        {sansDate, "KorGestionDeStageSauvegardeImpossibleDate", "date absente"},
        {sansEvenement, "KorGestionDeStageSauvegardeImpossibleEvenement", "\xE9v\xE9nement absent"},
    });
  if (Suivi == 0) {
    // On failure Suivi stays 0 and the marks stay set, so another "Valider" tries the creation
    // again.
    if (!CreerSuiviStage(Saisie.NumeroEleve, Saisie.NumeroStage, Saisie.NumeroObjetDossier, Saisie.Date))
      return TErreurSaisieStage{
          TraduireCleOuDefaut("KorAffSaisieSuiviStageStageNonCree", "Le suivi de stage n'a pas pu \xEAtre cr\xE9\xE9."), {}};
    // Taken from the table's current record right after the creation, before another read can move
    // it. From here on a retry modifies this follow-up instead of creating a second one.
    Suivi = TableSuiviStage().NumeroCourant();
    // The creation has already written the event and the date. With an event and a place chosen,
    // Modifications is 5 (bits 0 and 2); clearing bit 0 leaves 4, so the loop below sends the
    // place alone.
    Marquer(CSV_ObjetDossier, false);
    Marquer(CSV_Date, false);
  }
  for (TChampSaisieSuivi champ : {CSV_ObjetDossier, CSV_Date, CSV_Lieu, CSV_Commentaire}) {
    if (!EstChampModifie(champ)) continue;
    // If the record can no longer be read the loop stops, and the fields not yet sent keep their
    // marks, which leads to the error at the end.
    if (!LireArticleXi(TableSuiviStage().Xi(), Suivi)) break;
    if (EcrireChamp(champ)) Marquer(champ, false);
  }
  // Later comparisons must be made against what the base now holds. The comment lives outside the
  // record, so its reference text moves on only when its own order has succeeded.
  if (LireArticleXi(TableSuiviStage().Xi(), Suivi)) {
    Origine = SuiviStageCourant();
    if (!EstChampModifie(CSV_Commentaire)) CommentaireOrigine = CommentaireSaisi;
  }
  if (EstModifie()) return ErreurProblemeModification();
  return std::nullopt;
}

// ---------------------------------------------------------------- the window

namespace {

// Built on the first call and kept for the whole run, so the reference returned stays valid for
// the windows and for the registration.
const TDescriptionFiche& DescriptionSaisieSuiviStage() {
  static const TDescriptionFiche description = [] {
    TDescriptionFiche d = {
        {"FicheAffichageSaisieSuiviStage", "TForm", "", Bornes(0, 0, 420, 300).ReduireAuContenu(),
         {"", "Saisie Suivi de stage"}, TPoliceFiche(8, fsBold, "Arial"), clNone, 0,
         {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"OnCloseQuery", ""}},
         {{"OnCloseQuery", "FormCloseQuery"}}},
    };
    d.front().Proprietes = {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}};
    AjouterLigneSaisieStage(d, "LigneDate", "LabelDate", {"KorConstDate", "Date"},
                            {"ChoixDate", "TDateTimePicker", "", {}, {}, TPoliceFiche(8, 0, "Arial"), clNone, 0, {},
                             {{"OnChange", "ChoixDateChange"}}});
    // The combo is owner-drawn so that ComboEvenementDrawItem can paint the colour of each event
    // beside its name.
    AjouterLigneSaisieStage(d, "LigneEvenement", "LabelEvenement", {"EcnAffInfosEleveStageEvenement", "Ev\xC3\xA9nement"},
                            {"ComboEvenement", "TComboBox", "", {}, {}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
                             {{"Style", "csOwnerDrawFixed"}},
                             {{"OnChange", "ComboEvenementChange"}, {"OnDrawItem", "ComboEvenementDrawItem"}}},
                            "BtnEvenements", "BtnEvenementsClick");
    AjouterLigneSaisieStage(d, "LigneLieu", "LabelLieu", {"KorConstLieu", "Lieu"},
                            ComboSaisieStage("ComboLieu", false, {{"OnChange", "ComboLieuChange"}}), "BtnLieu",
                            "BtnLieuClick");
    d.push_back({"LabelCommentaire", "TLabel", "", Empiler(6, 8).Taille(TPlacement::Reste, 16),
                 {"KorConstCommentaire", "Commentaire"}});
    // Read-only because the text is not typed in the memo itself: a click opens a separate entry
    // over it, in MemoCommentaireMouseUp.
    d.push_back({"MemoCommentaire", "TMemo", "", Empiler(2, 8).Taille(TPlacement::Reste, 90), {}, TPoliceFiche(8, 0, "Arial"),
                 clWhite, 0, {{"ReadOnly", "True"}}, {{"OnMouseUp", "MemoCommentaireMouseUp"}}});
    AjouterPiedSaisieStage(d, {}, "BtnValiderClick");
    return d;
  }();
  return description;
}

using FSS = TFicheAffichageSaisieSuiviStage;
// The names on the left must match the handler names in the description letter for letter. They
// are plain strings, so the compiler does not notice a rename made on one side.
const TGestionnairesFiche& GestionnairesSaisieSuiviStage() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormCloseQuery", &FSS::FormCloseQuery},
      {"ChoixDateChange", &FSS::ChoixDateChange},
      {"ComboEvenementChange", &FSS::ComboEvenementChange},
      {"ComboEvenementDrawItem", &FSS::ComboEvenementDrawItem},
      {"ComboLieuChange", &FSS::ComboLieuChange},
      {"BtnEvenementsClick", &FSS::BtnEvenementsClick},
      {"BtnLieuClick", &FSS::BtnLieuClick},
      {"MemoCommentaireMouseUp", &FSS::MemoCommentaireMouseUp},
      {"BtnValiderClick", &FSS::BtnValiderClick},
  };
  return gestionnaires;
}

}  // namespace

// The controls exist once ConstruireFiche has run and are then found by name. Both combos are
// filled here because Afficher selects items in them.
TFicheAffichageSaisieSuiviStage::TFicheAffichageSaisieSuiviStage(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionSaisieSuiviStage(), GestionnairesSaisieSuiviStage());
  ChoixDate = &ControleFiche<TDateTimePicker>(*this, "ChoixDate");
  ComboEvenement = &ControleFiche<TComboBox>(*this, "ComboEvenement");
  ComboLieu = &ControleFiche<TComboBox>(*this, "ComboLieu");
  MemoCommentaire = &ControleFiche<TMemo>(*this, "MemoCommentaire");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  TUtilitaireAffichageLieuDossierStage::Remplir(*ComboLieu);
  TUtilitaireAffichageEvenementSuiviStage::Remplir(*ComboEvenement);
}

TFicheAffichageSaisieSuiviStage::~TFicheAffichageSaisieSuiviStage() {
  // The global is cleared only while it still points to this window, so a newer window stored
  // there is left alone.
  if (FicheAffichageSaisieSuiviStage == this) FicheAffichageSaisieSuiviStage = nullptr;
}

// Copies the model to the controls, so it must run after Initialiser, which decides between the
// two captions through Suivi.
void TFicheAffichageSaisieSuiviStage::Afficher() {
  SetCaption(Saisie.Suivi != 0
                 ? TexteCleVersEcran("EcnAffSaisieSuiviStageModificationSuivi", "Modification d'un suivi de stage")
                 : TexteCleVersEcran("EcnAffSaisieSuiviStageNouveauSuivi", "Nouveau suivi de stage"));
  ChoixDate->SetDate(Saisie.Saisie.Date);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(Saisie.Saisie.NumeroLieuDossier, *ComboLieu);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(Saisie.Saisie.NumeroObjetDossier, *ComboEvenement);
  MemoCommentaire->SetText(TexteBaseVersEcran(Saisie.CommentaireSaisi));
}

// Modifie records that the user touched something, while the model's marks record a real
// difference. FormCloseQuery needs both before it asks.
void TFicheAffichageSaisieSuiviStage::ChoixDateChange(TComponent*) {
  Modifie = true;
  Saisie.DefinirDate(ChoixDate->Date());
}
void TFicheAffichageSaisieSuiviStage::ComboEvenementChange(TComponent*) {
  Modifie = true;
  Saisie.DefinirObjetDossier(TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*ComboEvenement));
}
void TFicheAffichageSaisieSuiviStage::ComboLieuChange(TComponent*) {
  Modifie = true;
  Saisie.DefinirLieu(TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*ComboLieu));
}

void TFicheAffichageSaisieSuiviStage::ComboEvenementDrawItem(TComponent*, int32_t Index, TRect Rect, TOwnerDrawState) {
  TCanvas& c = ComboEvenement->Canvas();
  // The canvas colours are saved here and put back at the end, as this handler changes both brush
  // and font.
  const TColor fond = c.Brush.Color, encre = c.Font.Color;
  const bool item = Index >= 0 && Index < ComboEvenement->Items().Count();
  c.Brush.Color = clWhite;
  c.FillRect(Rect);
  // The item's object is the number of the event's record, from which its colour is found. An
  // index outside the list gets a blank white row.
  c.Brush.Color = item ? TColor(DonnerCouleurObjetDossier(uint32_t(ComboEvenement->Items().Objects(Index)))) : clWhite;
  c.FillRect({Rect.Left, Rect.Top, Rect.Left + 20, Rect.Bottom});
  c.Brush.Color = clWhite;
  c.Font.Color = clBlack;
  if (item) c.TextOut(Rect.Left + 20, Rect.Top + 1, " " + ComboEvenement->Items()[Index]);
  c.Brush.Color = fond;
  c.Font.Color = encre;
}

void TFicheAffichageSaisieSuiviStage::BtnEvenementsClick(TComponent*) {
  Modifie = true;
  uint32_t objet = 0;
  if (EditerEtSelectionnerObjetDossier(4, objet)) Saisie.DefinirObjetDossier(objet);
  // The combo is refilled even after a cancelled choice, since the list of events may have been
  // edited meanwhile. Refilling loses the selection, which is set again from the model.
  TUtilitaireAffichageEvenementSuiviStage::Remplir(*ComboEvenement);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(Saisie.Saisie.NumeroObjetDossier, *ComboEvenement);
}

void TFicheAffichageSaisieSuiviStage::BtnLieuClick(TComponent*) {
  Modifie = true;
  uint32_t lieu = 0;
  // Same sequence as for the events: a confirmed choice goes to the model first, then the combo is
  // rebuilt and selects what the model holds.
  if (EditerEtSelectionnerLieuDossierStage(lieu)) Saisie.DefinirLieu(lieu);
  TUtilitaireAffichageLieuDossierStage::Remplir(*ComboLieu);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(Saisie.Saisie.NumeroLieuDossier, *ComboLieu);
}

void TFicheAffichageSaisieSuiviStage::MemoCommentaireMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  if (TerminerSaisieEnCours(false)) return;
  std::string texte = TexteBaseVersEcran(Saisie.CommentaireSaisi);
  TypeToucheDeValidation touche{};
  if (!SaisirTexteRicheDansRect(MemoCommentaire->Parent(), MemoCommentaire->BoundsRect(), 1000, false, true,
                                ValiderParTabulation, touche, texte, nullptr, false))
    return;
  Modifie = true;
  // The text returns to the base's encoding and is trimmed before the comparison, so blanks added
  // around it are no change. The memo is then filled from the model to show the trimmed text.
  Saisie.DefinirCommentaire(TMethodesChaine::Rogner(TexteEcranVersBase(texte)));
  MemoCommentaire->SetText(TexteBaseVersEcran(Saisie.CommentaireSaisi));
}

void TFicheAffichageSaisieSuiviStage::BtnValiderClick(TComponent*) {
  TerminerSaisieEnCours(false);
  if (const auto erreur = Saisie.Enregistrer()) {
    AfficherMessage(true, erreur->Texte(), "", kmInformation, bmOk);
    // mrNone keeps the window open after a failed save, with the entries and their marks in place
    // for another try.
    ModalResult = mrNone;
    return;
  }
  ModalResult = mrOk;
}

void TFicheAffichageSaisieSuiviStage::FormCloseQuery(TComponent*, bool& CanClose) {
  // The tests run in this order so that the question appears only when there is something to lose.
  // After a successful save no mark is left and the window closes silently.
  CanClose = !Modifie || !Saisie.EstModifie() ||
             AfficherMessage(true,
                             TraduireCleOuDefaut("EcnAffSaisieSuiviStageSortirSansSauvegarder",
                                                 "Voulez-vous sortir sans sauvegarder ?"),
                             "", kmConfirmation, 3) == reponseOui;
}

bool SaisirSuiviStage(uint32_t Eleve, uint32_t Stage, uint32_t Suivi) {
  // A window left from an earlier call is deleted here if it was still waiting to be freed, before
  // the global receives the new one.
  if (RetirerFicheALiberer(FicheAffichageSaisieSuiviStage)) delete FicheAffichageSaisieSuiviStage;
  FicheAffichageSaisieSuiviStage = new TFicheAffichageSaisieSuiviStage(&Application());
  TFicheAffichageSaisieSuiviStage* f = FicheAffichageSaisieSuiviStage;
  f->Saisie.Initialiser(Eleve, Stage, Suivi);
  f->Afficher();
  const TModalResult resultat = f->ShowModal();
  // The window is handed over for later release instead of being deleted on return from ShowModal;
  // the result was read before that.
  AjouterFicheALiberer(f, FicheAffichageSaisieSuiviStage);
  return resultat == mrOk;
}

void EnregistrerFicheAffichageSaisieSuiviStage() {
  EnregistrerDescriptionFiche("FicheAffichageSaisieSuiviStage", DescriptionSaisieSuiviStage(),
                              GestionnairesSaisieSuiviStage());
}

}  // namespace korvale
