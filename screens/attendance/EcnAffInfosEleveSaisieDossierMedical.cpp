/*
 * Builds the modal form where a nurse edits one student's medical record: doctor, telephone,
 * hospitalisation consent, comment, and the linked vaccines or allergies. The simple fields are
 * bound to the record through Lire and Ecrire, so the mouse, exit and click handlers pass values
 * to the binding instead of touching the table. One list serves both tabs and moves from one to
 * the other, its kind taken from the active tab. A student may have no record yet: the first
 * change creates it through AssurerDossierMedical. Changes are stored as they are made, so closing
 * the form commits nothing more than an entry still open.
 */
#include "screens/attendance/EcnAffInfosEleveSaisieDossierMedical.h"

#include <algorithm>
#include <cmath>

#include "domain/orders/KorOrdresEleve.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/attendance/KorAffInfoMedicale.h"
#include "screens/attendance/KorAffInfosEleveInfirmerie.h"
#include "screens/general/ChampsLiesDomaine.h"
#include "screens/general/EcnChoixDate.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/LigneCreationListe.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Mask.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

// The one form open, or null. SaisirDossierMedical refuses a second form while it is set, and the
// destructor clears it too.
TFicheAffichageInfosEleveSaisieDossierMedical* FicheDossierMedicalOuverte = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheDossierMedicalOuverte);

// The record's fields as the form binds them.
enum : int32_t { ChampNom = 1, ChampTelephone, ChampHospitalisation, ChampCommentaire };
// Key that ties the bound controls of the description to the source installed by the constructor.
// The description, DefinirSourceChamps and AfficherChampsLies must use the same one, or the fields
// find no source.
constexpr const char* kTableDossierMedical = "DossierMedical";
// Used both to declare the reminder column and to work out what is left for the label column; the
// two must agree.
constexpr int32_t kLargeurRappel = 100;

// Describes the controls, each naming its parent in the third field. The list panel starts on the
// vaccinations tab and PCInfoMedicaleChange moves it later. The doctor panel and the read-only
// comment take no typing themselves: their mouse handlers open an entry over them. Control names
// must match those the constructor looks up, and event names those of GestionnairesDossierMedical.
TDescriptionFiche ConstruireDescriptionDossierMedical() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  return {
      {"FicheAffichageInfosEleveSaisieDossierMedical", "TForm", "", Bornes(0, 0, 470, 500),
       {"EcnAffInfosEleveInfirmerieDossierMedical", "Dossier m\xC3\xA9" "dical"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"BorderStyle", "bsDialog"}}},
      {"CorrecteurOrthographique", "TCorrecteurOrthographique", "", {}},
      {"PanelFond", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, plat},
      {"LabelGBMedecin", "TLabel", "PanelFond", Empiler(8, 8), {"EcnAffInfosEleveInfirmerieMedecin", "M\xC3\xA9" "decin traitant"},
       TPoliceFiche(8, fsBold)},
      {"PanelChamps", "TPanel", "PanelFond", Empiler(4, 8).Taille(TPlacement::Reste, 56), {}, {}, clNone, 0, plat},
      {"PanelMedecin", "TLumPanel", "PanelChamps", ChampEtiquete(300), {"KorConstNom", "Nom :"}, {}, clWhite, 0,
       {{"BevelOuter", "bvLowered"}, {"Alignment", "taLeftJustify"}}, {{"OnMouseUp", "PanelMedecinMouseUp"}},
       LierChamp(kTableDossierMedical, ChampNom)},
      {"PanelTelephone", "TMaskEdit", "PanelChamps", ChampEtiquete(140),
       {"EcnAffInfosEleveInfirmerieTelephone", "T\xC3\xA9l\xC3\xA9phone :"}, {}, clWindow, 0,
       {{"EditMask", "!99 99 99 99 99 99;0;-"}, {"MaxLength", "17"}},
       {{"OnExit", "PanelTelephoneExit"}, {"OnKeyUp", "PanelTelephoneKeyUp"}},
       LierChamp(kTableDossierMedical, ChampTelephone, 0, kConvertisseurTelephone)},
      {"CBHospitalisation", "TCheckBox", "PanelFond", Empiler(6, 8),
       {"EcnAffInfosEleveInfirmerieAutorisationHospitalisation", "Autorisation d'hospitalisation"}, {}, clNone, 0, {},
       {{"OnClick", "CBHospitalisationClick"}}, LierChamp(kTableDossierMedical, ChampHospitalisation, 0, "Booleen")},
      {"LabelCommentaire", "TLabel", "PanelFond", Empiler(8, 8),
       {"EcnAffInfosEleveInfirmerieCommentaire", "Commentaire"}, TPoliceFiche(8, fsBold)},
      {"EditCommentaire", "TMemo", "PanelFond", Empiler(2, 8).Taille(TPlacement::Reste, 60), {}, {}, clWindow, 0,
       {{"ReadOnly", "True"}}, {{"OnMouseUp", "EditCommentaireMouseUp"}}, LierChamp(kTableDossierMedical, ChampCommentaire)},
      {"PCInfoMedicale", "TPageControl", "PanelFond", Empiler(8, 8).Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
       clNone, 0, {}, {{"OnChanging", "PCInfoMedicaleChanging"}, {"OnChange", "PCInfoMedicaleChange"}}},
      {"TabVaccinations", "TTabSheet", "PCInfoMedicale", {}, {"EcnAffInfosEleveInfirmerieVaccinations", "Vaccinations"}},
      {"TabAllergies", "TTabSheet", "PCInfoMedicale", {}, {"EcnAffInfosEleveInfirmerieAllergies", "Allergies"}},
      {"PanelListeInfoMedicale", "TPanel", "TabVaccinations", Empiler(4, 4).Taille(TPlacement::Reste, TPlacement::Reste),
       {}, {}, clNone, 0, plat, {{"OnResize", "PanelListeInfoMedicaleResize"}}},
      {"ListeInfoMedicale", "TLumStringList", "PanelListeInfoMedicale",
       Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
       {{"DefaultRowHeight", "18"}, {"FixedRows", "1"}, {"ScrollBars", "ssVertical"}},
       {{"SurSuppression", "ListeInfoMedicaleSurSuppression"},
        {"SurAccederInfoFantome", "ListeInfoMedicaleSurAccederInfoFantome"}}},
      {"PanelBoutons", "TPanel", "PanelFond", Empiler(6, 0).Taille(TPlacement::Reste, 41), {}, {}, clNone, 0, plat},
      {"BtnFermer", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0,
       {{"ModalResult", "mrOk"}}, {{"OnClick", "BtnFermerClick"}}},
  };
}

