#include "screens/orientation/EcnAffStatOrientationClasse.h"

#include <algorithm>

#include "domain/orientation/KorModeleOrientation.h"
#include "foundation/system/ListeNumeros.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/EcnPersonnalisationStatOrientation.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnChoixOrientation.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"
#include "ui/wait/Patience.h"

namespace korvale {

bool StatOrientationAffichee = false;
TFicheAffichageStatOrientationClasse* FicheAffichageStatOrientationClasse = nullptr;

namespace {

constexpr int32_t kHauteurLigneStat = 19;
constexpr int32_t kLargeurPourcentage = 45;
// The level buttons in their order of placing, with their caption and tag.
const struct {
  const char* Nom;
  const char* Titre;
  int32_t Tag;
} kBoutonsNiveau[] = {{"BtnStatNiv1", "1", 1}, {"BtnStatNiv2Bis", "2", 4}, {"BtnStatNiv2", "2", 2},
                      {"BtnStatNiv3Bis", "3", 4}, {"BtnStatNiv3", "3", 3}, {"BtnStatNiv4", "4", 4}};

std::vector<uint32_t> SelectionClasses() { return DonnerSelectionListeAnnexe(3); }

// The display's notation period (1 to 6); the year for any other choice.
int32_t PeriodeAffichee() {
  const TEtatSelectionPeriode& s = SelectionPeriodeEcrans();
  return s.Genre == 2 && s.Numero >= 1 && s.Numero <= 6 ? int32_t(s.Numero) : 6;
}

int32_t IndiceColonneStat(const std::string& nom) {
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c)
    if (nom == TitresColonnesStatOrientation[size_t(c)]) return c;
  return -1;
}

// The shown rows of the first step: data row N is display position N.
class TGestionLignesStat : public TGestionAffichageEnMemoire {
 public:
  TGestionLignesStat(std::vector<std::string> colonnes, TContexteStatOrientation& contexte, bool pourcentage)
      : TGestionAffichageEnMemoire(std::move(colonnes)), contexte_(contexte), pourcentage_(pourcentage) {}
  void CompterLignes() override {
    NombreLignes = contexte_.Table != nullptr && PremiereEtapeChoisie != 0 ? int32_t(CompterLignesVisibles(contexte_, 0)) : 0;
  }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    const TLigneStatOrientation* l = Ligne(position);
    if (l == nullptr) return;
    if (pourcentage_) {
      texte = TexteEcranVersBase(DonnerTextePourcentageStat(*l));
    } else if (const int32_t c = IndiceColonneStat(nom); c >= 0) {
      texte = TexteEcranVersBase(DonnerCelluleStat(*l, c).Texte);
    }
  }
  const TLigneStatOrientation* Ligne(uint32_t position) {
    if (contexte_.Table == nullptr || !PositionnerLigneEtape(contexte_, position, 0)) return nullptr;
    return &LigneStatCourante(contexte_);
  }

 private:
  TContexteStatOrientation& contexte_;
  bool pourcentage_;
};

TDescriptionFiche ConstruireDescriptionStatOrientationClasse() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  TDescriptionFiche d = {
      {"FicheAffichageStatOrientationClasse", "TForm", "", Bornes(0, 0, 700, 400), {"", "Statistiques"},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelAffichageStatOrientationClasse", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste),
       {}, {}, clWhite, 0, plat, {{"OnResize", "PanelAffichageStatOrientationClasseResize"}}},
      {"PanelTitreRecapClasse", "TPanel", "PanelAffichageStatOrientationClasse",
       Empiler(2, 0).Taille(TPlacement::Reste, 24), {}, {}, clWhite, 0, plat},
      {"LabelTitreRecapClasse", "TLabel", "PanelTitreRecapClasse", EmpilerLigne(0, 4),
       {"EcnAffStatOrientationClasseEtapeOrientation", "Etape de l'orientation :"}, TPoliceFiche(8, fsBold)},
      {"CBChoixOrientation", "TComboBox", "PanelTitreRecapClasse", EmpilerLigne(5, 1).Taille(240, 21), {}, {},
       clNone, 0, {{"Style", "csDropDownList"}}, {{"OnChange", "CBChoixOrientationChange"}}},
      {"PanelBtnOrientationClasse", "TPanel", "PanelTitreRecapClasse", EmpilerLigne(10, 1).Taille(110, 20), {}, {},
       clWhite, 0, plat},
  };
  for (const auto& b : kBoutonsNiveau)
    d.push_back({b.Nom, "TButton", "PanelBtnOrientationClasse", EmpilerLigne(0, 0).Taille(18, 20), {"", b.Titre}, {},
                 clNone, b.Tag, {}, {{"OnClick", "BtnStatNiv1Click"}}});
  d.push_back({"PanelDroite", "TPanel", "PanelAffichageStatOrientationClasse",
               Empiler(4, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, TPoliceFiche(9, fsBold), clWhite, 0,
               plat});
  d.push_back({"PanelFenetreStatOrientationClasse", "TPanel", "PanelDroite",
               Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, TPoliceFiche(8, 0), clWhite, 0, plat});
  d.push_back({"ListeStatOrientationClasse", "TLumStringList", "PanelFenetreStatOrientationClasse",
               EmpilerLigne(0, 0).Taille(0, TPlacement::Reste), {}, {}, clNone, 0,
               {{"DefaultRowHeight", std::to_string(kHauteurLigneStat)}, {"FixedRows", "1"}, {"ScrollBars", "ssVertical"}}});
  d.push_back({"ListeStatistiquesClasse", "TLumStringList", "PanelFenetreStatOrientationClasse",
               EmpilerLigne(0, 0).Taille(0, TPlacement::Reste), {}, {}, clNone, 0,
               {{"DefaultRowHeight", std::to_string(kHauteurLigneStat)}, {"FixedRows", "1"}, {"ScrollBars", "ssNone"}}});
  return d;
}

