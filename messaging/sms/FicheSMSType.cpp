/*
 * Lists the SMS types of one recipient kind and lets the user create, rename, recategorise, delete
 * and edit them, alone or inside a host dialog. The selected type's number, type_, is the shared
 * state: after a change the handlers set it, rebuild the list with ConstruireListeSMSTypes, which
 * finds its row again, then refresh the editor with AfficherSMSTypeSelectionne. A creation takes
 * two steps, as the label typed in the "new" row waits in libelleNouveau_ until a category is
 * applied. The memo's text reaches the table when the host calls SauverMemoSMS.
 */
#include "messaging/sms/FicheSMSType.h"

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

namespace {

// The table's texts are Windows-1252; the screen's UTF-8.
std::string Ecran(const std::string& texte) { return PageDeCodeVersUTF8(texte, 1252); }
std::string Table(const std::string& texte) { return UTF8VersPageDeCode(texte, 1252); }

// ListeSMSType has two fixed rows, the titles and then the "new" row; EditerCellule finds the
// latter as FixedRows - 1, so the two must change together.
const TDescriptionFiche DescriptionSMSType = {
    {"FicheSMSType", "TForm", "", Bornes(0, 0, 560, 300), {"", "SMS types"}},
    {"PanelListe", "TLumPanel", "", Aligner(alLeft, 250)},
    {"LblTitreListe", "TLabel", "PanelListe", Aligner(alTop, 20), {}, {0, fsBold}},
    {"PanelBoutons", "TLumPanel", "PanelListe", Aligner(alBottom, 33)},
    {"BtnSupprimer", "TButton", "PanelBoutons", Bornes(4, 4, 100, 25), {"KorConstSupprimer", "Supprimer"}, {}, clNone, 0,
     {}, {{"OnClick", "BtnSupprimerClick"}}},
    {"ListeSMSType", "TLumStringList", "PanelListe", Aligner(alClient), {}, {}, clNone, 0,
     {{"FixedCols", "0"}, {"FixedRows", "2"}, {"DefaultRowHeight", "16"}, {"ScrollBars", "ssVertical"},
      {"LumOptions", "AvecCreation,AvecModification,AvecSuppression"}},
     {{"SurSelection", "ListeSMSTypeSurSelection"}, {"SurRequeteSuppression", "ListeSMSTypeSurRequeteSuppression"},
      {"SurSuppression", "ListeSMSTypeSurSuppression"}}},
    // The category chooser, shown while a category is chosen for a host that fixes no recipients.
    {"PanelChoixCategorie", "TLumPanel", "", Aligner(alRight, 150), {}, {}, clNone, 0, {{"Visible", "False"}}},
    {"LblChoixCategorie", "TLabel", "PanelChoixCategorie", Aligner(alTop, 20),
     {"EcnAffModeleCourrierCategorie", "Cat\xC3\xA9gorie"}, {0, fsBold}},
    {"PanelFermerChoixCategorie", "TLumPanel", "PanelChoixCategorie", Aligner(alBottom, 33)},
    {"BtnFermerChoixCategorie", "TButton", "PanelFermerChoixCategorie", Bornes(4, 4, 100, 25),
     {"EcnAffModeleCourrierFermer", "Fermer"}, {}, clNone, 0, {}, {{"OnClick", "BtnFermerChoixCategorieClick"}}},
    {"ListeChoixCategorie", "TLumStringList", "PanelChoixCategorie", Aligner(alClient), {}, {}, clNone, 0,
     {{"FixedCols", "0"}, {"FixedRows", "0"}, {"DefaultRowHeight", "16"}},
     {{"SurSelection", "ListeChoixCategorieSurSelection"}}},
    {"PanelEdition", "TLumPanel", "", Aligner(alClient)},
    {"LblTitreEdition", "TLabel", "PanelEdition", Aligner(alTop, 20), {}, {0, fsBold}},
    {"PanelInsertion", "TLumPanel", "PanelEdition", Aligner(alTop, 31)},
    {"LumSBInsererRubriqueSMS", "TButton", "PanelInsertion", Bornes(4, 3, 130, 25),
     {"EcnAffSMSTypeInsererRubrique", "Ins\xC3\xA9rer un champ"}, {}, clNone, 0, {},
     {{"OnClick", "LumSBInsererRubriqueSMSClick"}}},
    {"MemoTexte", "TMemo", "PanelEdition", Aligner(alClient), {}, {}, clNone, 0,
     {{"WordWrap", "True"}, {"MaxLength", "160"}},
     {{"OnEnter", "MemoTexteEnter"}, {"OnExit", "MemoTexteExit"}}},
    {"MenuRubriques", "TPopupMenu", ""},
};
const TGestionnairesFiche GestionnairesSMSType = {
    {"ListeSMSTypeSurSelection", &TFicheSMSType::ListeSMSTypeSurSelection},
    {"ListeSMSTypeSurRequeteSuppression", &TFicheSMSType::ListeSMSTypeSurRequeteSuppression},
    {"ListeSMSTypeSurSuppression", &TFicheSMSType::ListeSMSTypeSurSuppression},
    {"BtnSupprimerClick", &TFicheSMSType::BtnSupprimerClick},
    {"LumSBInsererRubriqueSMSClick", &TFicheSMSType::LumSBInsererRubriqueSMSClick},
    {"MemoTexteEnter", &TFicheSMSType::MemoTexteEnter},
    {"MemoTexteExit", &TFicheSMSType::MemoTexteExit},
    {"ListeChoixCategorieSurSelection", &TFicheSMSType::ListeChoixCategorieSurSelection},
    {"BtnFermerChoixCategorieClick", &TFicheSMSType::BtnFermerChoixCategorieClick},
};

// Shared by the rename and the category change, whose table functions report a refusal by
// returning false.
void SignalerLibellePris() {
  Bip();
  AfficherMessage(true, Ecran(DonnerMessageLibelleSMSTypeDejaPris()), "", kmInformation, bmOk);
}

}  // namespace