// Built at the first call and kept, so the constructor and the registration work from the same
// object and the reference stays valid.
const TDescriptionFiche& DescriptionDossierMedical() {
  static const TDescriptionFiche d = ConstruireDescriptionDossierMedical();
  return d;
}

// Pairs the event names written in the description with the methods. A handler added to the
// description needs its entry here under exactly the same name.
const TGestionnairesFiche& GestionnairesDossierMedical() {
  using F = TFicheAffichageInfosEleveSaisieDossierMedical;
  static const TGestionnairesFiche g = {
      {"PanelMedecinMouseUp", &F::PanelMedecinMouseUp},
      {"PanelTelephoneExit", &F::PanelTelephoneExit},
      {"PanelTelephoneKeyUp", &F::PanelTelephoneKeyUp},
      {"CBHospitalisationClick", &F::CBHospitalisationClick},
      {"EditCommentaireMouseUp", &F::EditCommentaireMouseUp},
      {"PCInfoMedicaleChanging", &F::PCInfoMedicaleChanging},
      {"PCInfoMedicaleChange", &F::PCInfoMedicaleChange},
      {"ListeInfoMedicaleSurSuppression", &F::ListeInfoMedicaleSurSuppression},
      {"ListeInfoMedicaleSurAccederInfoFantome", &F::ListeInfoMedicaleSurAccederInfoFantome},
      {"PanelListeInfoMedicaleResize", &F::PanelListeInfoMedicaleResize},
      {"BtnFermerClick", &F::BtnFermerClick},
  };
  return g;
}

}  // namespace

