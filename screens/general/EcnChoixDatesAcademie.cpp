/*
 * Runs the window that chooses which holidays to write, then starts the writing. FormShow fills
 * the academy list, and each later change ends in MettreAJourFiche, which keeps the boxes and the
 * Valider button consistent. BtnValiderClick gathers the choices into one structure and hands it
 * to RemplirJoursFeriesAcademie under the wait window. The position in the combo box is also the
 * index into Academies(), so both must stay in the same order.
 */
#include "screens/general/EcnChoixDatesAcademie.h"

#include "foundation/objects/Exception.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/KorAcademie.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/messages/VclDialogue.h"
#include "ui/wait/Patience.h"

namespace korvale {

TFicheChoixDatesAcademie* FicheChoixDatesAcademie = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheChoixDatesAcademie);

namespace {

// The vacation box is wired to OnMouseUp and the national one to OnClick. Unticking the vacation
// box from code raises no mouse event, so MettreAJourFiche can do it without running that handler
// again. BtnValider carries both mrOk and a click handler: the handler does the work and the modal
// result closes the window.
const TDescriptionFiche DescriptionChoixDatesAcademie = {
    {"FicheChoixDatesAcademie", "TForm", "", Bornes(0, 0, 376, 306),
     {"EcnChoixDatesAcademieTitre", "Dates de l'ann\xC3\xA9" "e scolaire"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"BorderIcons", "biSystemMenu"}, {"Position", "poScreenCenter"},
      {"ClientWidth", "360"}, {"ClientHeight", "268"}},
     {{"OnShow", "FormShow"}}},
    {"MemoCommentaire", "TMemo", "", Aligner(alTop, 84), {}, {}, clBtnFace, 0,
     {{"ReadOnly", "True"}, {"WordWrap", "True"}, {"TabStop", "False"}}},
    {"GroupBoxAcademie", "TGroupBox", "", Aligner(alTop, 58)},
    {"ComboBoxAcademie", "TComboBox", "GroupBoxAcademie", Empiler(22, 12).Taille(TPlacement::Reste, 21), {}, {}, clNone, 0,
     {{"Style", "csOwnerDrawFixed"}, {"DropDownCount", "16"}}, {{"OnChange", "ComboBoxAcademieChange"}}},
    {"GroupBoxDates", "TGroupBox", "", Aligner(alTop, 82)},
    {"CheckBoxFeriesNationaux", "TCheckBox", "GroupBoxDates", Empiler(24, 12).Taille(TPlacement::Reste, 19),
     {"EcnChoixDatesAcademieFeriesNationaux", "Jours f\xC3\xA9ri\xC3\xA9s nationaux"}, {}, clNone, 0,
     {{"Checked", "True"}}, {{"OnClick", "CheckBoxFeriesNationauxClick"}}},
    {"CheckBoxVacancesZone", "TCheckBox", "GroupBoxDates", Empiler(7, 12).Taille(TPlacement::Reste, 19),
     {"EcnChoixDatesAcademieVacancesZone", "Vacances scolaires de l'acad\xC3\xA9mie"}, {}, clNone, 0,
     {{"Checked", "True"}}, {{"OnMouseUp", "CheckBoxVacancesZoneMouseUp"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"EcnChoixDatesAcademieAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"EcnChoixDatesAcademieValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}, {{"OnClick", "BtnValiderClick"}}},
};

// Each name must match an event string of the description exactly, as the two tables are tied
// together by these texts alone.
const TGestionnairesFiche& GestionnairesChoixDatesAcademie() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &TFicheChoixDatesAcademie::FormShow},
      {"ComboBoxAcademieChange", &TFicheChoixDatesAcademie::ComboBoxAcademieChange},
      {"CheckBoxFeriesNationauxClick", &TFicheChoixDatesAcademie::CheckBoxFeriesNationauxClick},
      {"CheckBoxVacancesZoneMouseUp", &TFicheChoixDatesAcademie::CheckBoxVacancesZoneMouseUp},
      {"BtnValiderClick", &TFicheChoixDatesAcademie::BtnValiderClick},
  };
  return gestionnaires;
}

