#include "screens/orientation/EcnAffSaisieStage.h"

#include <algorithm>

#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorOffreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/orientation/internships/KorSujetDeStage.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnAffSaisieEntreprise.h"
#include "screens/orientation/EcnAffSaisieMaitreDeStage.h"
#include "screens/orientation/KorAffSujetDeStage.h"
#include "screens/orientation/LignesSaisieStage.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheAffichageSaisieStage* FicheAffichageSaisieStage = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageSaisieStage);

// ---------------------------------------------------------------- the combos

namespace {
// The offers of `type` (of `entreprise` when given) that are the stored offer or still have a place.
std::vector<uint32_t> OffresOuvertes(uint32_t type, uint32_t entreprise, uint32_t offreStockee) {
  std::vector<uint32_t> v;
  for (uint32_t offre : DonnerOffresDeStageDuTypeDeStage(type)) {
    const TArticleOffreDeStage o = CopieArticle<TArticleOffreDeStage>(TableOffreDeStage(), offre);
    if (entreprise != 0 && o.NumeroEntreprise != entreprise) continue;
    if (offre == offreStockee || EstOffreDeStageDisponibleDeReference(offre)) v.push_back(offre);
  }
  return v;
}
}  // namespace

void RemplirEntreprisesSaisieStage(TComboBox& Combo, uint32_t Type, uint32_t OffreStockee) {
  TItemsCombo& items = Combo.Items();
  items.Clear();
  items.Add("", 0);
  if (!TableEntreprise().Xi()) return;
  if (Type == 0) {
    TableEntreprise().Parcourir(
        [&] {
          items.Add(TexteBaseVersEcran(EntrepriseCourante().RaisonSociale.Lire()),
                    intptr_t(TableEntreprise().NumeroCourant()));
          return false;
        },
        3);
    return;
  }
  std::vector<uint32_t> vues;
  for (uint32_t offre : OffresOuvertes(Type, 0, OffreStockee)) {
    const uint32_t e = CopieArticle<TArticleOffreDeStage>(TableOffreDeStage(), offre).NumeroEntreprise;
    if (e == 0 || std::find(vues.begin(), vues.end(), e) != vues.end()) continue;
    vues.push_back(e);
    items.Add(TexteBaseVersEcran(DonnerRaisonSocialeEntrepriseDeReference(e)), intptr_t(e));
  }
  TUtilitaireAffichageTableEnComboBox::TrierElements(items);
}

void RemplirSujetsSaisieStage(TComboBox& Combo, uint32_t Type, uint32_t Entreprise, uint32_t OffreStockee) {
  if (Type == 0 || Entreprise == 0) return TUtilitaireAffichageSujetDeStage::Remplir(Combo);
  TItemsCombo& items = Combo.Items();
  items.Clear();
  TTableDomaine::TPosition position(TableOffreDeStage());
  for (uint32_t offre : OffresOuvertes(Type, Entreprise, OffreStockee)) {
    if (!LireArticleXi(TableOffreDeStage().Xi(), offre)) continue;
    const std::string libelle = DonnerLibelleSujetDeStageOffreDeStage(), detaille = DonnerSujetDetailleOffreDeStage(true);
    const std::string texte = libelle.empty() ? detaille : detaille.empty() ? libelle : libelle + " - " + detaille;
    items.Add(TexteBaseVersEcran(texte), intptr_t(offre));
  }
}

void RemplirProfesseursReferents(TComboBox& Combo, uint32_t Classe) {
  TItemsCombo& items = Combo.Items();
  items.Clear();
  items.Add("", 0);
  if (Classe == 0) return;
  for (uint32_t professeur : RemplirTableauProfesseursDeClasse(Classe)) {
    const std::string nom = DonnerNomProfesseurDeReference(professeur, false, 2);
    if (!nom.empty()) items.Add(TexteBaseVersEcran(nom), intptr_t(professeur));
  }
}

// ---------------------------------------------------------------- the window