// The student is the one TableEleve stands on at this moment, so the caller must position that
// table before creating the form. The constructor fills no field: Charger does that afterwards.
TFicheAffichageInfosEleveSaisieDossierMedical::TFicheAffichageInfosEleveSaisieDossierMedical(TComponent* AOwner)
    : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionDossierMedical(), GestionnairesDossierMedical());
  PanelMedecin = &ControleFiche<TLumPanel>(*this, "PanelMedecin");
  PanelTelephone = &ControleFiche<TMaskEdit>(*this, "PanelTelephone");
  CBHospitalisation = &ControleFiche<TCheckBox>(*this, "CBHospitalisation");
  EditCommentaire = &ControleFiche<TMemo>(*this, "EditCommentaire");
  PCInfoMedicale = &ControleFiche<TPageControl>(*this, "PCInfoMedicale");
  TabVaccinations = &ControleFiche<TTabSheet>(*this, "TabVaccinations");
  TabAllergies = &ControleFiche<TTabSheet>(*this, "TabAllergies");
  PanelListeInfoMedicale = &ControleFiche<TPanel>(*this, "PanelListeInfoMedicale");
  ListeInfoMedicale = &ControleFiche<TLumStringList>(*this, "ListeInfoMedicale");
  BtnFermer = &ControleFiche<TButton>(*this, "BtnFermer");
  Correcteur = &ControleFiche<TCorrecteurOrthographique>(*this, "CorrecteurOrthographique");
  // Read once and kept for the life of the form. It must be known before DeclarerColonnes, which
  // decides from it whether the list can be edited.
  Droit = AvecDroitInfirmerie();
  // 0 when the table stands on no student; AssurerDossierMedical then refuses to create a record,
  // and so nothing can be written.
  Eleve = TableEleve().Xi() ? TableEleve().NumeroCourant() : 0;
  SetCaption(TexteCleVersEcran("EcnAffInfosEleveInfirmerieDossierMedical", "Dossier m\xE9" "dical") + " " +
             TexteCleVersEcran("KorConstDe", "de") + " " + TexteBaseVersEcran(DonnerNomEleveDeReference(Eleve, 3)));
  // Both functions capture this form, so the bindings must not be used after it is destroyed.
  DefinirSourceChamps(*this, kTableDossierMedical,
                      TSourceChamps([this](int32_t champ, TGenreValeurChamp, TValeurChamp& v) { return Lire(champ, v); },
                                    [this](int32_t champ, uint16_t, const TValeurChamp& v) { return Ecrire(champ, v); }));
  // The active tab is set before the columns are declared, since GenreOnglet reads it to choose
  // their titles and whether the reminder shows.
  PCInfoMedicale->SetActivePage(TabVaccinations);
  DeclarerColonnes();
}

TFicheAffichageInfosEleveSaisieDossierMedical::~TFicheAffichageInfosEleveSaisieDossierMedical() {
  // Covers a destruction that does not come from SaisirDossierMedical, such as by the owner. The
  // comparison keeps one form from clearing the pointer to another.
  if (FicheDossierMedicalOuverte == this) FicheDossierMedicalOuverte = nullptr;
}

// Whatever is not the allergies tab counts as vaccinations, including the absence of an active
// page.
uint8_t TFicheAffichageInfosEleveSaisieDossierMedical::GenreOnglet() const {
  return PCInfoMedicale->ActivePage() == TabAllergies ? INFO_MEDICALE_ALLERGIE : INFO_MEDICALE_VACCINATION;
}

uint32_t TFicheAffichageInfosEleveSaisieDossierMedical::InfoDeLigne(int32_t ligne) const {
  return ligne >= 1 && size_t(ligne) <= Infos.size() ? Infos[size_t(ligne - 1)] : 0;
}

// ---------------------------------------------------------------- the record's fields

bool TFicheAffichageInfosEleveSaisieDossierMedical::Lire(int32_t champ, TValeurChamp& v) const {
  // Without a record these defaults are what the fields show: empty texts and an unticked box. The
  // method still answers true, so an absent record reads as blank values and not as a failure.
  std::string texte;
  bool hospitalisation = false;
  if (FDossierMedical != 0)
    TableDossierMedical().SurReference(FDossierMedical, [&] {
      switch (champ) {
        case ChampNom: texte = DonnerNomMedecinDossierMedical(); break;
        case ChampTelephone: texte = DonnerNoTelephoneMedecinDossierMedical(); break;
        case ChampCommentaire: texte = DonnerCommentaireDossierMedical(); break;
        default: hospitalisation = DonnerHospitalisationAutoriseDossierMedical() != 0; break;
      }
      return true;
    });
  // The kind of value must suit the field: an integer 0 or 1 for the check box, a text for the
  // others. Ecrire takes them back in the same kinds, and std::get would throw on a different one.
  if (champ == ChampHospitalisation) v = int64_t(hospitalisation ? 1 : 0);
  else v = texte;
  return true;
}