// A message of the window (Windows-1252, as every message box text).
void Informer(const std::string& texte) { AfficherMessage(true, texte, "", kmInformation, bmOk); }

}  // namespace

void EnregistrerFicheChoixDatesAcademie() {
  EnregistrerDescriptionFiche("FicheChoixDatesAcademie", DescriptionChoixDatesAcademie,
                              GestionnairesChoixDatesAcademie());
}

TFicheChoixDatesAcademie::TFicheChoixDatesAcademie(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionChoixDatesAcademie, GestionnairesChoixDatesAcademie());
  MemoCommentaire = &ControleFiche<TMemo>(*this, "MemoCommentaire");
  GroupBoxAcademie = &ControleFiche<TGroupBox>(*this, "GroupBoxAcademie");
  ComboBoxAcademie = &ControleFiche<TComboBox>(*this, "ComboBoxAcademie");
  GroupBoxDates = &ControleFiche<TGroupBox>(*this, "GroupBoxDates");
  CheckBoxFeriesNationaux = &ControleFiche<TCheckBox>(*this, "CheckBoxFeriesNationaux");
  CheckBoxVacancesZone = &ControleFiche<TCheckBox>(*this, "CheckBoxVacancesZone");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  // Texts made of parts: the group boxes' captions stand between two spaces.
  MemoCommentaire->SetText(DialogsTexte(
      "EcnChoixDatesAcademieCommentaire",
      "Les jours f\xC3\xA9ri\xC3\xA9s nationaux sont calcul\xC3\xA9s pour l'ann\xC3\xA9" "e scolaire. Les vacances "
      "scolaires de votre acad\xC3\xA9mie sont lues dans le fichier vacances.xml plac\xC3\xA9 \xC3\xA0 c\xC3\xB4t\xC3\xA9 "
      "du programme."));
  GroupBoxAcademie->SetCaption(" " + DialogsTexte("EcnChoixDatesAcademieChoixAcademie", "Choix de l'acad\xC3\xA9mie") + " ");
  GroupBoxDates->SetCaption(" " + DialogsTexte("EcnChoixDatesAcademieDatesAAffecter", "Dates \xC3\xA0 affecter") + " ");
}

// The index is checked against both ends of the list before it is used. The answer 0 for no
// selection is an ordinary number to the callers, so code that must tell the two apart looks at
// ItemIndex itself, as BtnValiderClick does.
int32_t TFicheChoixDatesAcademie::ZoneSelectionnee() const {
  const int i = ComboBoxAcademie->ItemIndex();
  return i >= 0 && i < static_cast<int>(Academies().size()) ? Academies()[i].Zone : 0;
}

// Puts the controls back into a consistent state and may be called at any moment after
// construction. The box is corrected first because the button's state is derived from it. For
// example, moving to an academy whose zone has no holidays in the file unticks the vacation box
// without a message; Valider then stays enabled only if the national box is ticked.
void TFicheChoixDatesAcademie::MettreAJourFiche() {
  if (CheckBoxVacancesZone->Checked() && !VacancesDisponibles(ZoneSelectionnee())) CheckBoxVacancesZone->SetChecked(false);
  const bool academie = ComboBoxAcademie->ItemIndex() >= 0;
  // With the vacation box ticked an academy is required, whatever the national box says; without
  // it the national box alone decides, and two empty boxes disable the button.
  BtnValider->SetEnabled(CheckBoxVacancesZone->Checked() ? academie : CheckBoxFeriesNationaux->Checked());
}