namespace {

TLigneFiche PanneauAffichage(const std::string& nom) {
  return {nom, "TLumPanel", "", {}, {}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
          {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}};
}

const TDescriptionFiche& DescriptionSaisieStage() {
  static const TDescriptionFiche description = [] {
    TDescriptionFiche d = {
        {"FicheAffichageSaisieStage", "TForm", "", Bornes(0, 0, 520, 560).ReduireAuContenu(), {"", "Saisie d'un stage"},
         TPoliceFiche(8, fsBold, "Arial"), clNone, 0, {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}},
         {{"OnCloseQuery", "FormCloseQuery"}}},
    };
    AjouterLigneSaisieStage(d, "LigneSession", "LabelSession", {"EcnAffSaisieStageSession", "Session"},
                            PanneauAffichage("PanelSessionDeStage"));
    // A new internship of a class with several sessions: the session chosen here.
    AjouterLigneSaisieStage(d, "LigneChoixSession", "LabelChoixSession", {"EcnAffSaisieStageSession", "Session"},
                            ComboSaisieStage("CBSession", false, {{"OnChange", "CBSessionChange"}}));
    AjouterLigneSaisieStage(d, "LigneTypeDeStage", "LabelTypeDeStage", {"KorGestionDeStageTypeDeStage", "Type de stage"},
                            PanneauAffichage("PanelTypeDeStage"));
    d.push_back({"LigneOffre", "TPanel", "", Empiler(4, 8).Taille(TPlacement::Reste, 20), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    d.push_back({"RBOffreDeStage", "TRadioButton", "LigneOffre", EmpilerLigne(0, 0).Taille(130, 20),
                 {"KorGestionDeStageOffreDeStage", "Offre de stage"}, {}, clNone, 1, {}, {{"OnClick", "RBOffreDeStageClick"}}});
    d.push_back({"RBNouveau", "TRadioButton", "LigneOffre", EmpilerLigne(8, 0).Taille(100, 20), {"KorConstNouveau", "Nouveau"},
                 {}, clNone, 2, {}, {{"OnClick", "RBOffreDeStageClick"}}});
    d.push_back({"LabelAucuneOffre", "TLabel", "LigneOffre", EmpilerLigne(0, 0).Taille(TPlacement::Reste, 16),
                 {"EcnAffSaisieStageAucuneOffre", "Pas d'offre de stage disponible ..."}, TPoliceFiche(8, 0, "Arial")});
    AjouterLigneSaisieStage(d, "LigneEntreprise", "LabelEntreprise", {"KorGestionDeStageEntreprise", "Entreprise"},
                            ComboSaisieStage("CBEntreprise", false, {{"OnChange", "CBEntrepriseChange"}}), "BtnEntreprise",
                            "BtnEntrepriseClick");
    AjouterLigneSaisieStage(d, "LigneSujet", "LabelSujetDeStage", {"KorGestionDeStageSujet", "Sujet"},
                            ComboSaisieStage("CBSujetDeStage", false, {{"OnChange", "CBSujetDeStageChange"}}),
                            "BtnSujetDeStage", "BtnSujetDeStageClick");
    AjouterLigneSaisieStage(d, "LigneDateDebut", "LabelDateDebut", {"KorConstDuMAJ", "Du"},
                            PanneauSaisieStage("PanelDateDebut", "", 0, {{"OnMouseUp", "PanelDateMouseUp"}}));
    AjouterLigneSaisieStage(d, "LigneDateFin", "LabelDateFin", {"KorConstAuMAJ", "Au"},
                            PanneauSaisieStage("PanelDateFin", "", 1, {{"OnMouseUp", "PanelDateMouseUp"}}));
    d.push_back({"LabelSujetDetaille", "TLabel", "", Empiler(6, 8).Taille(TPlacement::Reste, 16),
                 {"KorGestionDeStageSujetDetaille", "Sujet d\xC3\xA9taill\xC3\xA9"}});
    d.push_back({"MemoSujetDetaille", "TMemo", "", Empiler(2, 8).Taille(TPlacement::Reste, 60), {}, TPoliceFiche(8, 0, "Arial"),
                 clWhite, 0, {{"ReadOnly", "True"}}, {{"OnMouseUp", "MemoSujetDetailleMouseUp"}}});
    d.push_back({"LabelMaitreDeStage", "TLabel", "", Empiler(6, 8).Taille(TPlacement::Reste, 16),
                 {"KorConstMaitreDeStage", "Ma\xC3\xAEtres de stage"}});
    d.push_back({"ListeMaitreDeStage", "TLumStringList", "", Empiler(2, 8).Taille(TPlacement::Reste, 80),
                 {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
                 {{"FixedCols", "0"}, {"FixedRows", "1"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"}},
                 {{"OnMouseUp", "ListeMaitreDeStageMouseUp"},
                  {"SurSelection", "ListeMaitreDeStageSurSelection"},
                  {"SurSuppression", "ListeMaitreDeStageSurSuppression"}}});
    AjouterLigneSaisieStage(d, "LigneProfReferent", "LabelProfReferent",
                            {"KorGestionDeStageProfesseurReferent", "Professeur r\xC3\xA9" "f\xC3\xA9rent"},
                            ComboSaisieStage("CBProfReferent", false, {{"OnChange", "CBProfReferentChange"}}));
    d.push_back({"RGEtatDuStage", "TGroupBox", "", Empiler(6, 8).Taille(TPlacement::Reste, 42),
                 {"KorGestionDuStageEtatDuStage", "Etat du stage"}});
    const TLibelleFiche etats[] = {{"KorGestionDuStageAvenir", "A venir"},
                                   {"KorGestionDuStageEncours", "En cours"},
                                   {"KorGestionDuStageInterrompu", "Interrompu"},
                                   {"KorGestionDuStageTermine", "Termin\xC3\xA9"}};
    for (int i = 0; i < 4; ++i)
      d.push_back({"RBEtat" + std::to_string(i), "TRadioButton", "RGEtatDuStage", Repartir(110, 17, 16), etats[i], {},
                   clNone, i, {}, {{"OnClick", "RBEtatClick"}}});
    d.push_back({"CBSignatureConvention", "TCheckBox", "", Empiler(4, 8).Taille(TPlacement::Reste, 18),
                 {"EcnAffSaisieStageSignatureConvention", "Convention de stage sign\xC3\xA9" "e"}, {}, clNone, 0, {},
                 {{"OnClick", "CBSignatureConventionClick"}}});
    AjouterPiedSaisieStage(d, {}, "BtnValiderClick");
    // At the bar's left, as wide as its text asks.
    d.push_back({"BtnAutreStage", "TButton", "PanelBoutons", EmpilerLigne(0, 4).Taille(150, 25),
                 {"KorGestionDuStageCreerAutreStage", "Cr\xC3\xA9" "er un autre stage"}, {}, clNone, 0, {},
                 {{"OnClick", "BtnAutreStageClick"}}});
    return d;
  }();
  return description;
}

using FAS = TFicheAffichageSaisieStage;
const TGestionnairesFiche& GestionnairesSaisieStage() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormCloseQuery", &FAS::FormCloseQuery},
      {"RBOffreDeStageClick", &FAS::RBOffreDeStageClick},
      {"CBSessionChange", &FAS::CBSessionChange},
      {"CBEntrepriseChange", &FAS::CBEntrepriseChange},
      {"BtnEntrepriseClick", &FAS::BtnEntrepriseClick},
      {"CBSujetDeStageChange", &FAS::CBSujetDeStageChange},
      {"BtnSujetDeStageClick", &FAS::BtnSujetDeStageClick},
      {"PanelDateMouseUp", &FAS::PanelDateMouseUp},
      {"MemoSujetDetailleMouseUp", &FAS::MemoSujetDetailleMouseUp},
      {"ListeMaitreDeStageMouseUp", &FAS::ListeMaitreDeStageMouseUp},
      {"ListeMaitreDeStageSurSelection", &FAS::ListeMaitreDeStageSurSelection},
      {"ListeMaitreDeStageSurSuppression", &FAS::ListeMaitreDeStageSurSuppression},
      {"CBProfReferentChange", &FAS::CBProfReferentChange},
      {"RBEtatClick", &FAS::RBEtatClick},
      {"CBSignatureConventionClick", &FAS::CBSignatureConventionClick},
      {"BtnAutreStageClick", &FAS::BtnAutreStageClick},
      {"BtnValiderClick", &FAS::BtnValiderClick},
  };
  return gestionnaires;
}

int32_t Question(const char* cle, const char* defaut) {
  return AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmConfirmation, 3);
}

}  // namespace

TFicheAffichageSaisieStage::TFicheAffichageSaisieStage(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionSaisieStage(), GestionnairesSaisieStage());
  PanelSessionDeStage = &ControleFiche<TLumPanel>(*this, "PanelSessionDeStage");
  PanelTypeDeStage = &ControleFiche<TLumPanel>(*this, "PanelTypeDeStage");
  LigneSession = &ControleFiche<TPanel>(*this, "LigneSession");
  LigneChoixSession = &ControleFiche<TPanel>(*this, "LigneChoixSession");
  CBSession = &ControleFiche<TComboBox>(*this, "CBSession");
  RBOffreDeStage = &ControleFiche<TRadioButton>(*this, "RBOffreDeStage");
  RBNouveau = &ControleFiche<TRadioButton>(*this, "RBNouveau");
  LabelAucuneOffre = &ControleFiche<TLabel>(*this, "LabelAucuneOffre");
  CBEntreprise = &ControleFiche<TComboBox>(*this, "CBEntreprise");
  BtnEntreprise = &ControleFiche<TButton>(*this, "BtnEntreprise");
  CBSujetDeStage = &ControleFiche<TComboBox>(*this, "CBSujetDeStage");
  BtnSujetDeStage = &ControleFiche<TButton>(*this, "BtnSujetDeStage");
  PanelDateDebut = &ControleFiche<TLumPanel>(*this, "PanelDateDebut");
  PanelDateFin = &ControleFiche<TLumPanel>(*this, "PanelDateFin");
  MemoSujetDetaille = &ControleFiche<TMemo>(*this, "MemoSujetDetaille");
  ListeMaitreDeStage = &ControleFiche<TLumStringList>(*this, "ListeMaitreDeStage");
  CBProfReferent = &ControleFiche<TComboBox>(*this, "CBProfReferent");
  for (int i = 0; i < 4; ++i) RBEtat[i] = &ControleFiche<TRadioButton>(*this, "RBEtat" + std::to_string(i));
  CBSignatureConvention = &ControleFiche<TCheckBox>(*this, "CBSignatureConvention");
  BtnAutreStage = &ControleFiche<TButton>(*this, "BtnAutreStage");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  TLumStringList& l = *ListeMaitreDeStage;
  l.SetLumOptions(AvecSuppression);
  l.SupprimerColonnes();
  l.AjouterColonne(
      "MaitreDeStage", 280,
      [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
        // The image that adds a master, then the title centred in what is left.
        TCanvas& c = liste->Canvas();
        c.Font.Style = c.Font.Style | fsBold;
        c.Font.Color = clNavy;
        DessinerTexteCellule(c, {r.Left, r.Top, r.Left + LargeurImageTitreMaitres, r.Bottom}, 3, 2, "+", DT_LEFT | DT_SINGLELINE);
        c.Font.Color = clBlack;
        DessinerTexteCellule(c, {r.Left + LargeurImageTitreMaitres + 5, r.Top, r.Right, r.Bottom}, 2, 2,
                             TexteCleVersEcran("KorConstNom", "Nom"), DT_CENTER | DT_SINGLELINE);
      },
      nullptr,
      [this](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        DessinerTexteCellule(liste->Canvas(), r, 2, 2,
                             TexteBaseVersEcran(Saisie.DonnerNomMaitreDeStage(row - liste->FixedRows())),
                             DT_LEFT | DT_SINGLELINE);
      },
      nullptr, "");
}