// ---------------------------------------------------------------- rows

TGestionAffichageSMSTypes::TGestionAffichageSMSTypes()
    : TGestionAffichageEnMemoire({"LibelleSMSType", "CategorieSMSType"}) {}

// The count must follow each refill, as the list sizes itself on it.
void TGestionAffichageSMSTypes::Remplir(int32_t genreListe) {
  types_ = DonnerSMSTypesAffiches(genreListe);
  CompterLignes();
}
// Rows count from 1 and 0 means no type. With types_ holding 12 and 7, row 2 gives 7 and row 3
// gives 0; LigneDeType is the inverse, 7 giving 2.
uint32_t TGestionAffichageSMSTypes::TypeDeLigne(uint32_t position) const {
  return position >= 1 && position <= types_.size() ? types_[position - 1] : 0;
}
uint32_t TGestionAffichageSMSTypes::LigneDeType(uint32_t type) const {
  for (size_t i = 0; i < types_.size(); ++i)
    if (types_[i] == type) return uint32_t(i + 1);
  return 0;
}
void TGestionAffichageSMSTypes::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) {
  texte.clear();
  const uint32_t type = TypeDeLigne(position);
  // types_ is a snapshot taken by Remplir, so a type may have left the table since; its cells are
  // then blank instead of reading a missing record.
  if (type == 0 || !TableSMSType().Existe(type)) return;
  const TArticleSMSType s = CopieArticle<TArticleSMSType>(TableSMSType(), type);
  // Windows-1252, as the text columns paint them.
  texte = nom == "LibelleSMSType" ? s.Libelle.Lire() : DonnerLibelleCategorieSMSType(s.Categorie, s.GenreResponsables);
}

TGestionAffichageChoixCategorie::TGestionAffichageChoixCategorie()
    : TGestionAffichageEnMemoire({"CategorieChoix", "CategorieChoix"}), lignes_(DonnerLignesChoixCategorieSMSType()) {
  // The choices are loaded once in the initialiser and do not change afterwards, so this single
  // count is enough.
  CompterLignes();
}
void TGestionAffichageChoixCategorie::DonnerTexteCelluleAPosition(const std::string&, uint32_t position,
                                                                   std::string& texte) {
  texte = position >= 1 && position <= lignes_.size() ? lignes_[position - 1] : "";
}

// ---------------------------------------------------------------- the panel