void TFicheChoixDatesAcademie::FormShow() {
  // Runs on each OnShow, so the list is emptied before it is filled to avoid doubled entries that
  // would no longer line up with Academies().
  ComboBoxAcademie->Items().Clear();
  for (const TypeAcademie& a : Academies()) ComboBoxAcademie->Items().Add(a.Nom);
  ComboBoxAcademie->SetItemIndex(0);
  // Called explicitly so that the first state of the button does not depend on whether selecting
  // an item from code raises OnChange.
  MettreAJourFiche();
}

void TFicheChoixDatesAcademie::ComboBoxAcademieChange() { MettreAJourFiche(); }

void TFicheChoixDatesAcademie::CheckBoxFeriesNationauxClick() { MettreAJourFiche(); }

void TFicheChoixDatesAcademie::CheckBoxVacancesZoneMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  // Tested here before MettreAJourFiche, which would untick the box silently and leave nothing to
  // explain to the user.
  if (CheckBoxVacancesZone->Checked() && !VacancesDisponibles(ZoneSelectionnee())) {
    CheckBoxVacancesZone->SetChecked(false);
    // The default text is in Windows-1252, with one byte per accent, as Informer expects; the
    // captions given to DialogsTexte are in UTF-8, with two. Moving a literal from one to the
    // other garbles its accents.
    Informer(TraduireCleOuDefaut("EcnChoixDatesAcademieVacancesNonDisponibles",
                                 "Les vacances scolaires de cette acad\xE9mie ne sont pas disponibles : le fichier "
                                 "vacances.xml est absent ou ne couvre pas l'ann\xE9" "e scolaire."));
  }
  MettreAJourFiche();
}

void TFicheChoixDatesAcademie::BtnValiderClick() {
  TChoixRemplissageJoursFeries choix;
  // No selection is passed as -1 rather than the 0 of ZoneSelectionnee. This can happen when only
  // the national box is ticked, since Valider then needs no academy.
  choix.Zone = ComboBoxAcademie->ItemIndex() >= 0 ? ZoneSelectionnee() : -1;
  choix.FeriesNationaux = CheckBoxFeriesNationaux->Checked();
  choix.VacancesZone = CheckBoxVacancesZone->Checked();
  // Handed to the fill as a callback instead of being asked here, so the question appears only if
  // and when the fill calls it. The raw answer of the yes, no, cancel box is returned for the fill
  // to interpret.
  const auto demanderSuppression = [] {
    return AfficherMessage(true,
                           TraduireCleOuDefaut("EcnChoixDatesAcademieLumRecalculeLesJoursFeries",
                                               "Voulez-vous supprimer les jours f\xE9ri\xE9s d\xE9j\xE0 saisis ?"),
                           "", kmConfirmation, mdbOuiNonAnnuler, nullptr, 0, 0, 0, true);
  };
  try {
    // The lambda holds choix and demanderSuppression by reference, so the work must be finished
    // before this handler returns.
    ExecuterAvecPatience(DialogsTexte("EcnChoixDatesAcademieCalculEnCours", "Calcul en cours..."),
                         [&] { RemplirJoursFeriesAcademie(choix, demanderSuppression); });
  } catch (const Exception& e) {
    // An Exception ends here as a message and does not reach the modal loop. The handler leaves
    // ModalResult alone on success and on failure alike.
    Informer(e.Message());
  }
}

// The result of ShowModal is not needed: the work has been done in BtnValiderClick by the time the
// window closes. The window is queued rather than deleted, and the next call takes it out of the
// queue and frees it before creating another.
void ChoisirDatesAcademie() {
  if (RetirerFicheALiberer(FicheChoixDatesAcademie)) delete FicheChoixDatesAcademie;
  FicheChoixDatesAcademie = new TFicheChoixDatesAcademie(&Application());
  TFicheChoixDatesAcademie* fiche = FicheChoixDatesAcademie;
  fiche->ShowModal();
  AjouterFicheALiberer(fiche, FicheChoixDatesAcademie);
}

}  // namespace korvale