TFicheAffichageSaisieStage::~TFicheAffichageSaisieStage() {
  if (FicheAffichageSaisieStage == this) FicheAffichageSaisieStage = nullptr;
}

void TFicheAffichageSaisieStage::RemplirEntreprises() {
  RemplirEntreprisesSaisieStage(*CBEntreprise, ModeOffre ? Saisie.TypeDeStage : 0, Saisie.Origine.NumeroOffreDeStage);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(Saisie.Saisie.NumeroEntreprise, *CBEntreprise);
}

void TFicheAffichageSaisieStage::RemplirSujets() {
  RemplirSujetsSaisieStage(*CBSujetDeStage, ModeOffre ? Saisie.TypeDeStage : 0, ModeOffre ? Saisie.Saisie.NumeroEntreprise : 0,
                           Saisie.Origine.NumeroOffreDeStage);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(
      ModeOffre ? Saisie.Saisie.NumeroOffreDeStage : Saisie.Saisie.NumeroSujetDeStage, *CBSujetDeStage);
}

void TFicheAffichageSaisieStage::AfficherMaitres() {
  ListeMaitreDeStage->DefinirNombreLignes(Saisie.DonnerNombreMaitresDeStage(), 1, 0);
  ListeMaitreDeStage->InvaliderListe();
}