TFicheSMSType::TFicheSMSType(TComponent* AOwner, int32_t genreListe) : TForm(AOwner), genreListe_(genreListe) {
  ConstruireFiche(*this, DescriptionSMSType, GestionnairesSMSType);
  liste_ = &ControleFiche<TLumStringList>(*this, "ListeSMSType");
  memo_ = &ControleFiche<TMemo>(*this, "MemoTexte");
  titreListe_ = &ControleFiche<TLabel>(*this, "LblTitreListe");
  titreEdition_ = &ControleFiche<TLabel>(*this, "LblTitreEdition");
  inserer_ = &ControleFiche<TButton>(*this, "LumSBInsererRubriqueSMS");
  menu_ = &ControleFiche<TPopupMenu>(*this, "MenuRubriques");
  choix_ = &ControleFiche<TLumStringList>(*this, "ListeChoixCategorie");
  panneauChoix_ = &ControleFiche<TControl>(*this, "PanelChoixCategorie");
  // A consultation-only session reads the types: no "new" row, no change, no deletion.
  lectureSeule_ = CrochetSessionEnConsultation() && CrochetSessionEnConsultation()();
  // Runs before the columns are declared and the list filled. Clearing the options removes
  // creation, modification and deletion, and a single fixed row leaves the titles without the
  // "new" row.
  if (lectureSeule_) {
    liste_->SetLumOptions(0);
    liste_->SetFixedRows(1);
    ControleFiche<TControl>(*this, "BtnSupprimer").SetEnabled(false);
  }
  choix_->SupprimerColonnes();
  DeclarerColonnesTexte(*choix_, gestionChoix_, {{"CategorieChoix", 140, "", ""}});
  ActualiserLignesTexte(*choix_, gestionChoix_);
  liste_->SupprimerColonnes();
  TOptionsColonnesTexte options;
  // The "new" row: its kept label once typed, else the word that invites a creation.
  options.PeintreCreation = [this](TLumStringList* l, int32_t col, int32_t, TRect& r, TListLumDrawState) {
    std::string nom;
    // The painter receives columns counted from 0 while this call counts from 1: col 0 asks for
    // position 1, the label.
    l->DonnerNomColonneAPosition(col + 1, nom);
    // The category cell of the "new" row stays blank, since a pending creation has no category
    // yet.
    const std::string texte = nom != "LibelleSMSType" ? ""
                              : libelleNouveau_.empty() ? TraduireCleOuDefaut("KorConstNouveau", "Nouveau")
                                                        : libelleNouveau_;
    l->Canvas().Brush.Color = l->CreateColor();
    DessinerTexteCellule(l->Canvas(), r, 3, 2, Ecran(texte), DT_SINGLELINE);
  };
  options.Editeur = [this](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
    EditerCellule(l, col, row, touche, continuer);
  };
  // The columns and their callbacks are in place before ConstruireListeSMSTypes first fills the
  // rows.
  DeclarerColonnesTexte(*liste_, gestion_,
                        {{"LibelleSMSType", 120, "EcnAffSMSTypeLibelle", "Libell\xC3\xA9"},
                         {"CategorieSMSType", 115, "EcnAffSMSTypeCategorie", "Cat\xC3\xA9gorie"}},
                        options);
  ConstruireListeSMSTypes();
  AfficherSMSTypeSelectionne();
}

TFicheSMSType::~TFicheSMSType() = default;

// Reloads the types and restores the selection by type number, because a creation, deletion or
// renaming can move the rows. It leaves the editor alone, so callers follow it with
// AfficherSMSTypeSelectionne.
void TFicheSMSType::ConstruireListeSMSTypes() {
  gestion_.Remplir(genreListe_);
  ActualiserLignesTexte(*liste_, gestion_);
  titreListe_->SetCaption(Ecran(DonnerTitreListeSMSTypes(size_t(gestion_.NombreLignes))));
  liste_->ViderSelection();
  // If the selected type is no longer listed, type_ drops to 0 so that the editor and the commands
  // do not act on it.
  if (const uint32_t ligne = gestion_.LigneDeType(type_); ligne != 0) liste_->AjouterLigneSelectionnee(int32_t(ligne));
  else type_ = 0;
  liste_->InvaliderListe();
}

void TFicheSMSType::ListeSMSTypeSurSelection(TLumCustomAbstractList*) {
  const int32_t ligne = liste_->DonnerLigneSelectionnee(1);
  // No selected row, or a row without a type, gives 0, which empties and disables the editor. The
  // memo is then reloaded from the table, so text that was not saved is replaced.
  type_ = ligne > 0 ? gestion_.TypeDeLigne(uint32_t(ligne)) : 0;
  AfficherSMSTypeSelectionne();
}

void TFicheSMSType::AfficherSMSTypeSelectionne() {
  const bool avecType = type_ != 0 && TableSMSType().Existe(type_);
  // Stays empty when there is no type, so the same SetText below clears the memo.
  TArticleSMSType s{};
  if (avecType) s = CopieArticle<TArticleSMSType>(TableSMSType(), type_);
  memo_->SetText(Ecran(s.Texte.Lire()));
  titreEdition_->SetCaption(
      avecType ? Ecran(TraduireCleOuDefaut("EcnAffSMSTypeEditionDuSMS", "Edition du SMS") + " " + s.Libelle.Lire()) : "");
  inserer_->SetVisible(avecType);
  memo_->SetEnabled(avecType);
  // The menu builder copies the record without testing that it exists, so it is called for an
  // existing type alone.
  if (avecType) ConstruireMenuRubriques();
}