// Writes one bound field and tells whether it was stored. The right is tested here as well as in
// the handlers; the check box handler relies on this test alone.
bool TFicheAffichageInfosEleveSaisieDossierMedical::Ecrire(int32_t champ, const TValeurChamp& v) {
  // The right comes first so that a user without it does not cause a record to be created.
  // AssurerDossierMedical must succeed before FDossierMedical can be used below.
  if (!Droit || !AssurerDossierMedical()) return false;
  bool fait = false;
  TTableDomaine::TPosition position(TableDossierMedical());
  // The Modifier functions take no record number and act on the current record, so the table has
  // to be brought onto this student's record first.
  if (!LireArticleXi(TableDossierMedical().Xi(), FDossierMedical)) return false;
  switch (champ) {
    // Trimmed before being cut, so leading blanks do not use up the 50 places. The limit is the
    // one given to the entry in PanelMedecinMouseUp.
    case ChampNom: fait = ModifierNomMedecinDossierMedical(TMethodesChaine::Rogner(std::get<std::string>(v)).substr(0, 50), 0); break;
    case ChampTelephone:
      // Stored cleaned, whatever the form of the text received; the display format comes from the
      // binding's converter.
      fait = ModifierNoTelephoneMedecinDossierMedical(TUtilitaireTelephone::EpurerNumero(std::get<std::string>(v)), 0);
      break;
    case ChampHospitalisation: fait = ModifierHospitalisationAutoriseDossierMedical(std::get<int64_t>(v) != 0, 0); break;
    case ChampCommentaire:
      // The comment as it stands in the current record goes along with the new one, which is why
      // the record must have been read just above.
      fait = ModifierCommentaireDossierMedical(DossierMedicalCourant().Commentaire, TMethodesChaine::Rogner(std::get<std::string>(v)), 0);
      break;
    default: break;
  }
  return fait;
}

// Makes sure FDossierMedical names a record, creating one and linking it to the student if needed.
// Returns false without a student, or when the creation or the link is refused; callers then give
// up their change.
bool TFicheAffichageInfosEleveSaisieDossierMedical::AssurerDossierMedical() {
  if (FDossierMedical != 0) return true;
  if (Eleve == 0) return false;
  TTableDomaine::TPosition position(TableDossierMedical());
  if (!CreerDossierMedical("", 0)) return false;
  // Taken at once, while the table still stands on the record just created; this number is what
  // the form keeps.
  const uint32_t dossier = TableDossierMedical().NumeroCourant();
  TValeursOrdreEleve v;
  // The order carries the identifiers given by DonnerIdent for student and record, not the table
  // numbers used elsewhere in the form.
  v.Eleve = TableEleve().DonnerIdent(Eleve);
  v.Valeur = TableDossierMedical().DonnerIdent(dossier);
  if (!ExecuterOrdreKorVale<TOrdreModifierNumeroDossierMedicalEleve>(v)) return false;
  // Set only after the link is accepted, so the form does not go on working with a record the
  // student does not point to.
  FDossierMedical = dossier;
  return true;
}

// Finds the student's record, then fills the fields and the list. Needed once after construction,
// before the form is shown.
void TFicheAffichageInfosEleveSaisieDossierMedical::Charger() {
  FDossierMedical = 0;
  if (Eleve != 0)
    TableEleve().SurReference(Eleve, [&] {
      // The student's number is kept only if the record exists. A reference to a missing record is
      // treated like no record, and the next change creates a new one.
      if (ExisteDossierMedical(EleveCourant().DossierMedical)) FDossierMedical = EleveCourant().DossierMedical;
      return true;
    });
  // Filling the controls can raise their own events. The flag makes the click and exit handlers
  // return at once, otherwise showing a value could write it back, and even create a record for a
  // student who has none.
  FRemplissage = true;
  AfficherChampsLies(*this, kTableDossierMedical);
  FRemplissage = false;
  ActualiserListe();
}

