/*
 * Runs the modal dialog that creates a school-life dossier for each listed student or modifies an
 * existing one. `OuvrirFicheCreationDossier` builds the form, narrows its date bounds, calls
 * `Preparer`, shows it, then turns `Saisie` into a record model that is saved by one order per
 * student. The category drives the form: it decides the context rows, the subject list and whether
 * validation is possible. `Categorie` and `ObjetDossier` hold the current choice between events,
 * so handlers update them before refreshing controls. `NewFicheCreationDossier` also serves as the
 * flag that blocks a second opening and the page changes of the general parameters.
 */
#include "screens/discipline/NewEcnCreationDossier.h"

#include <cmath>

#include "domain/orders/OrdresKor_Dossier.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "screens/discipline/EcnAffInfosEleveDossier.h"
#include "screens/discipline/EcnMotifDossier.h"
#include "screens/discipline/KorAffLieuDossier.h"
#include "screens/discipline/KorAffObjetDossier.h"
#include "screens/discipline/KorLignesDossierEleve.h"
#include "screens/general/EcnListesPretes.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

// Not null from the form's construction until its entries are saved; the destructor clears it as
// well if it still designates that form.
TNewFicheCreationDossier* NewFicheCreationDossier = nullptr;
KORVALE_VARIABLE_SUIVIE(NewFicheCreationDossier);

namespace {
// The closed dialog waiting for its release (the open one is `NewFicheCreationDossier`).
TNewFicheCreationDossier* FicheCreationDossierALiberer = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheCreationDossierALiberer);
}  // namespace

void TUtilitaireAffichageActeurDossier::Remplir(TComboBox& ComboBox) {
  TItemsCombo& items = ComboBox.Items();
  items.Clear();
  items.Add("", 0);
  if (!TableActeurDossier().Xi()) return;
  ParcourirActeursDossier([&] {
    // An actor whose name comes back empty is left out, so it cannot be chosen.
    const std::string nom = DonnerNomActeurDossierCourant();
    if (!nom.empty()) items.Add(TexteBaseVersEcran(nom), static_cast<intptr_t>(TableActeurDossier().NumeroCourant()));
    return false;
  });
}

// Health differs from behaviour and miscellaneous by one context field; the other categories, and
// no category, take the default value. The form's visible rows and the saved record both follow
// this answer, so they agree.
TContexteDossier DonnerContexteCategorieDossier(uint8_t categorie) {
  switch (categorie) {
    case GOD_Comportement:
    case GOD_Divers:
      return {true, true, true};
    case GOD_Sante:
      return {true, false, true};
    default:
      return {};
  }
}

// The student number is not set here: one model serves the whole list, and
// `EnregistrerDossiersSurModele` writes the number into each copy.
TArticleDossier ConstruireModeleDossier(const TSaisieDossier& s) {
  TArticleDossier a;
  InitialiserArticleDossier(a);
  a.PublicationWeb = s.PublicationWeb;
  a.GenreCategorieDossier = s.Categorie;
  a.NumeroObjetDossier = s.Objet;
  a.NumeroAgent = s.Agent;
  a.DateDossier = s.Date;
  // Cut to the 255 characters that the form's memo also accepts.
  a.Commentaire.Ecrire(s.Commentaire.substr(0, 255));
  const TContexteDossier c = DonnerContexteCategorieDossier(s.Categorie);
  // A context combo keeps its selection when a change of category hides its row, so the value is
  // dropped here. A victim chosen under behaviour is saved as 0 once the category is health.
  a.NumeroLieuDossier = c.Lieu ? s.Lieu : 0;
  a.NumeroVictime = c.Victime ? s.Victime : 0;
  a.NumeroTemoin = c.Temoin ? s.Temoin : 0;
  return a;
}