void TFicheSMSType::ConstruireMenuRubriques() {
  // Rebuilt for each type shown, since the fields offered depend on its category and recipients;
  // without the clearing, those of the previous type would remain.
  menu_->Items()->Clear();
  const TArticleSMSType s = CopieArticle<TArticleSMSType>(TableSMSType(), type_);
  for (const TRubriqueMenuSMS& r : DonnerMenuRubriquesSMSType(s.Categorie, s.GenreResponsables)) {
    auto* item = new TMenuItem(menu_);
    item->Caption = Ecran(r.Libelle);
    // Copied so that the click handler, which runs long after this loop, holds its own value and
    // not the loop's reference.
    const TRubriqueSMS rubrique = r.Rubrique;
    item->OnClick = [this, rubrique](TComponent*) {
      // Replaces the memo's selection, or inserts at the caret when nothing is selected. Focus
      // then returns to the memo so that typing can continue.
      memo_->SetSelText(Ecran(TexteRubriqueSMS(rubrique)));
      memo_->SetFocus();
    };
    menu_->Items()->Add(item);
  }
}

void TFicheSMSType::LumSBInsererRubriqueSMSClick(TComponent*) {
  if (type_ == 0) return;
  // Height is the first line below the button, so the menu opens against its lower left corner.
  const TPoint p = inserer_->ClientToScreen({0, inserer_->Height()});
  menu_->Popup(p.X, p.Y);
}

void TFicheSMSType::MemoTexteEnter(TComponent*) {
  // The callback is optional: a panel used without a host that sets it has nothing to notify, and
  // calling an empty one would fail.
  if (SurCommandeEnvoi) SurCommandeEnvoi(true);
}
void TFicheSMSType::MemoTexteExit(TComponent*) {
  if (SurCommandeEnvoi) SurCommandeEnvoi(false);
}

// Returns false without touching the table when no type is selected; otherwise the result is that
// of SauverTexteSMSType.
bool TFicheSMSType::SauverMemoSMS() { return type_ != 0 && SauverTexteSMSType(type_, Table(memo_->Text())); }

TCrochetUnique<bool()>& CrochetSessionEnConsultation() {
  static TCrochetUnique<bool()> crochet{
      "CrochetSessionEnConsultation",
      TRempliParRien{"absent, the SMS types window is not read-only"}};
  return crochet;
}

// The Delete key on the list: the same as the delete button, for one selected type.
bool TFicheSMSType::ListeSMSTypeSurRequeteSuppression(TLumCustomAbstractList*, TListCoord) {
  // The same three conditions are tested again in BtnSupprimerClick, which is also reached
  // directly from the button.
  return !lectureSeule_ && liste_->DonnerNombreLignesSelectionnees() == 1 && type_ != 0;
}
void TFicheSMSType::ListeSMSTypeSurSuppression(TLumCustomAbstractList*) { BtnSupprimerClick(nullptr); }

void TFicheSMSType::BtnSupprimerClick(TComponent*) {
  if (lectureSeule_ || liste_->DonnerNombreLignesSelectionnees() != 1 || type_ == 0) return;
  // Read before the deletion, while the record still exists, to name the type in the question.
  const std::string libelle = DonnerLibelleSMSTypeDeReference(type_);
  const std::string question = TraduireCleOuDefaut("EcnAffInfosEleveRespSupprimerSMSType", "Voulez-vous supprimer le SMS type") +
                               " \"" + libelle + "\" ?";
  if (AfficherMessage(true, Ecran(question), "", kmConfirmation, 1 | 2) != reponseOui) return;
  // SupprimerSMSTypeCourant takes no number and acts on the table's current record, so it has to
  // run inside SurReference, which positions the table on type_.
  TableSMSType().SurReference(type_, [] { return SupprimerSMSTypeCourant(); });
  // Cleared before the rebuild so that no selection is looked for, and the editor then shows
  // empty.
  type_ = 0;
  ConstruireListeSMSTypes();
  AfficherSMSTypeSelectionne();
}