void TFicheAffichageInfosEleveSaisieDossierMedical::PanelMedecinMouseUp(TComponent*, TMouseButton, TShiftState,
                                                                        int32_t, int32_t) {
  // If an entry was open, this click serves to end it and opens nothing new. The call comes before
  // the test of the right so that it is made in either case.
  if (TerminerSaisieEnCours(false) || !Droit) return;
  std::string texte;
  if (!LireChampLie(*this, *PanelMedecin, texte)) texte.clear();
  TypeToucheDeValidation touche = tvAucune;
  // The entry opens exactly over the panel, limited to 50 characters. Both the result and the
  // cancel flag are checked, so an abandoned entry leaves the stored name untouched.
  if (!SaisirTexteDansRect(PanelMedecin->Parent(), TypeDonneeTexte, PanelMedecin->BoundsRect(), 50, true, false, false,
                           nullptr, touche, texte) ||
      (EtatSaisie & esAnnule) != 0)
    return;
  EcrireChampLie(*this, *PanelMedecin, TMethodesChaine::Rogner(texte));
}

void TFicheAffichageInfosEleveSaisieDossierMedical::PanelTelephoneExit(TComponent*) {
  if (FRemplissage || !Droit) return;
  // The number cleaned of its blanks and separators; shown again as stored, in pairs.
  std::string numero = TexteBaseVersEcran(TUtilitaireTelephone::EpurerNumero(TexteEcranVersBase(PanelTelephone->Text())));
  // Both sides are compared cleaned, so a mere difference of layout is not a change: with
  // 0102030405 stored, leaving the field on 01 02 03 04 05 only redraws it. Without this test,
  // passing through an empty field would create a record for a student who has none.
  std::string stocke;
  if (LireChampLie(*this, *PanelTelephone, stocke) &&
      TUtilitaireTelephone::EpurerNumero(TexteEcranVersBase(stocke)) == TexteEcranVersBase(numero)) {
    AfficherChampsLies(*this, kTableDossierMedical);
    return;
  }
  EcrireChampLie(*this, *PanelTelephone, numero);
}

// Moving the focus to the check box makes the field lose it, and PanelTelephoneExit then does the
// storing. Nothing is written here, which avoids sending the number twice.
void TFicheAffichageInfosEleveSaisieDossierMedical::PanelTelephoneKeyUp(TComponent*, uint16_t& Key, TShiftState) {
  if (Key == VK_RETURN || Key == VK_CONTROL || Key == VK_ESCAPE) CBHospitalisation->SetFocus();
}

void TFicheAffichageInfosEleveSaisieDossierMedical::CBHospitalisationClick(TComponent*) {
  // Ignores the changes made by Charger, and clicks arriving while another entry is open. The
  // right is left to Ecrire.
  if (FRemplissage || SaisieEnCoursSelonTest()) return;
  EcrireControleLie(*this, *CBHospitalisation);
}

void TFicheAffichageInfosEleveSaisieDossierMedical::EditCommentaireMouseUp(TComponent*, TMouseButton, TShiftState,
                                                                           int32_t, int32_t) {
  // As for the doctor's name, a click during an open entry only ends that entry.
  if (TerminerSaisieEnCours(false) || !Droit) return;
  std::string texte;
  if (!LireChampLie(*this, *EditCommentaire, texte)) texte.clear();
  TypeToucheDeValidation touche = tvAucune;
  // The memo is read-only, so this entry laid over it is the way to change the text. It takes up
  // to 1000 characters and is given the form's spelling corrector.
  if (!SaisirTexteRicheDansRect(EditCommentaire->Parent(), EditCommentaire->BoundsRect(), 1000, false, true, nullptr,
                                touche, texte, Correcteur, false))
    return;
  EcrireChampLie(*this, *EditCommentaire, TMethodesChaine::Rogner(texte));
}

// ---------------------------------------------------------------- the tabs and the list

void TFicheAffichageInfosEleveSaisieDossierMedical::PCInfoMedicaleChanging(TComponent*, bool& AllowChange) {
  // An entry in progress is validated and the tab stays.
  AllowChange = !TerminerSaisieEnCours(false);
}

// Brings the shared list to the tab now active. SaisirDossierMedical also calls it directly to
// open on the allergies. The columns are declared before the list is filled, since ActualiserListe
// ends by sizing them.
void TFicheAffichageInfosEleveSaisieDossierMedical::PCInfoMedicaleChange(TComponent*) {
  TTabSheet* onglet = PCInfoMedicale->ActivePage();
  if (onglet == nullptr) return;
  DockerEmpile(*this, *PanelListeInfoMedicale, *onglet, Empiler(4, 4).Taille(TPlacement::Reste, TPlacement::Reste));
  ListeInfoMedicale->DefinirColonneVisibleParNom("ColDateRappel", onglet == TabVaccinations);
  DeclarerColonnes();
  ActualiserListe();
}