void TFicheAffichageSaisieStage::Actualiser() {
  EnAffichage = true;
  Nouveau = Saisie.Stage == 0;
  BtnAutreStage->SetVisible(!Nouveau && AutreStageAutorise);
  ModeOffre = Nouveau || Saisie.Origine.NumeroOffreDeStage != 0;
  const bool offres = Saisie.Origine.NumeroOffreDeStage != 0 || !Saisie.AucuneOffreDisponible();
  for (TRadioButton* rb : {RBOffreDeStage, RBNouveau}) {
    rb->SetVisible(offres);
    rb->SetEnabled(offres);
  }
  LabelAucuneOffre->SetVisible(!offres);
  if (!offres) ModeOffre = false;
  RBOffreDeStage->SetChecked(ModeOffre);
  RBNouveau->SetChecked(!ModeOffre);
  BtnEntreprise->SetVisible(!ModeOffre);
  BtnSujetDeStage->SetVisible(!ModeOffre);
  const bool choixSession = Nouveau && Saisie.SessionsProposees.size() > 1;
  LigneSession->SetVisible(!choixSession);
  LigneChoixSession->SetVisible(choixSession);
  if (choixSession) {
    CBSession->Items().Clear();
    for (uint32_t s : Saisie.SessionsProposees)
      CBSession->Items().Add(TexteBaseVersEcran(DonnerLibelleSessionDeStageDeReference(s)), intptr_t(s));
    TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(Saisie.Saisie.NumeroSessionDeStage, *CBSession);
  }
  RemplirProfesseursReferents(*CBProfReferent, Saisie.Classe);
  RemplirEntreprises();
  RemplirSujets();
  SetCaption(TexteCleVersEcran(Nouveau ? "EcnAffSaisieStageNouveauStage" : "EcnAffSaisieStageModificationDeStage",
                               Nouveau ? "Nouveau stage" : "Modification du stage") +
             " " + TexteCleVersEcran("KorConstDe", "de") + " " + TexteBaseVersEcran(Saisie.DonnerNomEleve()));
  PanelSessionDeStage->SetCaption(" " + TexteBaseVersEcran(Saisie.DonnerLibelleSession()));
  PanelTypeDeStage->SetCaption(" " + TexteBaseVersEcran(Saisie.DonnerLibelleTypeDeStage()));
  PanelDateDebut->SetCaption(" " + Saisie.DonnerTexteDateDebut());
  PanelDateFin->SetCaption(" " + Saisie.DonnerTexteDateFin());
  MemoSujetDetaille->SetText(TexteBaseVersEcran(Saisie.SujetDetailleSaisi));
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(Saisie.Saisie.NumeroProfesseur, *CBProfReferent);
  if (Saisie.Saisie.Etat <= 3)
    for (int i = 0; i < 4; ++i) RBEtat[i]->SetChecked(i == Saisie.Saisie.Etat);
  CBSignatureConvention->SetChecked(Saisie.Saisie.SignatureConvention == 1);
  AfficherMaitres();
  ReplacerControles(*this);
  EnAffichage = false;
}