void TFicheSMSType::EditerCellule(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                  bool& continuer) {
  // Default for each path that leaves without an edit; EditerLibelle alone sets it to true, after
  // keeping a new label.
  continuer = false;
  std::string nom;
  liste->DonnerNomColonneAPosition(col + 1, nom);
  // With two fixed rows, row 1 is the "new" row and row 2 is the first type, as 2 - 2 + 1 = 1. A
  // row past the last type gives type 0 and is ignored just below.
  const bool nouvelle = row == liste->FixedRows() - 1;
  const uint32_t type = nouvelle ? 0 : gestion_.TypeDeLigne(uint32_t(row - liste->FixedRows() + 1));
  if (!nouvelle && type == 0) return;
  // On the "new" row the category can be edited only once a label has been kept, because the two
  // together make the creation.
  if (nom == "LibelleSMSType") EditerLibelle(liste, col, row, type, touche, continuer);
  else if (nom == "CategorieSMSType" && (!nouvelle || !libelleNouveau_.empty())) EditerCategorie(type);
}

void TFicheSMSType::EditerLibelle(TLumStringList* liste, int32_t col, int32_t row, uint32_t type,
                                  TypeToucheDeValidation& touche, bool& continuer) {
  // A new row's label is only kept: the category, chosen next, creates the type.
  if (type == 0) FermerChoixCategorie();
  std::string texte = type == 0 ? "" : Ecran(DonnerLibelleSMSTypeDeReference(type));
  // An abandoned entry changes nothing in the table. For a new row the earlier pending label has
  // already been dropped by the call above.
  if (!SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, 20, true, true, nullptr, touche, texte)) return;
  if (type == 0) {
    libelleNouveau_ = Table(texte);
    continuer = true;
    return;
  }
  // A refused name is reported and the list is not rebuilt, so the former label stays.
  if (!RenommerSMSType(type, Table(texte))) return SignalerLibellePris();
  // Selects the renamed type, so the rebuild finds its row again even if the new label moves it.
  type_ = type;
  ConstruireListeSMSTypes();
  AfficherSMSTypeSelectionne();
}

void TFicheSMSType::EditerCategorie(uint32_t type) {
  uint8_t categorie = 0, genre = 0;
  // When the host's kind already determines the category there is nothing to ask, and it is
  // applied at once. For a new row this creates the type.
  if (DonnerCategorieDeGenreListe(genreListe_, categorie, genre)) return AppliquerCategorie(type, categorie, genre);
  // Remembers which type the chooser is for until a row is picked; 0 stands for the pending
  // creation.
  typeChoix_ = type;
  choix_->ViderSelection();
  panneauChoix_->SetVisible(true);
  choix_->SetFocus();
}

void TFicheSMSType::ListeChoixCategorieSurSelection(TLumCustomAbstractList*) {
  uint8_t categorie = 0, genre = 0;
  // Ignores selection events while the chooser is hidden, and leaves it open on a row that
  // corresponds to no category.
  if (!panneauChoix_->Visible() || !DonnerCategorieDeLigneChoix(choix_->DonnerLigneSelectionnee(1), categorie, genre))
    return;
  panneauChoix_->SetVisible(false);
  // typeChoix_ is passed by value, so the reset to 0 made by FermerChoixCategorie during this call
  // does not affect it.
  AppliquerCategorie(typeChoix_, categorie, genre);
}

void TFicheSMSType::BtnFermerChoixCategorieClick(TComponent*) { FermerChoixCategorie(); }

// Ends the choice and abandons any pending creation: with libelleNouveau_ empty, the repainted
// "new" row shows its invitation again. Callers that still need the label or typeChoix_ must use
// them before this call.
void TFicheSMSType::FermerChoixCategorie() {
  panneauChoix_->SetVisible(false);
  typeChoix_ = 0;
  libelleNouveau_.clear();
  liste_->InvaliderListe();
}

void TFicheSMSType::AppliquerCategorie(uint32_t type, uint8_t categorie, uint8_t genreResponsables) {
  // A variable and not the parameter itself, because AppliquerCategorieSMSType can change it: it
  // enters as 0 for a creation and is read back below as the number to select.
  uint32_t numero = type;
  const bool fait = AppliquerCategorieSMSType(numero, libelleNouveau_, categorie, genreResponsables);
  // Comes after the creation, which needs libelleNouveau_, and before the outcome is tested, so
  // the chooser closes in both cases. After a refusal the label has to be typed again.
  FermerChoixCategorie();
  if (!fait) return SignalerLibellePris();
  type_ = numero;
  ConstruireListeSMSTypes();
  AfficherSMSTypeSelectionne();
}

void EnregistrerFicheSMSType() { EnregistrerDescriptionFiche("FicheSMSType", DescriptionSMSType, GestionnairesSMSType); }

KORVALE_ATTEINDRE_CROCHETS(FicheSMSType_CrochetSessionEnConsultation, CrochetSessionEnConsultation())

}  // namespace korvale