// Declares the columns again from scratch for the active tab, so it can be called at each change
// of tab. Painting and editing are functions kept by the list, which run long after this method
// has returned.
void TFicheAffichageInfosEleveSaisieDossierMedical::DeclarerColonnes() {
  TLumStringList& l = *ListeInfoMedicale;
  l.SupprimerColonnes();
  l.SetFixedCols(0);
  l.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine);
  const bool vaccins = GenreOnglet() == INFO_MEDICALE_VACCINATION;
  // The title is captured by copy: the painting happens later, when the local text no longer
  // exists.
  const auto titre = [](std::string texte) {
    return [texte](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
      PeindreTitreListe(liste, r, texte);
    };
  };
  const auto creation = [](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
    PeindreLigneCreation(liste, col, row, r, TexteCleVersEcran("KorConstAjouter", "Ajouter"));
  };
  // One painter for both columns, the flag choosing label or reminder date. It reads the tables at
  // each painting, so a changed date shows after a simple invalidation.
  const auto cellule = [this](bool rappel) {
    return [this, rappel](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState etat) {
      TCanvas& c = liste->Canvas();
      const int32_t ligne = row - liste->FixedRows() + 1;
      if (!(etat & gdSelected)) c.Brush.Color = ligne % 2 == 1 ? clWhite : TColor(0xF4F4F4);
      c.FillRect(r);
      c.Font.Style = 0;
      const uint32_t info = InfoDeLigne(ligne);
      // The background is already painted, so a row without information comes out blank instead of
      // keeping old pixels.
      if (info == 0) return;
      const std::string texte = rappel ? TexteDateRappel(DonnerDateRappelInfo(FDossierMedical, info))
                                       : DonnerLibelleInfoMedicaleDeReference(info);
      DessinerTexteCellule(c, r, 3, 2, TexteBaseVersEcran(texte), (rappel ? DT_CENTER : DT_LEFT) | DT_SINGLELINE);
    };
  };
  const TEditeurColonne editeur = [this](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation&,
                                         bool& continuer) { EditerCellule(liste, col, row, continuer); };
  l.AjouterColonne("ColLibelle", 200,
                   titre(vaccins ? TexteCleVersEcran("EcnAffInfosEleveInfirmerieVaccins", "Vaccins")
                                 : TexteCleVersEcran("EcnAffInfosEleveInfirmerieAllergenes", "Allerg\xE8nes")),
                   creation, cellule(false), editeur, "");
  l.AjouterColonne("ColDateRappel", kLargeurRappel, titre(TexteCleVersEcran("EcnAffInfosEleveInfirmerieRappel", "Rappel")),
                   creation, cellule(true), editeur, "");
  l.DefinirColonneVisibleParNom("ColDateRappel", vaccins);
  // Without the right the list gets none of the three options and is not editable; it only shows.
  l.SetLumOptions(Droit ? (AvecCreation | AvecSuppression | AvecModification) : 0);
  l.Editable = Droit;
  PanelListeInfoMedicaleResize();
}

// Reloads the list for the active tab and keeps the selection by information, not by position,
// since sorting by label can shift the lines after an addition.
void TFicheAffichageInfosEleveSaisieDossierMedical::ActualiserListe() {
  TLumStringList& l = *ListeInfoMedicale;
  // Must be read before Infos is replaced, as the line number refers to the old content. Kept only
  // when exactly one line is selected.
  const uint32_t garde = l.DonnerNombreLignesSelectionnees() == 1 ? InfoDeLigne(l.DonnerLigneSelectionnee(1)) : 0;
  l.ViderSelection();
  Infos = FDossierMedical != 0 ? DonnerInfosMedicalesParLibelle(GenreOnglet(), FDossierMedical) : std::vector<uint32_t>();
  // The title row, plus the creation row for a user with the right.
  const int32_t fixes = Droit ? 2 : 1;
  // A grid needs at least one row beyond its fixed ones, so the row count is raised first: to 3 at
  // least with two fixed rows, even for an empty list.
  l.SetRowCount(std::max(l.RowCount(), fixes + 1));
  l.SetFixedRows(fixes);
  l.DefinirNombreLignes(int32_t(Infos.size()), 0, 0);
  // Lines count from 1, hence i + 1. If the information kept is no longer in the list, nothing is
  // selected.
  for (size_t i = 0; i < Infos.size(); ++i)
    if (Infos[i] == garde) l.AjouterLigneSelectionnee(int32_t(i + 1));
  PanelListeInfoMedicaleResize();
  l.InvaliderListe();
}