const TDescriptionFiche& DescriptionStatOrientationClasse() {
  static const TDescriptionFiche d = ConstruireDescriptionStatOrientationClasse();
  return d;
}

const TGestionnairesFiche& GestionnairesStatOrientationClasse() {
  using F = TFicheAffichageStatOrientationClasse;
  static const TGestionnairesFiche g = {
      {"PanelAffichageStatOrientationClasseResize", &F::PanelAffichageStatOrientationClasseResize},
      {"CBChoixOrientationChange", &F::CBChoixOrientationChange},
      {"BtnStatNiv1Click", &F::BtnStatNiv1Click},
  };
  return g;
}

}  // namespace

TFicheAffichageStatOrientationClasse::TFicheAffichageStatOrientationClasse(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionStatOrientationClasse(), GestionnairesStatOrientationClasse());
  PanelAffichageStatOrientationClasse = &ControleFiche<TLumPanel>(*this, "PanelAffichageStatOrientationClasse");
  PanelDroite = &ControleFiche<TPanel>(*this, "PanelDroite");
  PanelFenetreStatOrientationClasse = &ControleFiche<TPanel>(*this, "PanelFenetreStatOrientationClasse");
  CBChoixOrientation = &ControleFiche<TComboBox>(*this, "CBChoixOrientation");
  ListeStatOrientationClasse = &ControleFiche<TLumStringList>(*this, "ListeStatOrientationClasse");
  ListeStatistiquesClasse = &ControleFiche<TLumStringList>(*this, "ListeStatistiquesClasse");
  for (const auto& b : kBoutonsNiveau) BoutonsNiveau.push_back(&ControleFiche<TButton>(*this, b.Nom));
  PanelDroite->ChangeFont([](TFont& f) { f.Color = clRed; });
  std::vector<std::string> noms(TitresColonnesStatOrientation.begin(), TitresColonnesStatOrientation.end());
  gestionAttributs_ = std::make_unique<TGestionLignesStat>(noms, Contexte, false);
  gestionPourcentages_ = std::make_unique<TGestionLignesStat>(std::vector<std::string>{"1", "1"}, Contexte, true);
  DeclarerColonnes();
}

TFicheAffichageStatOrientationClasse::~TFicheAffichageStatOrientationClasse() = default;