bool TFicheAffichageSaisieStage::SortieAcceptee() {
  return !Modifie || !Saisie.EstModifie() ||
         Question("EcnAffSaisieStageSortirSansSauvegarder", "Voulez-vous sortir sans sauvegarder ?") == reponseOui;
}

void TFicheAffichageSaisieStage::FormCloseQuery(TComponent*, bool& CanClose) { CanClose = SortieAcceptee(); }

void TFicheAffichageSaisieStage::RBOffreDeStageClick(TComponent* Sender) {
  if (EnAffichage) return;
  Modifie = !Nouveau;
  ModeOffre = Sender == RBOffreDeStage;
  Saisie.DefinirOffre(0);
  Saisie.DefinirEntreprise(0);
  Saisie.DefinirSujet(0);
  CBSujetDeStage->Items().Clear();
  CBSujetDeStage->SetItemIndex(-1);
  BtnEntreprise->SetVisible(!ModeOffre);
  BtnSujetDeStage->SetVisible(!ModeOffre);
  RemplirEntreprises();
  if (!ModeOffre) RemplirSujets();
  AfficherMaitres();
}

void TFicheAffichageSaisieStage::CBSessionChange(TComponent*) {
  if (EnAffichage) return;
  Modifie = true;
  Saisie.DefinirSession(TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBSession));
  Actualiser();
}