// The label column takes what the reminder column, the lines and the scroll bar leave.
void TFicheAffichageInfosEleveSaisieDossierMedical::PanelListeInfoMedicaleResize() {
  TLumStringList& l = *ListeInfoMedicale;
  const bool rappel = l.EstColonneVisibleParNom("ColDateRappel");
  // Each row counts one more pixel for its line: 10 rows of 18 take 190. Beyond the client height,
  // the width of the vertical scroll bar is set aside.
  const int32_t lignes = l.RowCount() * (l.DefaultRowHeight() + 1);
  const int32_t barre = lignes > l.ClientHeight() ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  // With a client width of 400, the reminder shown, lines of 1 and no scroll bar, the label gets
  // 400 - 100 - 3 = 297. It does not go below 50.
  l.DefinirLargeurColonneParNom("ColLibelle", std::max(50, l.ClientWidth() - (rappel ? kLargeurRappel : 0) -
                                                               3 * l.ListLineWidth() - barre));
}

// Routes an edit: the creation row, whichever column is used, and the label column open the
// chooser; the reminder of an existing line opens the calendar.
void TFicheAffichageInfosEleveSaisieDossierMedical::EditerCellule(TLumStringList* liste, int32_t col, int32_t row,
                                                                  bool& continuer) {
  // Set first so that each way out leaves it false: the choosers do the whole edit themselves.
  continuer = false;
  if (!Droit) return;
  // The grid counts columns from 0 and this call from 1. The name is then compared instead of the
  // position, so the test does not depend on where the column is displayed.
  const int32_t colonne = liste->DonnerColonneAPosition(col + 1);
  std::string nom;
  liste->DonnerNomColonne(colonne, nom);
  if (liste->ModeAction() == ModeCreation || nom == "ColLibelle") {
    ChoisirInfos();
    return;
  }
  ChoisirRappel(liste, col, row);
}

// The chooser of the tab's kind below the tabs: the ticked informations linked in one order, the
// unticked ones unlinked in one order, the record made first when the student has none.
void TFicheAffichageInfosEleveSaisieDossierMedical::ChoisirInfos() {
  // Bottom left corner of the tabs in screen coordinates, where the chooser opens.
  const TPoint point = PCInfoMedicale->ClientToScreen({0, PCInfoMedicale->Height()});
  std::vector<uint32_t> aCreer, aSupprimer;
  const bool valide = GenreOnglet() == INFO_MEDICALE_ALLERGIE
                          ? ChoisirAllergenes(point, FDossierMedical, aCreer, aSupprimer)
                          : ChoisirVaccins(point, FDossierMedical, aCreer, aSupprimer);
  // The record is ensured last, so cancelling, or validating without a change, does not create an
  // empty record for a student who has none.
  if (valide && (!aCreer.empty() || !aSupprimer.empty()) && AssurerDossierMedical()) {
    if (!aCreer.empty()) CreerRelationsDossierInfoMedical(FDossierMedical, aCreer, 0);
    if (!aSupprimer.empty()) SupprimerRelationsDossierInfoMedical(aSupprimer, 0);
  }
  ActualiserListe();
}

// Changes the reminder date held by the link between the record and the information of this row.
// Without a record or an information there is no link to date, and nothing opens.
void TFicheAffichageInfosEleveSaisieDossierMedical::ChoisirRappel(TLumStringList* liste, int32_t col, int32_t row) {
  const uint32_t info = InfoDeLigne(row - liste->FixedRows() + 1);
  if (FDossierMedical == 0 || info == 0) return;
  TDateTime date = DonnerDateRappelInfo(FDossierMedical, info);
  // Without a stored reminder the calendar starts from today. The whole part of a date is its day,
  // so 45000.75 becomes 45000 and the time of day is dropped.
  if (date <= 0) date = std::floor(MaintenantCalendrier());
  const TRect r = liste->DonnerRectCellule(col, row);
  const TPoint point = liste->ClientToScreen({r.Right - 110, r.Bottom});
  TTableDomaine::TPosition position(TableRelationDossierInfoMedical());
  if (!ChoisirDate(TraduireCleOuDefaut("EcnSaisiePunitionDate", "Date"), point, date, 0, 0, 0)) return;
  // The link is looked up once the calendar has closed, because the change applies to the
  // relation's current record; if it is not found, nothing is written.
  if (RechercherRelationDossierInfoMedicalParCouple(FDossierMedical, info))
    ModifierDateRappelRelationDossierInfoMedical(date, 0);
  liste->InvaliderListe();
}