void TFicheAffichageStatOrientationClasse::DeclarerColonnes() {
  std::vector<TColonneTexte> colonnes;
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c)
    colonnes.push_back({TitresColonnesStatOrientation[size_t(c)], 90, TitresCellulesStatOrientation[c].Cle,
                        TexteBaseVersEcran(TitresCellulesStatOrientation[c].Texte), false, DT_CENTER, DT_LEFT});
  auto* attributs = static_cast<TGestionLignesStat*>(gestionAttributs_.get());
  auto* pourcentages = static_cast<TGestionLignesStat*>(gestionPourcentages_.get());
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& canvas) { canvas.Font.Style = fsBold; };
  options.PreparerCellule = [this, attributs](TCanvas& canvas, const std::string& colonne, uint32_t position) {
    const TLigneStatOrientation* l = attributs->Ligne(position);
    if (l == nullptr) return;
    TLumStringList& liste = *ListeStatOrientationClasse;
    const int32_t numero = liste.DonnerNumeroColonne(colonne);
    const int32_t c = numero > 0 ? liste.DonnerPositionAffichageColonne(numero) - 1 : 0;
    const TCouleursCelluleStat k =
        DonnerCouleursCelluleStat(NiveauLigneStat(*l), c, Contexte.NiveauEleve, false, liste.Color());
    canvas.Font.Color = k.Texte;
    canvas.Brush.Color = k.Fond;
    canvas.Font.Style = 0;
  };
  // A count stands on the right, a sex in the middle.
  options.DessinerCellule = [attributs](TCanvas& canvas, const std::string& colonne, uint32_t position, const TRect& r) {
    const TLigneStatOrientation* l = attributs->Ligne(position);
    const int32_t c = IndiceColonneStat(colonne);
    if (l == nullptr || c < 0) return false;
    const TCelluleStat cellule = DonnerCelluleStat(*l, c);
    if (cellule.Alignement == TAlignementStat::Gauche) return false;
    canvas.FillRect(r);
    DessinerTexteCellule(canvas, r, 3, 2, cellule.Texte,
                         (cellule.Alignement == TAlignementStat::Droite ? DT_RIGHT : DT_CENTER) | DT_SINGLELINE);
    return true;
  };
  // A double click expands or collapses the row's group; nothing is edited in place.
  options.Editeur = [this](TLumStringList* l, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
    continuer = false;
    if (Contexte.Table == nullptr || !PositionnerLigneEtape(Contexte, uint32_t(row - l->FixedRows() + 1), 0)) return;
    BasculerDetailLigne(Contexte);
    ActualiserLignes();
  };
  DeclarerColonnesTexte(*ListeStatOrientationClasse, *gestionAttributs_, colonnes, options);
  ListeStatOrientationClasse->SetLumOptions(TLumOptions(AvecModification));
  ListeStatOrientationClasse->Editable = true;
  TOptionsColonnesTexte optionsPourcentage;
  optionsPourcentage.PreparerTitre = options.PreparerTitre;
  optionsPourcentage.PreparerCellule = [this, pourcentages](TCanvas& canvas, const std::string&, uint32_t position) {
    const TLigneStatOrientation* l = pourcentages->Ligne(position);
    if (l == nullptr) return;
    const TCouleursCelluleStat k =
        DonnerCouleursCelluleStat(NiveauLigneStat(*l), 0, Contexte.NiveauEleve, true, ListeStatistiquesClasse->Color());
    canvas.Font.Color = k.Texte;
    canvas.Brush.Color = k.Fond;
  };
  DeclarerColonnesTexte(*ListeStatistiquesClasse, *gestionPourcentages_,
                        {{"1", kLargeurPourcentage, "", "%", false, DT_CENTER, DT_RIGHT}}, optionsPourcentage);
  ListeStatistiquesClasse->SetLumOptions(TLumOptions(0));
}

// The model's columns: in their display order, at their width for the window's size class, shown
// or hidden.
void TFicheAffichageStatOrientationClasse::AppliquerModele() {
  const TArticleModeleOrientation modele = ModeleOrientationCourant();
  TLumStringList& l = *ListeStatOrientationClasse;
  std::vector<int32_t> ordre(COLONNES_MODELE_ORIENTATION);
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c) ordre[size_t(c)] = c;
  std::stable_sort(ordre.begin(), ordre.end(), [&modele](int32_t a, int32_t b) { return modele.Rangs[a] < modele.Rangs[b]; });
  const size_t taille = size_t(std::clamp(ClasseLargeurFenetre, 1, TAILLES_MODELE_ORIENTATION) - 1);
  for (size_t position = 0; position < ordre.size(); ++position) {
    const int32_t c = ordre[position];
    const std::string nom = TitresColonnesStatOrientation[size_t(c)];
    l.DeplacerColonne(l.DonnerNumeroColonne(nom), int32_t(position) + 1);
    if (modele.Largeurs[c][taille] > 0) l.DefinirLargeurColonneParNom(nom, modele.Largeurs[c][taille]);
    l.DefinirColonneVisibleParNom(nom, modele.Visibles[c] != 0);
  }
}

void TFicheAffichageStatOrientationClasse::ActualiserLignes() {
  gestionAttributs_->CompterLignes();
  gestionPourcentages_->CompterLignes();
  ActualiserLignesTexte(*ListeStatOrientationClasse, *gestionAttributs_);
  ActualiserLignesTexte(*ListeStatistiquesClasse, *gestionPourcentages_);
  ListeStatOrientationClasse->Invalidate();
  ListeStatistiquesClasse->Invalidate();
  ReplacerControles(*this);
}