void TFicheAffichageSaisieStage::CBEntrepriseChange(TComponent*) {
  Modifie = true;
  Saisie.DefinirEntreprise(TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBEntreprise));
  if (ModeOffre) RemplirSujets();
  AfficherMaitres();
}

void TFicheAffichageSaisieStage::BtnEntrepriseClick(TComponent*) {
  Modifie = true;
  uint32_t entreprise = 0;
  if (!SaisirEntreprise(entreprise)) return;
  Saisie.DefinirEntreprise(entreprise);
  if (CBEntreprise->Items().IndexOfObject(intptr_t(entreprise)) < 0) RemplirEntreprises();
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(entreprise, *CBEntreprise);
  AfficherMaitres();
}

void TFicheAffichageSaisieStage::CBSujetDeStageChange(TComponent*) {
  Modifie = true;
  const uint32_t choisi = TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBSujetDeStage);
  if (ModeOffre) Saisie.DefinirOffre(choisi);
  else Saisie.DefinirSujet(choisi);
  MemoSujetDetaille->SetText(TexteBaseVersEcran(Saisie.SujetDetailleSaisi));
}

void TFicheAffichageSaisieStage::BtnSujetDeStageClick(TComponent*) {
  Modifie = true;
  uint32_t sujet = 0;
  if (ChoisirSujetDeStage(sujet)) Saisie.DefinirSujet(sujet);
  RemplirSujets();
}

void TFicheAffichageSaisieStage::PanelDateMouseUp(TComponent* Sender, TMouseButton, TShiftState, int32_t, int32_t) {
  if (TerminerSaisieEnCours(false)) return;
  const bool debut = Sender == PanelDateDebut;
  TLumPanel* panel = debut ? PanelDateDebut : PanelDateFin;
  const double annee = ParametresBase().DebutAnneeScolaire;
  const TArticleStage& s = Saisie.Saisie;
  TDateTime date = debut ? (s.DateDebut > 0 ? s.DateDebut : annee) : (s.DateFin > 0 ? s.DateFin : s.DateDebut);
  TypeToucheDeValidation touche{};
  const TRect r = Bounds(panel->Left(), panel->Top(), panel->Width(), panel->Height());
  if (!SaisirDateDansRect(panel->Parent(), r, false, debut ? annee : s.DateDebut, debut ? s.DateFin : annee + 364, true,
                          nullptr, touche, date))
    return;
  Modifie = true;
  if (debut) Saisie.DefinirDateDebut(date);
  else Saisie.DefinirDateFin(date);
  panel->SetCaption(" " + (debut ? Saisie.DonnerTexteDateDebut() : Saisie.DonnerTexteDateFin()));
}

void TFicheAffichageSaisieStage::MemoSujetDetailleMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  if (TerminerSaisieEnCours(false)) return;
  std::string texte = TexteBaseVersEcran(Saisie.SujetDetailleSaisi);
  TypeToucheDeValidation touche{};
  if (!SaisirTexteRicheDansRect(MemoSujetDetaille->Parent(), MemoSujetDetaille->BoundsRect(), 1000, false, true,
                                ValiderParTabulation, touche, texte, nullptr, false))
    return;
  Modifie = true;
  Saisie.DefinirSujetDetaille(TMethodesChaine::Rogner(TexteEcranVersBase(texte)));
  MemoSujetDetaille->SetText(TexteBaseVersEcran(Saisie.SujetDetailleSaisi));
}