// A failure does not stop the loop: the remaining students are still handled. An empty answer
// means that every order succeeded.
std::string EnregistrerDossiersSurModele(const std::vector<uint32_t>& eleves, uint32_t dossier,
                                         const TArticleDossier& modele) {
  std::string echecs;
  for (uint32_t eleve : eleves) {
    TArticleDossier m = modele;
    m.NumeroEleve = eleve;
    // Declared inside the loop, so a message from one student's order cannot be reported against
    // the next.
    IPtr<IResultatParCode> resultat;
    // A non-zero `dossier` is modified through the order run on that record; zero creates a new
    // dossier for the student.
    const bool fait =
        dossier != 0
            ? SurArticleEntite<TEntiteDossier>(dossier, &resultat,
                                               [&] {
                                                 return ExecuterOrdreEntite(
                                                     Creer<TOrdreModifierDossierSurModele>(OctetsArticle(m), uint8_t{0}),
                                                     &resultat);
                                               })
            : ExecuterCreationEntite(Creer<TOrdreCreerDossierSurModele>(OctetsArticle(m), uint8_t{0}), &resultat);
    if (fait) continue;
    // Gathered, shown once by the caller: the student's name and what the order answered.
    std::string ligne = DonnerNomPrenomEleveDeReference(eleve);
    // An order can fail without giving a result object, in which case the line holds the name
    // alone.
    if (resultat) ligne += " : " + resultat->DonnerMessage();
    echecs += ligne + "\n";
  }
  return echecs;
}

// The selection window counts only while visible, whereas this dialog counts as soon as it exists,
// including while its entries are being saved after it closes.
bool ChangementPageParamGenerauxInterdit() {
  return (FicheSelection != nullptr && FicheSelection->Visible()) || NewFicheCreationDossier != nullptr;
}

// ---------------------------------------------------------------- the form