void TFicheAffichageStatOrientationClasse::Actualiser() {
  const std::vector<uint32_t> classes = SelectionClasses();
  const int32_t periode = PeriodeAffichee();
  if (DoitRemplirEtapesFicheEleve(periode, Etapes.PeriodeEtapes)) {
    RemplirEtapesFicheEleve(Etapes, periode, DonnerModePeriodesClasses(classes));
    CBChoixOrientation->Items().Clear();
    for (const std::string& texte : Etapes.Textes) CBChoixOrientation->Items().Add(texte);
    CBChoixOrientation->SetItemIndex(Etapes.Textes.empty() ? -1 : 0);
  }
  PanelDroite->SetCaption("");
  const bool avecEtape = PremiereEtapeChoisie != 0 && !classes.empty();
  PanelFenetreStatOrientationClasse->SetVisible(avecEtape);
  if (PremiereEtapeChoisie == 0)
    PanelDroite->SetCaption(TexteCleVersEcran("EcnAffStatOrientationClasseOrientationNonEffectivePourPeriodeTrimestre1",
                                              "Orientation non effective pour le premier trimestre"));
  if (avecEtape) {
    CalculerStatistiquesOrientation(Contexte, DonnerElevesClassesStat(classes), false);
    AppliquerModele();
    const std::vector<std::string> boutons = DonnerBoutonsNiveauStat(Contexte.NiveauEleve);
    for (size_t i = 0; i < BoutonsNiveau.size(); ++i)
      BoutonsNiveau[i]->SetVisible(std::find(boutons.begin(), boutons.end(), kBoutonsNiveau[i].Nom) != boutons.end());
  }
  ActualiserLignes();
}

void TFicheAffichageStatOrientationClasse::CBChoixOrientationChange() {
  ChoisirEtapeFicheEleve(Etapes, CBChoixOrientation->ItemIndex());
  ExecuterAvecPatience(TexteCleVersEcran("EcnAffStatOrientationClasseCalculStat", "Calcul des statistiques..."),
                       [this] { Actualiser(); });
}

void TFicheAffichageStatOrientationClasse::BtnStatNiv1Click(TComponent* Sender) {
  auto* bouton = dynamic_cast<TButton*>(Sender);
  if (bouton == nullptr) return;
  ProfondeurStat = int32_t(bouton->Tag);
  ExecuterAvecPatience(TexteCleVersEcran("EcnAffStatOrientationClasseCalculStat", "Calcul des statistiques..."),
                       [this] { Actualiser(); });
}

void TFicheAffichageStatOrientationClasse::PanelAffichageStatOrientationClasseResize() { ReplacerControles(*this); }

// ---------------------------------------------------------------- activation

void AfficherStatOrientationClasse(TWinControl* Panneau) {
  if (StatOrientationAffichee || Panneau == nullptr) return;
  StatOrientationAffichee = true;
  CreerFicheMemorisee(FicheAffichageStatOrientationClasse);
  TFicheAffichageStatOrientationClasse& f = *FicheAffichageStatOrientationClasse;
  f.PanelAffichageStatOrientationClasse->Hide();
  DockerEmpile(f, *f.PanelAffichageStatOrientationClasse, *Panneau, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  f.PanelAffichageStatOrientationClasse->Show();
}

void ActualiserStatOrientationClasse() {
  if (!StatOrientationAffichee || FicheAffichageStatOrientationClasse == nullptr) return;
  FicheAffichageStatOrientationClasse->Actualiser();
}

void MasquerStatOrientationClasse() {
  if (!StatOrientationAffichee) return;
  TFicheAffichageStatOrientationClasse* f = FicheAffichageStatOrientationClasse;
  if (f != nullptr) {
    f->PanelAffichageStatOrientationClasse->Hide();
    DetruireTableStat(f->Contexte);
    DockerEmpile(*f, *f->PanelAffichageStatOrientationClasse, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    f->PanelAffichageStatOrientationClasse->Show();
    LibererFicheMemorisee(FicheAffichageStatOrientationClasse);
  }
  StatOrientationAffichee = false;
}

void InitialiserAffichageStatOrientationClasse() {
  EnregistrerDescriptionFiche("FicheAffichageStatOrientationClasse", DescriptionStatOrientationClasse(),
                              GestionnairesStatOrientationClasse());
  ServicesPersonnalisationStatOrientation().ListesStatistiques.Installer("EcnAffStatOrientationClasse", [] {
    std::vector<TLumStringList*> listes;
    if (StatOrientationAffichee && FicheAffichageStatOrientationClasse != nullptr)
      listes.push_back(FicheAffichageStatOrientationClasse->ListeStatOrientationClasse);
    return listes;
  });
}

}  // namespace korvale