void TFicheAffichageSaisieStage::ListeMaitreDeStageMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t X,
                                                           int32_t Y) {
  if (Button != mbLeft) return;
  int32_t col = 0, row = 0;
  ListeMaitreDeStage->DonnerCelluleSouris(X, Y, col, row);
  if (row != 0 || X <= 0 || X >= LargeurImageTitreMaitres) return;
  if (Saisie.Saisie.NumeroEntreprise == 0) {
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnAffSaisieStageSelectionnezUneEntreprise", "S\xE9lectionnez une entreprise."),
                    "", kmInformation, bmOk);
    return;
  }
  uint32_t maitre = 0;
  // A master the master window did not give (cancelled, or refused) is never added.
  if (!SaisirMaitreDeStage(Saisie.Saisie.NumeroEntreprise, maitre) || maitre == 0) return;
  Saisie.AjouterMaitreDeStage(maitre);
  Modifie = true;
  AfficherMaitres();
}

void TFicheAffichageSaisieStage::ListeMaitreDeStageSurSelection(TLumCustomAbstractList*) {
  const TLumStringList& l = *ListeMaitreDeStage;
  LigneMaitreSelectionnee = l.DonnerNombreLignesSelectionnees() > 0 ? l.DonnerLigneSelectionnee(1) - 1 : -1;
}

void TFicheAffichageSaisieStage::ListeMaitreDeStageSurSuppression(TLumCustomAbstractList*) {
  if (LigneMaitreSelectionnee < 0 ||
      Question("EcnAffSaisieStageConfirmerSuppressionSelection", "Voulez-vous supprimer la s\xE9lection ?") != reponseOui)
    return;
  Saisie.SupprimerMaitreDeStage(LigneMaitreSelectionnee);
  Modifie = true;
  ListeMaitreDeStage->ViderSelection();
  LigneMaitreSelectionnee = -1;
  AfficherMaitres();
}

void TFicheAffichageSaisieStage::CBProfReferentChange(TComponent*) {
  Modifie = true;
  Saisie.DefinirProfesseurReferent(TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBProfReferent));
}

void TFicheAffichageSaisieStage::RBEtatClick(TComponent* Sender) {
  if (EnAffichage) return;
  Modifie = true;
  for (int i = 0; i < 4; ++i)
    if (Sender == RBEtat[i]) Saisie.DefinirEtat(uint8_t(i));
}

void TFicheAffichageSaisieStage::CBSignatureConventionClick(TComponent*) {
  if (EnAffichage) return;
  Modifie = true;
  Saisie.DefinirSignatureConvention(CBSignatureConvention->Checked());
}

void TFicheAffichageSaisieStage::BtnAutreStageClick(TComponent*) {
  if (!SortieAcceptee()) return;
  Saisie.Initialiser(0, Saisie.Eleve, Saisie.Classe, Saisie.Saisie.NumeroSessionDeStage);
  Modifie = false;
  Actualiser();
}

void TFicheAffichageSaisieStage::BtnValiderClick(TComponent*) {
  TerminerSaisieEnCours(false);
  if (const auto erreur = Saisie.Enregistrer()) {
    AfficherMessage(true, erreur->Texte(), "", kmInformation, bmOk);
    ModalResult = mrNone;
  }
}

// ---------------------------------------------------------------- opener

bool SaisirStage(bool AutoriserAutreStage, uint32_t Stage, uint32_t Classe, uint32_t Eleve, uint32_t Session) {
  if (RetirerFicheALiberer(FicheAffichageSaisieStage)) delete FicheAffichageSaisieStage;
  FicheAffichageSaisieStage = new TFicheAffichageSaisieStage(&Application());
  TFicheAffichageSaisieStage* f = FicheAffichageSaisieStage;
  f->AutreStageAutorise = AutoriserAutreStage;
  f->Saisie.Initialiser(Stage, Eleve, Classe, Session);
  f->Actualiser();
  const TModalResult resultat = f->ShowModal();
  AjouterFicheALiberer(f, FicheAffichageSaisieStage);
  return resultat == mrOk;
}

void EnregistrerFicheAffichageSaisieStage() {
  EnregistrerDescriptionFiche("FicheAffichageSaisieStage", DescriptionSaisieStage(), GestionnairesSaisieStage());
}

}  // namespace korvale
