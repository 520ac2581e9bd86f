#include "screens/discipline/EcnCreationElementDossier.h"

#include <algorithm>
#include <cmath>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorCourrierEnvoye.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/objects/ResultatParCode.h"
#include "messaging/letters/KorLettreType.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/RegistresFiches.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

TFicheCreationElementDossier* FicheCreationElementDossier = nullptr;

namespace {

TFicheCreationElementDossier* FicheALiberer = nullptr;
constexpr int32_t kLargeurEtiquette = 112;
constexpr int32_t kLongueurCommentaire = 50, kLongueurInterlocuteur = 80;

// A row of the communication panel: its label, then its control (what is left), then its button.
void AjouterLigne(TDescriptionFiche& d, const std::string& ligne, const std::string& etiquette, TLibelleFiche texte,
                  TLigneFiche controle, const std::string& bouton = {}, const std::string& clic = {}) {
  d.push_back({ligne, "TPanel", "PAnelCommunication", Empiler(6, 0).Taille(TPlacement::Reste, 24), {}, {}, clNone, 0,
               {{"BevelOuter", "bvNone"}}});
  d.push_back({etiquette, "TLabel", ligne, EmpilerLigne(8, 4).Taille(kLargeurEtiquette, 16), std::move(texte)});
  controle.Parent = ligne;
  controle.Placement = EmpilerLigne(0, 0).Taille(TPlacement::Reste, 24).EcartApres(bouton.empty() ? 8 : 2);
  d.push_back(std::move(controle));
  if (!bouton.empty())
    d.push_back({bouton, "TButton", ligne, EmpilerLigne(0, 0).Taille(24, 24).EcartApres(8), {"", "..."}, {}, clNone, 0, {},
                 {{"OnClick", clic}}});
}

TLigneFiche Combo(const std::string& nom) {
  return {nom, "TComboBox", "", {}, {}, {}, clNone, 0, {{"Style", "csDropDownList"}}};
}

const TDescriptionFiche& Description() {
  static const TDescriptionFiche description = [] {
    TDescriptionFiche d = {
        {"FicheCreationElementDossier", "TForm", "", Bornes(0, 0, 390, 300).ReduireAuContenu(),
         {"EcnCreationElementDossierTitre", "El\xC3\xA9ment de dossier"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
         {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", "384"}}},
        // The letters sent for the student, hidden when there are none.
        {"PanelListe", "TPanel", "", Empiler().Taille(TPlacement::Reste, 0).ReduireAuContenu(), {}, {}, clNone, 0,
         {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
        {"CBChoixSelection", "TCheckBox", "PanelListe", Empiler(8, 6).Taille(TPlacement::Reste, 17).EcartApres(8),
         {"EcnCreationElementDossierSelectionnerCom", "S\xC3\xA9lectionnez les courriers \xC3\xA0 ajouter au dossier"},
         TPoliceFiche(8, fsBold, "Arial"), clNone, 1, {}, {{"OnClick", "CBChoixClick"}}},
        {"ListeElement", "TLumStringList", "PanelListe", Empiler(4, 8).Taille(TPlacement::Reste, 110).EcartApres(8), {}, {},
         clNone, 0, {{"DefaultRowHeight", "19"}, {"FixedRows", "1"}, {"ScrollBars", "ssVertical"}},
         {{"SurSelection", "ListeElementSurSelection"}, {"SurRequeteSelection", "ListeElementSurRequeteSelection"}}},
        {"CBChoixCreation", "TCheckBox", "PanelListe", Empiler(4, 8).Taille(TPlacement::Reste, 17).EcartApres(8),
         {"EcnCreationElementDossierCreerCommunication", "... ou cr\xC3\xA9" "ez une communication pour le dossier courant"},
         TPoliceFiche(8, fsBold, "Arial"), clNone, 2, {}, {{"OnClick", "CBChoixClick"}}},
        {"PAnelCommunication", "TPanel", "", Empiler().Taille(TPlacement::Reste, 0).ReduireAuContenu(), {}, {}, clNone, 0,
         {{"BevelOuter", "bvNone"}}},
    };
    AjouterLigne(d, "LigneDate", "LabelDate", {"EcnCreationElementDossierDate", "Date :"},
                 {"DTDateCourrier", "TDateTimePicker", "", {}, {}, TPoliceFiche(8, fsBold, "Arial")});
    // The list of the contact actions: sending or reception.
    d.push_back({"LigneSens", "TPanel", "PAnelCommunication", Empiler(6, 0).Taille(TPlacement::Reste, 20), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    d.push_back({"RBEnvoi", "TRadioButton", "LigneSens", EmpilerLigne(8 + kLargeurEtiquette, 2).Taille(90, 17),
                 {"EcnCreationElementDossierEnvoi", "Envoi"}, {}, clNone, 0, {}, {{"OnClick", "RBEnvoiReceptionClick"}}});
    d.push_back({"RBReception", "TRadioButton", "LigneSens", EmpilerLigne(8, 2).Taille(90, 17),
                 {"EcnCreationElementDossierReception", "R\xC3\xA9" "ception"}, {}, clNone, 0, {{"Checked", "True"}},
                 {{"OnClick", "RBEnvoiReceptionClick"}}});
    AjouterLigne(d, "LigneAction", "LabelAction", {"EcnCreationElementDossierTypeContact", "Type du contact :"},
                 Combo("ComboAction"));
    AjouterLigne(d, "LigneAgent", "LabelAgent", {"EcnCreationElementDossierRespAdministratif", "Resp. administratif :"},
                 Combo("CBAgent"), "BtnAgent", "BtnEditionEtSelectionClick");
    AjouterLigne(d, "LigneResponsable", "LabelResponsable", {"EcnCreationElementDossierRespEleve", "Resp. de l'\xC3\xA9l\xC3\xA8ve :"},
                 Combo("CBResponsable"));
    d.push_back({"PanelCommentaire", "TPanel", "", Empiler(6).Taille(TPlacement::Reste, 80), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    d.push_back({"LabelCommentaire", "TLabel", "PanelCommentaire", Empiler(0, 8).Taille(TPlacement::Reste, 16),
                 {"EcnCreationElementDossierSaisirCommentaire", "Saisissez un commentaire"}, TPoliceFiche(8, fsBold, "Arial")});
    d.push_back({"EditCommentaire", "TMemo", "PanelCommentaire", Empiler(0, 8).Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(8)});
    d.push_back({"PanelBoutons", "TPanel", "", Empiler(4).Taille(TPlacement::Reste, 33), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    d.push_back({"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"EcnCreationElementDossierAjouter", "Ajouter"}, {},
                 clNone, 0, {{"ModalResult", "mrOk"}}});
    d.push_back({"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
                 {{"ModalResult", "mrCancel"}}});
    return d;
  }();
  return description;
}

using F = TFicheCreationElementDossier;
const TGestionnairesFiche& Gestionnaires() {
  static const TGestionnairesFiche g = {
      {"RBEnvoiReceptionClick", &F::RBEnvoiReceptionClick},
      {"BtnEditionEtSelectionClick", &F::BtnEditionEtSelectionClick},
      {"CBChoixClick", &F::CBChoixClick},
      {"ListeElementSurSelection", &F::ListeElementSurSelection},
      {"ListeElementSurRequeteSelection", &F::ListeElementSurRequeteSelection},
  };
  return g;
}

uint32_t Choisi(const TComboBox& c) {
  return c.ItemIndex() < 0 ? 0 : uint32_t(c.Items().Objects(c.ItemIndex()));
}

}  // namespace

std::string CreerCommunicationDossier(uint32_t dossier, const TSaisieCommunicationDossier& s) {
  TArticleCommunication c{};
  c.Eleve = s.Eleve;
  c.Date = s.Date;
  c.Action = s.Action;
  c.Agent = s.Agent;
  c.Interlocuteur.Ecrire(s.Interlocuteur.substr(0, kLongueurInterlocuteur));
  c.Commentaire.Ecrire(s.Commentaire.substr(0, kLongueurCommentaire));
  if (!CreerCommunication(c))
    return TexteCleVersEcran("EcnCreationElementDossierEchecCommunication", "La communication n'a pas pu \xEAtre cr\xE9\xE9" "e.");
  const uint32_t communication = TableCommunication().NumeroCourant();
  uint32_t element = 0;
  IPtr<IResultat> r(CreerElementDossier(dossier, 5, communication, false, 0, &element));
  if (element != 0 && !(r && r->EstErreur())) return {};
  // No communication left outside the dossier it was made for.
  SupprimerCommunicationDeReference(communication);
  std::string texte = TexteCleVersEcran("EcnCreationElementDossierEchecElement",
                                        "La communication n'a pas pu \xEAtre ajout\xE9" "e au dossier.");
  if (r && !r->DonnerMessage().empty()) texte += "\n" + TexteBaseVersEcran(r->DonnerMessage());
  return texte;
}

std::vector<TCourrierCandidat> DonnerCourriersCandidats(uint32_t eleve) {
  std::vector<TCourrierCandidat> v;
  if (TableCourrierEnvoye().Xi() == nullptr) return v;
  std::string nature;
  if (const uint32_t action = TableActionDeSuivi().Xi() ? DonnerActionDeSuiviCourrier() : 0; action != 0)
    nature = TexteBaseVersEcran(CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), action).Code.Lire());
  TTableDomaine::TPosition position(TableCourrierEnvoye());
  ParcourirCourriersEnvoyesDe(GDC_Eleve, eleve, [&] {
    const TArticleCourrierEnvoye& c = CourrierEnvoyeCourant();
    TCourrierCandidat k;
    k.Courrier = TableCourrierEnvoye().NumeroCourant();
    k.Date = c.Date;
    k.Nature = nature;
    if (c.LettreType != 0 && TableLettreType().Xi() && TableLettreType().Existe(c.LettreType))
      k.Lettre = TexteBaseVersEcran(CopieArticle<TArticleLettreType>(TableLettreType(), c.LettreType).Libelle.Lire());
    k.TexteDate = TexteBaseVersEcran(DateCourteVersTexte(c.Date));
    k.Interlocuteur = TexteBaseVersEcran(c.Titre.Lire().substr(0, 40));
    v.push_back(std::move(k));
    return false;
  });
  std::stable_sort(v.begin(), v.end(), [](const TCourrierCandidat& a, const TCourrierCandidat& b) { return a.Date < b.Date; });
  return v;
}

std::vector<TCourrierCandidat> DonnerCommunicationsConsultees(const std::vector<uint32_t>& eleves) {
  std::vector<TCourrierCandidat> v;
  for (uint32_t eleve : eleves) {
    std::vector<TCourrierCandidat> courriers = DonnerCourriersCandidats(eleve);
    v.insert(v.end(), courriers.begin(), courriers.end());
    if (TableCommunication().Xi() == nullptr) continue;
    TTableDomaine::TPosition position(TableCommunication());
    ParcourirCommunicationsEleve(eleve, false, [&] {
      const TArticleCommunication& c = CommunicationCourante();
      if (c.CourrierEnvoye != 0) return false;
      TCourrierCandidat k;
      k.Date = c.Date;
      if (c.Action != 0 && TableActionDeSuivi().Xi() && TableActionDeSuivi().Existe(c.Action)) {
        const TArticleActionDeSuivi a = CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), c.Action);
        k.Nature = TexteBaseVersEcran(a.Code.Lire()) + (a.Envoi == 0 ? " R" : "");
      }
      k.Lettre = "-";
      k.TexteDate = TexteBaseVersEcran(DateCourteVersTexte(c.Date));
      k.Interlocuteur = TexteBaseVersEcran(c.Interlocuteur.Lire().substr(0, 40));
      v.push_back(std::move(k));
      return false;
    });
  }
  std::stable_sort(v.begin(), v.end(), [](const TCourrierCandidat& a, const TCourrierCandidat& b) { return a.Date < b.Date; });
  return v;
}

std::string CreerCommunicationsDeCourriers(uint32_t dossier, const std::vector<uint32_t>& courriers) {
  std::string echecs;
  for (uint32_t courrier : courriers) {
    bool fait = false;
    TableCourrierEnvoye().SurReference(courrier, [&] {
      if (!CreerCommunicationCourrierEnvoye()) return true;
      const uint32_t communication = TableCommunication().NumeroCourant();
      uint32_t element = 0;
      IPtr<IResultat> r(CreerElementDossier(dossier, 5, communication, false, 0, &element));
      fait = element != 0 && !(r && r->EstErreur());
      if (!fait) SupprimerCommunicationDeReference(communication);
      return true;
    });
    if (!fait)
      echecs += TexteCleVersEcran("EcnCreationElementDossierEchecCourrier", "Ce courrier n'a pas pu \xEAtre ajout\xE9 :") + " " +
                TexteBaseVersEcran(TableCourrierEnvoye().Existe(courrier)
                                       ? CopieArticle<TArticleCourrierEnvoye>(TableCourrierEnvoye(), courrier).Titre.Lire()
                                       : std::string()) +
                "\n";
  }
  return echecs;
}

// The list's cells from the candidate letters.
class TGestionCourriersCandidats : public TGestionAffichageEnMemoire {
 public:
  explicit TGestionCourriersCandidats(const std::vector<TCourrierCandidat>& candidats)
      : TGestionAffichageEnMemoire({"LibelleNatureCommunication", "Libelle1", "LibelleDate", "Libelle2"}), candidats_(candidats) {}
  void CompterLignes() override { NombreLignes = int32_t(candidats_.size()); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    if (position < 1 || position > candidats_.size()) return;
    const TCourrierCandidat& k = candidats_[position - 1];
    const std::string& t = nom == "LibelleNatureCommunication" ? k.Nature
                           : nom == "Libelle1"                 ? k.Lettre
                           : nom == "LibelleDate"              ? k.TexteDate
                                                               : k.Interlocuteur;
    texte = TexteEcranVersBase(t);
  }

 private:
  const std::vector<TCourrierCandidat>& candidats_;
};

TFicheCreationElementDossier::~TFicheCreationElementDossier() = default;

TFicheCreationElementDossier::TFicheCreationElementDossier(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, Description(), Gestionnaires());
  PAnelCommunication = &ControleFiche<TPanel>(*this, "PAnelCommunication");
  PanelCommentaire = &ControleFiche<TPanel>(*this, "PanelCommentaire");
  PanelBoutons = &ControleFiche<TPanel>(*this, "PanelBoutons");
  LigneResponsable = &ControleFiche<TPanel>(*this, "LigneResponsable");
  DTDateCourrier = &ControleFiche<TDateTimePicker>(*this, "DTDateCourrier");
  ComboAction = &ControleFiche<TComboBox>(*this, "ComboAction");
  CBAgent = &ControleFiche<TComboBox>(*this, "CBAgent");
  CBResponsable = &ControleFiche<TComboBox>(*this, "CBResponsable");
  RBEnvoi = &ControleFiche<TRadioButton>(*this, "RBEnvoi");
  RBReception = &ControleFiche<TRadioButton>(*this, "RBReception");
  BtnAgent = &ControleFiche<TButton>(*this, "BtnAgent");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  EditCommentaire = &ControleFiche<TMemo>(*this, "EditCommentaire");
  EditCommentaire->MaxLength = kLongueurCommentaire;
  PanelListe = &ControleFiche<TPanel>(*this, "PanelListe");
  CBChoixSelection = &ControleFiche<TCheckBox>(*this, "CBChoixSelection");
  CBChoixCreation = &ControleFiche<TCheckBox>(*this, "CBChoixCreation");
  ListeElement = &ControleFiche<TLumStringList>(*this, "ListeElement");
  ListeElement->SetFixedCols(0);
  gestion_ = std::make_unique<TGestionCourriersCandidats>(Candidats);
  std::vector<TColonneTexte> colonnes = {
      {"LibelleNatureCommunication", 60, "EcnCreationElementDossierNature", "Nature"},
      {"Libelle1", 100, "EcnCreationElementDossierLettre", "Lettre"},
      {"LibelleDate", 84, "EcnCreationElementDossierEnvoyeRecu", "Envoy\xC3\xA9/re\xC3\xA7u"},
      {"Libelle2", 118, "EcnCreationElementDossierInterlocuteur", "Interlocuteur"},
  };
  for (TColonneTexte& c : colonnes) c.AlignementTitre = DT_CENTER;
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& canvas) { canvas.Font.Style = fsBold; };
  DeclarerColonnesTexte(*ListeElement, *gestion_, colonnes, options);
}

void TFicheCreationElementDossier::Preparer(uint32_t eleve) {
  Eleve = eleve;
  // The staff: an empty line, then every staff member but the regional inspectors.
  TItemsCombo& agents = CBAgent->Items();
  agents.Clear();
  agents.Add(" ", 0);
  if (TableAgent().Xi()) {
    TTableDomaine::TPosition position(TableAgent());
    ParcourirAgentsNonInspecteurs([&] {
      agents.Add(TexteBaseVersEcran(DonnerNomAgentFormate(2, false, false)), intptr_t(TableAgent().NumeroCourant()));
      return false;
    });
  }
  CBAgent->SetItemIndex(0);
  // The guardians: a blank line, then guardian persons 1 and 2 when named; hidden without the first.
  TItemsCombo& responsables = CBResponsable->Items();
  responsables.Clear();
  responsables.Add(" ", 0);
  std::string premier, second;
  TableEleve().SurReference(eleve, [&] {
    DonnerCivilitePrenomNomResponsableEleve(1, premier);
    DonnerCivilitePrenomNomResponsableEleve(2, second);
    return true;
  });
  if (!premier.empty()) responsables.Add(TexteBaseVersEcran(premier), 1);
  if (!second.empty()) responsables.Add(TexteBaseVersEcran(second), 2);
  CBResponsable->SetItemIndex(0);
  LigneResponsable->SetVisible(!premier.empty());
  RBEnvoi->SetChecked(true);
  RBEnvoiReceptionClick(RBEnvoi);
  // The letters sent for the student; a new contact chosen first.
  Candidats = DonnerCourriersCandidats(eleve);
  gestion_->CompterLignes();
  ActualiserLignesTexte(*ListeElement, *gestion_);
  PanelListe->SetVisible(!Candidats.empty());
  CBChoixCreation->SetChecked(true);
  CBChoixClick(CBChoixCreation);
}

void TFicheCreationElementDossier::PreparerConsultation(const std::vector<uint32_t>& eleves) {
  Candidats = DonnerCommunicationsConsultees(eleves);
  gestion_->CompterLignes();
  ActualiserLignesTexte(*ListeElement, *gestion_);
  ChoixSelectionCommunication = false;
  ListeElement->SetLumOptions(TLumOptions(0));
  for (TControl* c : {static_cast<TControl*>(CBChoixSelection), static_cast<TControl*>(CBChoixCreation),
                      static_cast<TControl*>(PAnelCommunication), static_cast<TControl*>(PanelCommentaire),
                      static_cast<TControl*>(BtnValider)})
    c->SetVisible(false);
  PanelListe->SetVisible(true);
  BtnAnnuler->SetCaption(TexteCleVersEcran("KorConstFermer", "Fermer"));
  ReplacerControles(*this);
}

// The two boxes answer each other: the one clicked sets the other to its opposite. The letters
// can be selected only with the first, the new contact's fields entered only with the second.
void TFicheCreationElementDossier::CBChoixClick(TComponent* Sender) {
  if (choixEnCours_) return;
  choixEnCours_ = true;
  if (Sender == CBChoixSelection) CBChoixCreation->SetChecked(!CBChoixSelection->Checked());
  else CBChoixSelection->SetChecked(!CBChoixCreation->Checked());
  choixEnCours_ = false;
  ChoixSelectionCommunication = CBChoixSelection->Checked();
  ListeElement->SetLumOptions(ChoixSelectionCommunication ? TLumOptions(AvecMultiSelec) : TLumOptions(0));
  if (!ChoixSelectionCommunication) ListeElement->ViderSelection();
  ListeElement->InvaliderListe();
  for (TControl* c : {static_cast<TControl*>(PAnelCommunication), static_cast<TControl*>(EditCommentaire)})
    c->SetEnabled(!ChoixSelectionCommunication);
  ActualiserChoix();
  ReplacerControles(*this);
}

void TFicheCreationElementDossier::ListeElementSurSelection(TLumCustomAbstractList*) { ActualiserChoix(); }
// Letters are selected only when they are the choice.
bool TFicheCreationElementDossier::ListeElementSurRequeteSelection(TLumCustomAbstractList*, TListCoord) {
  return ChoixSelectionCommunication;
}

void TFicheCreationElementDossier::ActualiserChoix() {
  BtnValider->SetEnabled(!ChoixSelectionCommunication || ListeElement->DonnerNombreLignesSelectionnees() > 0);
}

std::vector<uint32_t> TFicheCreationElementDossier::CourriersChoisis() const {
  std::vector<uint32_t> v;
  if (!ChoixSelectionCommunication) return v;
  for (int32_t i = 1; i <= ListeElement->DonnerNombreLignesSelectionnees(); ++i) {
    const int32_t ligne = ListeElement->DonnerLigneSelectionnee(i);
    if (ligne >= 1 && size_t(ligne) <= Candidats.size()) v.push_back(Candidats[size_t(ligne) - 1].Courrier);
  }
  return v;
}

// The date to today and the actions of the chosen list, by label, the first selected.
void TFicheCreationElementDossier::RBEnvoiReceptionClick(TComponent*) {
  DTDateCourrier->SetDate(std::trunc(MaintenantCalendrier()));
  const uint8_t envoi = RBEnvoi->Checked() ? 1 : 0;
  TItemsCombo& actions = ComboAction->Items();
  actions.Clear();
  if (TableActionDeSuivi().Xi()) {
    TTableDomaine::TPosition position(TableActionDeSuivi());
    for (bool lu = LirePremierXi(TableActionDeSuivi().Xi(), 2); lu; lu = LireSuivantXi(TableActionDeSuivi().Xi(), 2)) {
      const TArticleActionDeSuivi& a = ActionDeSuiviCourante();
      if (a.Envoi == envoi) actions.Add(TexteBaseVersEcran(a.Libelle.Lire()), intptr_t(TableActionDeSuivi().NumeroCourant()));
    }
  }
  ComboAction->SetItemIndex(actions.Count() > 0 ? 0 : -1);
}

// The staff selection; the chosen member selected in the combo.
void TFicheCreationElementDossier::BtnEditionEtSelectionClick(TComponent*) {
  if (!ChoisirPersonnel(BtnAgent)) return;
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(DonnerNumeroChoisi(), *CBAgent);
}

TSaisieCommunicationDossier TFicheCreationElementDossier::Saisie() const {
  TSaisieCommunicationDossier s;
  s.Eleve = Eleve;
  s.Date = DTDateCourrier->Date();
  s.Action = Choisi(*ComboAction);
  s.Agent = Choisi(*CBAgent);
  if (LigneResponsable->Visible() && CBResponsable->ItemIndex() > 0)
    s.Interlocuteur = TexteEcranVersBase(CBResponsable->Items()[CBResponsable->ItemIndex()]);
  s.Commentaire = TexteEcranVersBase(EditCommentaire->Text());
  return s;
}

int32_t ChoisirElementsDossier(const std::string& Titre, uint8_t Genre, const std::vector<uint32_t>& Eleves, uint8_t Mode,
                               uint32_t Dossier) {
  const bool consultation = Mode == 0;
  if (FicheCreationElementDossier != nullptr || Eleves.empty()) return 2;
  if (consultation ? !EstGenreElementConsultable(Genre) : !EstGenreElementAjoutable(Genre) || Dossier == 0) return 2;
  if (RetirerFicheALiberer(FicheALiberer)) {
    delete FicheALiberer;
    FicheALiberer = nullptr;
  }
  auto* fiche = new TFicheCreationElementDossier(&Application());
  FicheCreationElementDossier = fiche;
  if (!Titre.empty()) fiche->SetCaption(Titre);
  if (consultation)
    fiche->PreparerConsultation(Eleves);
  else
    fiche->Preparer(Eleves.front());
  const TModalResult resultat = fiche->ShowModal();
  std::string echec;
  if (resultat == mrOk && !consultation)
    echec = fiche->ChoixSelectionCommunication ? CreerCommunicationsDeCourriers(Dossier, fiche->CourriersChoisis())
                                               : CreerCommunicationDossier(Dossier, fiche->Saisie());
  FicheCreationElementDossier = nullptr;
  FicheALiberer = fiche;
  AjouterFicheALiberer(fiche, FicheALiberer);
  if (!echec.empty()) AfficherMessage(true, TexteEcranVersBase(echec), "", kmInformation, bmOk);
  return resultat == mrOk && echec.empty() ? 1 : 2;
}

void EnregistrerFicheCreationElementDossier() {
  EnregistrerDescriptionFiche("FicheCreationElementDossier", Description(), Gestionnaires());
}

}  // namespace korvale
