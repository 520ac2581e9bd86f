/*
 * Shows the SMS types about to be sent with their counts, lets the user settle the type of the
 * rows that have none or one type for all rows, and then starts the sending. ConstruireTypes turns
 * the rows into the list's entries, and ActualiserLancementSMS derives from those entries and
 * choix_ what is visible and whether sending is possible. The click handlers change choix_ and
 * then call these two, in that order when the entries are affected. LancerEnvoiSMS runs the form
 * and passes the original rows with the final choice to EnvoyerSMSLancement.
 */
#include "messaging/sms/FicheLancementSMS.h"

#include <memory>
#include <utility>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "messaging/sms/KorSMSType.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/VclListe.h"

namespace korvale {

namespace {

// BtnEnvoyer closes with mrOk without a handler: the guard is its enabled state, which
// ActualiserLancementSMS must keep up to date after each change of choice.
const TDescriptionFiche DescriptionLancementSMS = {
    {"FicheLancementSMS", "TForm", "", Bornes(0, 0, 420, 320), {"EcnLancementSMSTitre", "Envoi des SMS"}},
    {"PanelChoix", "TPanel", "", Aligner(alTop, 56), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"RBSMSTypeDefini", "TRadioButton", "PanelChoix", Bornes(8, 6, 400, 20),
     {"EcnLancementSMSTypeDefini", "Envoyer les SMS coch\xC3\xA9s"}, {}, clNone, 0, {{"Checked", "True"}},
     {{"OnClick", "RBDefinitionDesSMSClick"}}},
    {"RBSMSTypeADefinir", "TRadioButton", "PanelChoix", Bornes(8, 30, 400, 20),
     {"EcnLancementSMSTypeADefinir", "Envoyer un autre SMS type \xC3\xA0 tous"}, {}, clNone, 0, {},
     {{"OnClick", "RBDefinitionDesSMSClick"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnFermer", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"BtnEnvoyer", "TButton", "PanelBoutons", Bornes(8, 8, 150, 25), {"EcnLancementSMSEnvoyerLesSMS", "Envoyer les SMS"},
     {}, clNone, 0, {{"ModalResult", "mrOk"}}},
    {"PanelType", "TPanel", "", Aligner(alTop, 70), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
    {"LblCommentaire", "TLabel", "PanelType", Bornes(8, 6, 400, 18),
     {"EcnLancementSMSCommentaireTypeADefinir", "Double-cliquez pour choisir le SMS type \xC3\xA0 envoyer :"}},
    {"EditChoixSMSType", "TEdit", "PanelType", Bornes(8, 30, 300, 22), {}, {}, clNone, 0, {{"ReadOnly", "True"}},
     {{"OnDblClick", "EditChoixSMSTypeDblClick"}}},
    {"ListeSMSType", "TLumStringList", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"FixedCols", "0"}, {"FixedRows", "1"}, {"DefaultRowHeight", "16"}, {"ScrollBars", "ssVertical"}},
     {{"SurSelection", "ListeSMSTypeSurSelection"}}},
};
const TGestionnairesFiche GestionnairesLancementSMS = {
    {"ListeSMSTypeSurSelection", &TFicheLancementSMS::ListeSMSTypeSurSelection},
    {"EditChoixSMSTypeDblClick", &TFicheLancementSMS::EditChoixSMSTypeDblClick},
    {"RBDefinitionDesSMSClick", &TFicheLancementSMS::RBDefinitionDesSMSClick},
};

std::string EcranLancement(const std::string& texte) { return PageDeCodeVersUTF8(texte, kPageDeCode1252); }

// Both callers treat 0 as no answer and leave choix_ as it was.
uint32_t ChoisirSMSType() { return CrochetChoisirSMSType() ? CrochetChoisirSMSType()() : 0; }

}  // namespace

TCrochetUnique<uint32_t()>& CrochetChoisirSMSType() {
  // Built on the first call, so the hook exists whatever the order in which other files' static
  // objects are initialised.
  static TCrochetUnique<uint32_t()> crochet{"CrochetChoisirSMSType"};
  return crochet;
}

// Positions count from 1, so position 1 reads Entrees[0]; 0 or a position past the end gives an
// empty text. Column "1" holds the count and the other column the label.
void TGestionAffichageLancementSMS::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position,
                                                                 std::string& texte) {
  texte.clear();
  if (position < 1 || position > Entrees.size()) return;
  const TEntreeLancementSMS& e = Entrees[position - 1];
  texte = nom == "1" ? std::to_string(e.Nombre) : e.Libelle;
}

TFicheLancementSMS::TFicheLancementSMS(TComponent* AOwner, std::vector<TLigneLancementSMS> lignes, bool punitions)
    : TForm(AOwner), lignes_(std::move(lignes)), punitions_(punitions) {
  ConstruireFiche(*this, DescriptionLancementSMS, GestionnairesLancementSMS);
  liste_ = &ControleFiche<TLumStringList>(*this, "ListeSMSType");
  defini_ = &ControleFiche<TRadioButton>(*this, "RBSMSTypeDefini");
  aDefinir_ = &ControleFiche<TRadioButton>(*this, "RBSMSTypeADefinir");
  choixType_ = &ControleFiche<TEdit>(*this, "EditChoixSMSType");
  envoyer_ = &ControleFiche<TButton>(*this, "BtnEnvoyer");
  // Without PanelChoix the user cannot switch to one type for all rows; the list and its entry
  // without type remain.
  if (punitions_) {
    SetCaption(EcranLancement(TraduireCleOuDefaut("EcnLancementSMSPunitionTitre", "Envoi des SMS de discipline")));
    ControleFiche<TControl>(*this, "PanelChoix").SetVisible(false);
  }
  liste_->SupprimerColonnes();
  TOptionsColonnesTexte options;
  // The entry without type reads in red while no type is chosen for it.
  options.PreparerCellule = [this](TCanvas& canvas, const std::string&, uint32_t position) {
    // Evaluated at each painting from the current entries and choice, which is why
    // ActualiserLancementSMS ends by invalidating the list.
    if (position >= 1 && position <= gestion_.Entrees.size() && gestion_.Entrees[position - 1].SMSType == 0 &&
        choix_.TypePourSansType == 0)
      canvas.Font.Color = clRed;
  };
  DeclarerColonnesTexte(*liste_, gestion_,
                        {{"1", 30, "EcnPublipostageNombre", "Nombre"}, {"2", 220, "EcnLancementSMSSMSType", "SMS type"}},
                        options);
  // The entries must exist before the refresh, which works out from them whether the form can
  // send.
  ConstruireTypes();
  ActualiserLancementSMS();
}

// Regroups the rows with the type chosen for those without one. The count is taken after Entrees
// is replaced and before the list is refreshed, since the list gets its number of rows from it.
void TFicheLancementSMS::ConstruireTypes() {
  gestion_.Entrees = ConstruireTypesSMSLancement(lignes_, choix_.TypePourSansType);
  gestion_.CompterLignes();
  ActualiserLignesTexte(*liste_, gestion_);
}

void TFicheLancementSMS::ActualiserLancementSMS() {
  // The qualification is required: inside the class the member of the same name hides the free
  // function, and an unqualified call would not compile.
  const TAffichageLancementSMS a = korvale::ActualiserLancementSMS(gestion_.Entrees, choix_);
  aDefinir_->SetVisible(a.TypeADefinirVisible && !punitions_);
  liste_->SetVisible(a.ListeVisible);
  // The type box and the list replace each other, so exactly one of them is set visible.
  ControleFiche<TControl>(*this, "PanelType").SetVisible(!a.ListeVisible);
  envoyer_->SetEnabled(a.Envoyable);
  liste_->Invalidate();
}

void TFicheLancementSMS::ListeSMSTypeSurSelection(TLumCustomAbstractList*) {
  const int32_t ligne = liste_->DonnerLigneSelectionnee(1);
  // Ignores an empty selection, a row past the entries and an entry that already has a type. For
  // example, row 2 reads Entrees[1] and goes on only if its SMSType is 0.
  if (ligne < 1 || static_cast<size_t>(ligne) > gestion_.Entrees.size() || gestion_.Entrees[ligne - 1].SMSType != 0) return;
  if (const uint32_t type = ChoisirSMSType(); type != 0) {
    // The choice is stored before the rebuild because ConstruireTypes reads it to regroup the
    // rows.
    choix_.TypePourSansType = type;
    ConstruireTypes();
    ActualiserLancementSMS();
  }
}

void TFicheLancementSMS::EditChoixSMSTypeDblClick(TComponent*) {
  if (const uint32_t type = ChoisirSMSType(); type != 0) {
    // The entries depend on TypePourSansType and not on this field, so a refresh is enough and the
    // list is not rebuilt.
    choix_.TypePourTous = type;
    choixType_->SetText(EcranLancement(DonnerLibelleSMSTypeDeReference(type)));
    ActualiserLancementSMS();
  }
}

void TFicheLancementSMS::RBDefinitionDesSMSClick(TComponent*) {
  const bool defini = defini_->Checked();
  // A click on the button already in force must not reach the reset below, which would drop the
  // type the user has chosen.
  if (defini == choix_.TypeDefini) return;
  // Switching forgets the chosen type.
  choix_ = TChoixLancementSMS{};
  // Set after the reset, which has just put the field back to its default.
  choix_.TypeDefini = defini;
  choixType_->SetText(defini ? "" : EcranLancement(TraduireCleOuDefaut("EcnLancementPublipostageAChoisirDoubleClick",
                                                                       "A choisir (double-clic)")));
  ConstruireTypes();
  ActualiserLancementSMS();
}

bool LancerEnvoiSMS(const std::vector<TLigneLancementSMS>& lignes, bool punitions,
                    const std::function<void(const std::vector<TGroupeLancementSMS>&)>& apresSucces,
                    TBaseRegistre& registre) {
  // Checked before the form is built, so the user is not asked to choose types for a sending that
  // cannot start.
  if (!VerifierNumeroEtablissementSMS()) return false;
  std::unique_ptr<TFicheLancementSMS> fiche(new TFicheLancementSMS(&Application(), lignes, punitions));
  if (fiche->ShowModal() != mrOk) return false;
  // The form worked on its own copy of the rows and contributes just the choice, which is read
  // while fiche is still alive. False therefore covers a failed number check, a closed form and a
  // sending that returned false.
  return EnvoyerSMSLancement(lignes, fiche->Choix(), apresSucces, registre);
}

void EnregistrerFicheLancementSMS() {
  EnregistrerDescriptionFiche("FicheLancementSMS", DescriptionLancementSMS, GestionnairesLancementSMS);
}

KORVALE_ATTEINDRE_CROCHETS(FicheLancementSMS_CrochetChoisirSMSType, CrochetChoisirSMSType())

}  // namespace korvale