namespace {

// Shared by all the rows, so that their controls start at the same abscissa.
constexpr int32_t kLargeurEtiquetteDossier = 110;

// A row of the form: its label, then its control (what is left), then its button when it has one.
void AjouterLigneDossier(TDescriptionFiche& d, const std::string& ligne, const std::string& parent, TPlacement place,
                  const std::string& etiquette, TLibelleFiche texte, TLigneFiche controle, const std::string& bouton = {},
                  const std::string& clicBouton = {}, intptr_t tagBouton = 0) {
  d.push_back({ligne, "TPanel", parent, place, {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}});
  d.push_back({etiquette, "TLabel", ligne, EmpilerLigne(0, 4).Taille(kLargeurEtiquetteDossier, 16), std::move(texte)});
  // Parent and placement are overwritten here, which is why callers leave them empty in the
  // control they pass.
  controle.Parent = ligne;
  // The row ends with a gap of 8: it follows the control when there is no button, otherwise the
  // control keeps 2 and the button carries the 8.
  controle.Placement = EmpilerLigne(0, 0).Taille(TPlacement::Reste, 24).EcartApres(bouton.empty() ? 8 : 2);
  d.push_back(std::move(controle));
  if (!bouton.empty())
    d.push_back({bouton, "TButton", ligne, EmpilerLigne(0, 0).Taille(24, 24).EcartApres(8), {"", "..."}, {}, clNone, tagBouton,
                 {}, {{"OnClick", clicBouton}}});
}

TLigneFiche ComboDossier(const std::string& nom, TLigneFiche::TPaires evenements = {}) {
  return {nom, "TComboBox", "", {}, {}, {}, clNone, 0, {{"Style", "csOwnerDrawFixed"}}, std::move(evenements)};
}

const TDescriptionFiche& DescriptionCreationDossier() {
  // Built once, at the first call, and then shared by the form's constructor and the registration,
  // so both use the same description.
  static const TDescriptionFiche description = [] {
    // Accented letters are written in UTF-8 here (C3 A9), while the fallback texts given to
    // `TexteCleVersEcran` use the single byte E9. The literal is split before "ation" because a
    // hexadecimal escape swallows every hexadecimal digit that follows it, and "a" is one.
    TDescriptionFiche d = {
        {"NewFicheCreationDossier", "TForm", "", Bornes(0, 0, 380, 450).ReduireAuContenu(),
         {"EcncreationDossierTitreCreation", "Cr\xC3\xA9" "ation d'un dossier de suivi de la vie scolaire"},
         TPoliceFiche(8, 0, "Arial"), clNone, 0,
         {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", "374"}, {"ClientHeight", "423"}}},
        {"PanelBase", "TPanel", "", Empiler().Taille(TPlacement::Reste, 73), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
        {"PanelMotif", "TPanel", "", Empiler().Taille(TPlacement::Reste, 72), {}, TPoliceFiche(8, fsBold, "Arial"), clNone,
         0, {{"BevelOuter", "bvNone"}}},
        {"GBContexte", "TGroupBox", "", Empiler(0, 4).Taille(TPlacement::Reste, 0), {"EcnCreationDossierContexte", "Contexte : "}},
    };
    AjouterLigneDossier(d, "LigneDate", "PanelBase", Empiler(8, 0).Taille(TPlacement::Reste, 24), "LabelDate", {"EcnCreationDossierDate", "Date :"},
                 {"ChoixDate", "TDateTimePicker", "", {}, {}, TPoliceFiche(8, fsBold, "Arial")});
    // Despite its name, `ComboObjetSelect` is the handler for a change of category, so it is bound
    // to this combo.
    AjouterLigneDossier(d, "LigneCategorie", "PanelBase", Empiler(8, 0).Taille(TPlacement::Reste, 24), "Label1",
                 {"EcnCreationDossierCategorie", "Cat\xC3\xA9gorie :"},
                 ComboDossier("ComboCategorie", {{"OnDrawItem", "ComboCategorieDrawItem"}, {"OnSelect", "ComboObjetSelect"}}));
    AjouterLigneDossier(d, "LigneObjet", "PanelMotif", Empiler(8, 0).Taille(TPlacement::Reste, 24), "LabelMotif",
                 {"EcnCreationDossierMotif", "Motif :"},
                 ComboDossier("ComboObjet", {{"OnDrawItem", "ComboObjetDrawItem"},
                                             {"OnCloseUp", "ComboObjetCloseUp"},
                                             // A subject chosen with the keyboard, the list closed, counts too.
                                             {"OnSelect", "ComboObjetCloseUp"}}), "BtnMotifs",
                 "BtnMotifsClick");
    AjouterLigneDossier(d, "LigneAgent", "PanelMotif", Empiler(8, 0).Taille(TPlacement::Reste, 24), "LabelResp",
                 {"EcnCreationDossierRespAdministratif", "Resp. administratif :"}, ComboDossier("ComboAgent"));
    // The three context rows have panel names that the constructor looks up, because
    // `DisposerContexte` shows or hides them by category.
    AjouterLigneDossier(d, "PanelLieu", "GBContexte", Empiler(17, 2).Taille(TPlacement::Reste, 30), "LabelLieu",
                 {"EcnCreationDossierLieu", "Lieu :"}, ComboDossier("ComboLieu"), "BtnLieu", "BtnLieuClick", 1);
    AjouterLigneDossier(d, "PanelVictime", "GBContexte", Empiler(1, 2).Taille(TPlacement::Reste, 30), "LabelVictime",
                 {"EcnCreationDossierVictime", "Victime :"}, ComboDossier("ComboVictime"), "BtnVictime", "BtnVictimeClick", 2);
    AjouterLigneDossier(d, "PanelTemoin", "GBContexte", Empiler(1, 2).Taille(TPlacement::Reste, 30).EcartApres(6), "LabelTemoin",
                 {"EcnCreationDossierTemoin", "Temoin :"}, ComboDossier("ComboTemoin"), "BtnTemoin", "BtnTemoinClick", 3);
    d.push_back({"PanelCommentaire", "TPanel", "", Empiler(4).Taille(TPlacement::Reste, 86), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    d.push_back({"LabelCommentaire", "TLabel", "PanelCommentaire", Empiler(0, 8).Taille(TPlacement::Reste, 16),
                 {"EcnCreationDossierCommentaires", "Commentaires :"}});
    d.push_back({"EditCommentaire", "TMemo", "PanelCommentaire", Empiler(0, 8).Taille(TPlacement::Reste, TPlacement::Reste)});
    d.push_back({"PanelBoutons", "TPanel", "", Empiler(4).Taille(TPlacement::Reste, 33), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    // The button has no click handler: its modal result ends `ShowModal`, and the saving takes
    // place afterwards in `OuvrirFicheCreationDossier`.
    d.push_back({"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
                 {{"ModalResult", "mrOk"}}});
    d.push_back({"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
                 {{"ModalResult", "mrCancel"}}});
    return d;
  }();
  return description;
}

using FCD = TNewFicheCreationDossier;
// Links the handler names written as text in the description to the form's methods; an event added
// there needs its entry here.
const TGestionnairesFiche& GestionnairesCreationDossier() {
  static const TGestionnairesFiche gestionnaires = {
      {"ComboCategorieDrawItem", &FCD::ComboCategorieDrawItem},
      {"ComboObjetDrawItem", &FCD::ComboObjetDrawItem},
      {"ComboObjetSelect", &FCD::ComboObjetSelect},
      {"ComboObjetCloseUp", &FCD::ComboObjetCloseUp},
      {"BtnMotifsClick", &FCD::BtnMotifsClick},
      {"BtnLieuClick", &FCD::BtnLieuClick},
      {"BtnVictimeClick", &FCD::BtnVictimeClick},
      {"BtnTemoinClick", &FCD::BtnTemoinClick},
  };
  return gestionnaires;
}

// The empty first line of the place, actor and staff combos says "Aucun" in a modification.
void NommerLigneVide(TComboBox& combo, bool modification) {
  // Only a first line that carries 0 is renamed. The new line also carries 0, so it still means no
  // choice when the form is read.
  if (!modification || combo.Items().Count() == 0 || combo.Items().Objects(0) != 0) return;
  combo.Items().Delete(0);
  combo.Items().Insert(0, TexteCleVersEcran("EcnCreationDossierAucun", "Aucun"), 0);
}

// No selected line is answered as 0, the same value as the empty line, so callers have a single
// case to test.
uint32_t ObjetChoisi(const TComboBox& c) {
  return c.ItemIndex() < 0 ? 0 : TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(c);
}

}  // namespace

TNewFicheCreationDossier::TNewFicheCreationDossier(TComponent* AOwner) : TForm(AOwner) {
  // Creates the controls from the description; the lookups by name below depend on it and on the
  // names staying identical in both places.
  ConstruireFiche(*this, DescriptionCreationDossier(), GestionnairesCreationDossier());
  PanelBase = &ControleFiche<TPanel>(*this, "PanelBase");
  PanelMotif = &ControleFiche<TPanel>(*this, "PanelMotif");
  PanelLieu = &ControleFiche<TPanel>(*this, "PanelLieu");
  PanelVictime = &ControleFiche<TPanel>(*this, "PanelVictime");
  PanelTemoin = &ControleFiche<TPanel>(*this, "PanelTemoin");
  PanelCommentaire = &ControleFiche<TPanel>(*this, "PanelCommentaire");
  PanelBoutons = &ControleFiche<TPanel>(*this, "PanelBoutons");
  GBContexte = &ControleFiche<TGroupBox>(*this, "GBContexte");
  ChoixDate = &ControleFiche<TDateTimePicker>(*this, "ChoixDate");
  ComboCategorie = &ControleFiche<TComboBox>(*this, "ComboCategorie");
  ComboObjet = &ControleFiche<TComboBox>(*this, "ComboObjet");
  ComboAgent = &ControleFiche<TComboBox>(*this, "ComboAgent");
  ComboLieu = &ControleFiche<TComboBox>(*this, "ComboLieu");
  ComboVictime = &ControleFiche<TComboBox>(*this, "ComboVictime");
  ComboTemoin = &ControleFiche<TComboBox>(*this, "ComboTemoin");
  BtnMotifs = &ControleFiche<TButton>(*this, "BtnMotifs");
  BtnLieu = &ControleFiche<TButton>(*this, "BtnLieu");
  BtnVictime = &ControleFiche<TButton>(*this, "BtnVictime");
  BtnTemoin = &ControleFiche<TButton>(*this, "BtnTemoin");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  LabelMotif = &ControleFiche<TLabel>(*this, "LabelMotif");
  EditCommentaire = &ControleFiche<TMemo>(*this, "EditCommentaire");

  // Read once for the current tab; `Preparer` and `ActualiserValidation` rely on this value for
  // the whole life of the form.
  DroitModification = DonnerDroitModificationDossiers(OngletCourant);
  const TParametresBase& p = ParametresBase();
  // The school year is the default range; the opener may replace either bound before `Preparer`
  // applies them to the date picker.
  DateMin = p.DebutAnneeScolaire;
  DateMax = p.FinAnneeScolaire;
  EditCommentaire->MaxLength = 255;
  if (!DroitModification) {
    // Detail mode: everything shown, nothing changed.
    for (TWinControl* c : std::initializer_list<TWinControl*>{ChoixDate, ComboCategorie, ComboObjet, ComboAgent, ComboLieu,
                                                             ComboVictime, ComboTemoin, EditCommentaire})
      c->SetEnabled(false);
    // `BtnValider` is the button that gives `mrOk`, so with it hidden the remaining button closes
    // the dialog without saving.
    for (TButton* b : {BtnMotifs, BtnLieu, BtnVictime, BtnTemoin, BtnValider}) b->SetVisible(false);
    BtnAnnuler->SetCaption(TexteCleVersEcran("KorConstFermer", "Fermer"));
  }
  BtnMotifs->Hint = TexteCleVersEcran("EcnCreationDossierEdMotifs", "Editer les motifs");
  BtnMotifs->ShowHint = true;
}

TNewFicheCreationDossier::~TNewFicheCreationDossier() {
  // A closed form is deleted later, when another one may already be open; the test prevents it
  // from clearing the pointer of that newer form.
  if (NewFicheCreationDossier == this) NewFicheCreationDossier = nullptr;
}

// The order matters: the category and subject are established first, the combos are filled next,
// and the context rows and subject list, which depend on the category, come last. The date bounds
// must be final before this call.
void TNewFicheCreationDossier::Preparer(uint32_t dossier) {
  EnModification = dossier != 0;
  // Zeroed, so in a creation the selections made from it below ask for number 0, the empty line.
  TArticleDossier d{};
  if (EnModification && LireArticleXi(TableDossier().Xi(), dossier)) d = DossierCourant();
  // No control of the form changes this mark; it is kept so that a modification writes back the
  // value it read.
  PublicationWeb = EnModification && d.PublicationWeb != 0;
  ChoixDate->SetMinDate(DateMin);
  ChoixDate->SetMaxDate(DateMax);
  // The whole part of a date is its day and the fraction its time, so truncating keeps today at
  // midnight: 45000.75 becomes 45000.
  ChoixDate->SetDate(EnModification ? d.DateDossier : std::trunc(MaintenantCalendrier()));
  SetCaption(EnModification ? (DroitModification ? TexteCleVersEcran("EcncreationDossierTitreModif", "Modification d'un dossier")
                                                 : TexteCleVersEcran("EcncreationDossierTitreDetailDossier", "D\xE9tail du dossier"))
                            : TexteCleVersEcran("EcncreationDossierTitreCreation",
                                                "Cr\xE9" "ation d'un dossier de suivi de la vie scolaire"));
  ObjetDossier = EnModification ? d.NumeroObjetDossier : 0;
  // The category comes from the subject's own kind rather than from the dossier's stored category.
  // A subject that no longer exists gives no category, and the next line then clears the subject
  // too.
  Categorie = EnModification && EstObjetDossier(ObjetDossier) ? DonnerGenreObjetDossier(ObjetDossier) : CategorieDossierAucune;
  if (Categorie == CategorieDossierAucune) ObjetDossier = 0;
  RemplirComboCategoriesDossier(*ComboCategorie, true);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(Categorie, *ComboCategorie);
  TUtilitaireAffichageLieuDossierVieScolaire::Remplir(*ComboLieu);
  TUtilitaireAffichageActeurDossier::Remplir(*ComboVictime);
  TUtilitaireAffichageActeurDossier::Remplir(*ComboTemoin);
  for (TComboBox* c : {ComboLieu, ComboVictime, ComboTemoin}) NommerLigneVide(*c, EnModification);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(d.NumeroLieuDossier, *ComboLieu);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(d.NumeroVictime, *ComboVictime);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(d.NumeroTemoin, *ComboTemoin);
  RemplirAgents(d.NumeroAgent);
  if (EnModification) EditCommentaire->SetText(TexteBaseVersEcran(d.Commentaire.Lire()));
  DisposerContexte();
  RemplirObjets();
}

void TNewFicheCreationDossier::RemplirAgents(uint32_t agent) {
  TItemsCombo& items = ComboAgent->Items();
  items.Clear();
  // In a creation the first line is a single space; in a modification it names the absence of an
  // agent.
  items.Add(EnModification ? TexteCleVersEcran("EcnCreationDossierAucun", "Aucun") : std::string(" "), 0);
  if (TableAgent().Xi()) {
    // The walk moves the agent table, so its position is held for the length of this block.
    TTableDomaine::TPosition position(TableAgent());
    ParcourirAgentsNonInspecteurs([&] {
      items.Add(TexteBaseVersEcran(DonnerNomAgentFormate(2, false, false)), static_cast<intptr_t>(TableAgent().NumeroCourant()));
      return false;
    });
  }
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(agent, *ComboAgent);
  if (ComboAgent->ItemIndex() < 0) ComboAgent->SetItemIndex(0);
}

// Refills the subjects of the current category and tries to keep `ObjetDossier` selected. It
// serves the opening, a change of category and the return from the subject editor.
void TNewFicheCreationDossier::RemplirObjets() {
  RemplirComboObjetsDossier<TUtilitaireAffichageObjetDossierVieScolaire>(Categorie, false, *ComboObjet);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(ObjetDossier, *ComboObjet);
  // The subject may be missing from the new list, for instance after its deletion in the editor;
  // clearing it makes the call below disable validation.
  if (ComboObjet->ItemIndex() < 0) ObjetDossier = 0;
  ActualiserValidation();
  TFont police = LabelMotif->Font();
  // Red points at the missing choice: a category is set but no subject is. Without a category the
  // label stays black, since the subject cannot be chosen yet.
  police.Color = ObjetDossier == 0 && Categorie != CategorieDossierAucune ? clRed : clBlack;
  LabelMotif->SetFont(police);
}

void TNewFicheCreationDossier::ActualiserValidation() {
  BtnValider->SetEnabled(Categorie != CategorieDossierAucune && ObjetDossier != 0);
  // In detail mode the constructor disabled the controls; stopping here keeps the lines below from
  // enabling the comment again.
  if (!DroitModification) return;
  // This panel holds both the subject and the agent rows, so neither can be used until a category
  // is chosen.
  PanelMotif->SetEnabled(Categorie != CategorieDossierAucune);
  EditCommentaire->SetEnabled(BtnValider->Enabled());
}

// Only the category's context panels show; the group and the dialog are as high as they need.
void TNewFicheCreationDossier::DisposerContexte() {
  const TContexteDossier c = DonnerContexteCategorieDossier(Categorie);
  PanelLieu->SetVisible(c.Lieu);
  PanelVictime->SetVisible(c.Victime);
  PanelTemoin->SetVisible(c.Temoin);
  GBContexte->SetVisible(c.Groupe());
  // Comes after the visibility changes, because the new layout depends on which rows are shown.
  ReplacerControles(*this);
}

// Category and subject come from the members, the rest from the controls. The hidden context
// combos are read as well; `ConstruireModeleDossier` discards the values that the category does
// not use.
TSaisieDossier TNewFicheCreationDossier::Saisie() const {
  TSaisieDossier s;
  s.Categorie = Categorie;
  s.Objet = ObjetDossier;
  s.Agent = ObjetChoisi(*ComboAgent);
  s.Lieu = ObjetChoisi(*ComboLieu);
  s.Victime = ObjetChoisi(*ComboVictime);
  s.Temoin = ObjetChoisi(*ComboTemoin);
  s.Date = ChoixDate->Date();
  s.Commentaire = TexteEcranVersBase(EditCommentaire->Text());
  s.PublicationWeb = PublicationWeb;
  return s;
}

void TNewFicheCreationDossier::ComboCategorieDrawItem(TComponent*, int Index, TRect Rect, TOwnerDrawState) {
  if (Index < 0 || Index >= ComboCategorie->Items().Count()) return;
  // Each line's attached value is its category number, so the colour does not depend on the order
  // of the lines.
  const uint8_t categorie = uint8_t(ComboCategorie->Items().Objects(Index));
  // The line without a category is the invitation to choose: red text on white instead of a
  // category colour.
  const bool choix = categorie == CategorieDossierAucune;
  DessinerLigneCategorie(*ComboCategorie, Rect, choix ? clWhite : DonnerCouleurCategorieDossier(categorie),
                         choix ? clRed : clBlack, ComboCategorie->Items()[Index]);
}

void TNewFicheCreationDossier::ComboObjetDrawItem(TComponent*, int Index, TRect Rect, TOwnerDrawState) {
  // Every subject listed belongs to the current category, so one colour serves all lines, and
  // without a category there is none to draw with.
  if (Categorie == CategorieDossierAucune || Index < 0 || Index >= ComboObjet->Items().Count()) return;
  DessinerLigneCategorie(*ComboObjet, Rect, DonnerCouleurCategorieDossier(Categorie), clBlack, ComboObjet->Items()[Index]);
}

void TNewFicheCreationDossier::ComboObjetSelect(TComponent*) {
  const uint8_t avant = Categorie;
  Categorie = DonnerCategorieSelectionnee(*ComboCategorie);
  DisposerContexte();
  // Only a real change replaces the subject, by the first one of the new category; selecting the
  // same category again keeps the user's subject. Without a category or a subject table it becomes
  // 0.
  if (Categorie != avant)
    ObjetDossier = Categorie == CategorieDossierAucune || !TableObjetDossier().Xi() ? 0 : DonnerPremierObjetDossierDuGenre(Categorie);
  RemplirObjets();
  if (BtnValider->Enabled()) {
    TFont police = ComboAgent->Font();
    police.Color = clBlack;
    ComboAgent->SetFont(police);
  }
}

// Bound to both the closing of the list and the selection, so it can run twice for one choice; it
// only rereads the combo, which makes the repetition harmless.
void TNewFicheCreationDossier::ComboObjetCloseUp(TComponent*) {
  ObjetDossier = ObjetChoisi(*ComboObjet);
  ActualiserValidation();
}

void TNewFicheCreationDossier::BtnMotifsClick(TComponent*) {
  // The subject editor may move the tables' current records, so the positions are pushed before it
  // and popped after the refill. An exit added between the two calls must still pop them.
  EmpilerPositionsBase();
  OuvrirMotifsDossier();
  RemplirObjets();
  DepilerPositionsBase();
}

void TNewFicheCreationDossier::BtnLieuClick(TComponent*) {
  // Passed in as the current place and read back as the one chosen in the editor. When the editor
  // answers false, the combo is left untouched.
  uint32_t lieu = ObjetChoisi(*ComboLieu);
  if (!EditerEtSelectionnerLieuDossierVieScolaire(lieu)) return;
  TUtilitaireAffichageLieuDossierVieScolaire::Remplir(*ComboLieu);
  NommerLigneVide(*ComboLieu, EnModification);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(lieu, *ComboLieu);
}

void TNewFicheCreationDossier::BtnVictimeClick(TComponent*) {
  if (!EditerActeursDossier()) return;
  TUtilitaireAffichageActeurDossier::Remplir(*ComboVictime);
  // The refill restored a blank first line, so its modification label has to be set again before
  // the selection.
  NommerLigneVide(*ComboVictime, EnModification);
  // The editor gives its choice through the actor table's current record. It is read after the
  // refill, which therefore must leave that record where the editor put it.
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(TableActeurDossier().NumeroCourant(), *ComboVictime);
}

// Same path as for the victim, applied to the witness combo.
void TNewFicheCreationDossier::BtnTemoinClick(TComponent*) {
  if (!EditerActeursDossier()) return;
  TUtilitaireAffichageActeurDossier::Remplir(*ComboTemoin);
  NommerLigneVide(*ComboTemoin, EnModification);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(TableActeurDossier().NumeroCourant(), *ComboTemoin);
}

int32_t OuvrirFicheCreationDossier(const std::vector<uint32_t>& Eleves, uint32_t Dossier, double Debut, double Fin) {
  // A second opening while the dialog exists is answered like a cancellation.
  if (NewFicheCreationDossier != nullptr) return 2;
  // The previous dialog may still be waiting for its deferred release; it is taken off the waiting
  // list before being deleted here, so that it is not freed twice.
  if (RetirerFicheALiberer(FicheCreationDossierALiberer)) {
    delete FicheCreationDossierALiberer;
    FicheCreationDossierALiberer = nullptr;
  }
  // Preparing the form and saving move these tables, so their positions are held until the
  // function returns.
  TTableDomaine::TPosition agents(TableAgent()), dossiers(TableDossier());
  auto* fiche = new TNewFicheCreationDossier(&Application());
  NewFicheCreationDossier = fiche;
  // A bound of 0 or less keeps the school year's limit set by the constructor. Both must be set
  // before `Preparer`, which hands them to the picker.
  if (Debut > 0) fiche->DateMin = Debut;
  if (Fin > 0) fiche->DateMax = Fin;
  fiche->Preparer(Dossier);
  const TModalResult resultat = fiche->ShowModal();
  std::string echecs;
  // The form is read after it closes but while it still exists, and the orders run before the
  // pointer is cleared, so page changes stay blocked until the saving ends.
  if (resultat == mrOk)
    echecs = EnregistrerDossiersSurModele(Eleves, Dossier, ConstruireModeleDossier(fiche->Saisie()));
  // Closed: the page changes of the general parameters are free again.
  NewFicheCreationDossier = nullptr;
  FicheCreationDossierALiberer = fiche;
  // The form is queued for release rather than deleted at once; the next opening deletes it if
  // that has not happened yet.
  AjouterFicheALiberer(fiche, FicheCreationDossierALiberer);
  // One message gathers all the failures, shown once the dialog no longer blocks the page changes.
  if (!echecs.empty())
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnCreationDossierEchecs", "Ces dossiers n'ont pas pu \xEAtre enregistr\xE9s :") + "\n" +
                        echecs,
                    "", kmInformation, bmOk);
  // 1 means that the user validated, even when some dossiers were listed as failures; 2 covers any
  // other way of closing.
  return resultat == mrOk ? 1 : 2;
}

// Makes the form's description and handlers known by name, registers the subject dialog that
// `BtnMotifsClick` opens, and installs the test that holds back page changes of the general
// parameters.
void EnregistrerFicheCreationDossier() {
  EnregistrerDescriptionFiche("NewFicheCreationDossier", DescriptionCreationDossier(), GestionnairesCreationDossier());
  EnregistrerFicheMotifDossier();
  CrochetsParamGeneraux().ChangementPageInterdit.Installer("NewEcnCreationDossier", ChangementPageParamGenerauxInterdit);
}

}  // namespace korvale