// Removes the link of the first selected line after confirmation. What goes is the relation to
// this student's record; the vaccine or allergen itself is not deleted here.
void TFicheAffichageInfosEleveSaisieDossierMedical::ListeInfoMedicaleSurSuppression(TLumCustomAbstractList*) {
  TLumStringList& l = *ListeInfoMedicale;
  if (!Droit || l.DonnerNombreLignesSelectionnees() == 0) return;
  const uint32_t info = InfoDeLigne(l.DonnerLigneSelectionnee(1));
  // Any answer other than yes leaves the link and the selection as they are.
  if (info == 0 || AfficherMessage(true, TraduireCleOuDefaut("KorConstSupprimerSelection",
                                                             "Voulez-vous supprimer la s\xE9lection ?"),
                                   "", kmConfirmation, 3) != reponseOui)
    return;
  {
    TTableDomaine::TPosition position(TableRelationDossierInfoMedical());
    if (RechercherRelationDossierInfoMedicalParCouple(FDossierMedical, info))
      SupprimerRelationDossierInfoMedical(false, 0);
  }
  // Emptied before the reload, so ActualiserListe does not try to find the removed information
  // again.
  l.ViderSelection();
  ActualiserListe();
}

std::string TFicheAffichageInfosEleveSaisieDossierMedical::ListeInfoMedicaleSurAccederInfoFantome(
    TLumCustomAbstractList*, int32_t, int32_t ARow) {
  // The hint gives the label for the whole row, whichever column the mouse is over.
  return TexteBaseVersEcran(DonnerLibelleInfoMedicaleDeReference(InfoDeLigne(ARow - ListeInfoMedicale->FixedRows() + 1)));
}

void TFicheAffichageInfosEleveSaisieDossierMedical::BtnFermerClick(TComponent*) {
  // The entry still open is validated before the form closes.
  TerminerSaisieEnCours(false);
}

// ---------------------------------------------------------------- entry points

bool SaisirDossierMedical(bool OngletVaccins) {
  // One form at a time: a second call returns false without touching the one already open.
  if (FicheDossierMedicalOuverte != nullptr) return false;
  // The constructor takes the student from TableEleve's current position, so the caller must have
  // set it.
  auto* fiche = new TFicheAffichageInfosEleveSaisieDossierMedical(&Application());
  FicheDossierMedicalOuverte = fiche;
  fiche->Charger();
  fiche->Position = poMainFormCenter;
  // The constructor leaves the vaccinations tab active. For the allergies the change handler is
  // called directly, as it is what moves the list panel, declares the columns and loads the right
  // kind.
  if (!OngletVaccins) {
    fiche->PCInfoMedicale->SetActivePage(fiche->TabAllergies);
    fiche->PCInfoMedicaleChange(fiche->PCInfoMedicale);
  }
  // True when the form is closed by its button, whose modal result is mrOk. It does not tell
  // whether something changed: edits are already stored by then, even when the form is closed
  // another way.
  const bool ok = fiche->ShowModal() == mrOk;
  // Cleared before the deletion, so FicheSaisieDossierMedicalOuverte does not hand out a form
  // being destroyed.
  FicheDossierMedicalOuverte = nullptr;
  delete fiche;
  return ok;
}

// Null when no record form is open; the caller must not delete the form, which
// SaisirDossierMedical frees.
TFicheAffichageInfosEleveSaisieDossierMedical* FicheSaisieDossierMedicalOuverte() { return FicheDossierMedicalOuverte; }

// Registers the same description and handlers as the constructor uses, under the name of the
// form's first entry.
void EnregistrerFicheSaisieDossierMedical() {
  EnregistrerDescriptionFiche("FicheAffichageInfosEleveSaisieDossierMedical", DescriptionDossierMedical(), GestionnairesDossierMedical());
}

}  // namespace korvale
