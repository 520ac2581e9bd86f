#include "screens/discipline/EcnAffListePunition.h"

#include <algorithm>
#include <functional>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorFiltrePunitions.h"
#include "domain/structure/KorClasse.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "screens/discipline/PublipostageSaisie.h"
#include "screens/general/EcnListesPretes.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/ScrollBox.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheAffSaisiePunition* FicheAffSaisiePunition = nullptr;
TFicheAffSaisiePunition* FicheAffListePunition = nullptr;

namespace {

constexpr const char* UNITE_LISTE_PUNITIONS = "EcnAffListePunition";
constexpr uint8_t LISTE_ELEVES_PUNITIONS = 5;
bool ecranPunitionsElevesAffiche = false;
bool ecranPunitionsClassesAffiche = false;
constexpr uint8_t LISTE_CLASSES_PUNITIONS = 3;

const std::vector<TColonneTexte>& ColonnesPunitionsEleves() {
  static const std::vector<TColonneTexte> colonnes = {
      {"ColNomClasse", 50, "EcnAffListePunitionColClasse", "Classe"},
      {"ColNomEleve", 100, "EcnAffListePunitionColEleve", "\xC3\x89l\xC3\xA8ve"},
      {"ColDateDemandePunition", 76, "EcnAffListePunitionColDateDemande", "Demand\xC3\xA9" "e le"},
      {"ColGenrePunition", 90, "EcnAffListePunitionColPunition", "Punition"},
      {"ColMotifPunition", 90, "EcnAffListePunitionColMotif", "Motif"},
      {"ColDemandeurPunition", 130, "EcnAffListePunitionColDemandeur", "Demandeur"},
      {"ColDureePunition", 44, "EcnAffListePunitionColDuree", "Dur\xC3\xA9" "e"},
      {"ColDateExecution", 76, "EcnAffListePunitionColDateExecution", "Pr\xC3\xA9vue le"},
      {"ColEffectuee", 64, "EcnAffListePunitionColEffectuee", "R\xC3\xA9" "alis\xC3\xA9" "e"},
  };
  return colonnes;
}

std::vector<std::string> NomsColonnesPunitionsEleves() {
  std::vector<std::string> noms;
  for (const TColonneTexte& c : ColonnesPunitionsEleves()) noms.push_back(c.Nom);
  return noms;
}

std::string TexteDatePunition(double date) { return date > 0 ? DateCourteVersTexte(date) : std::string(); }

const TDescriptionFiche& DescriptionPunitionsEleves() {
  static const TDescriptionFiche d = {
      {"FicheAffSaisiePunition", "TForm", "", Bornes(0, 0, 1100, 600),
       {"EcnAffListePunitionTitreFenetre", "Punitions de l'\xC3\xA9l\xC3\xA8ve"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"ClientWidth", "1100"}, {"ClientHeight", "600"}}},
      {"PanelAffSaisiePunition", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"PanelTitre", "TPanel", "PanelAffSaisiePunition", Aligner(alTop, 24), {}, TPoliceFiche(10, fsBold, "Arial"), clNone,
       0, {{"BevelOuter", "bvNone"}}},
      {"LabelTitre", "TLabel", "PanelTitre", EmpilerLigne(0, 4).Taille(TPlacement::Reste, 17),
       {"EcnAffListePunitionRecapitulatif", "  R\xC3\xA9" "capitulatif des punitions"}, TPoliceFiche(10, fsBold, "Arial")},
      // The criteria of the class list: its classes.
      {"PanelCriteres", "TPanel", "PanelAffSaisiePunition", Aligner(alTop, 22), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"LabelClasses", "TLabel", "PanelCriteres", EmpilerLigne(8, 3).Taille(60, 16),
       {"EcnAffListePunitionClasses", "Classes :"}},
      {"LabelClassesChoisies", "TLabel", "PanelCriteres", EmpilerLigne(0, 3).Taille(180, 16).EcartApres(4)},
      {"BtnSelectionClasses", "TButton", "PanelCriteres", EmpilerLigne(0, 0).Taille(24, 21).EcartApres(16), {"", "..."}, {},
       clNone, 0, {}, {{"OnClick", "BtnSelectionClassesClick"}}},
      // Its natures of punishment.
      {"LabelNaturePunitions", "TLabel", "PanelCriteres", EmpilerLigne(0, 3).Taille(70, 16),
       {"EcnAffListePunitionNatures", "Punitions :"}},
      {"LabelNaturePunitionsChoisies", "TLabel", "PanelCriteres", EmpilerLigne(0, 3).Taille(180, 16).EcartApres(4)},
      {"BtnSelectionPunition", "TButton", "PanelCriteres", EmpilerLigne(0, 0).Taille(24, 21), {"", "..."}, {}, clNone, 0,
       {}, {{"OnClick", "BtnSelectionPunitionClick"}}},
      // The entry area at the right: the entry panel's 550 pixels and their margins.
      {"PanelInterfaceDeSaisie", "TPanel", "PanelAffSaisiePunition", Aligner(alRight, 565), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"ScrollBoxInterfaceDeSaisie", "TScrollBox", "PanelInterfaceDeSaisie", Aligner(alClient), {}, {}, clNone, 0,
       {{"BorderStyle", "bsNone"}}},
      {"PanelFondListe", "TPanel", "PanelAffSaisiePunition", Aligner(alClient), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"ListePunition", "TLumSortedStringList", "PanelFondListe", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"),
       clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "18"}, {"ScrollBars", "ssBoth"}},
       {{"SurSelection", "ListePunitionSurSelection"}}},
  };
  return d;
}

const TGestionnairesFiche& GestionnairesPunitionsEleves() {
  static const TGestionnairesFiche g = {
      {"ListePunitionSurSelection", &TFicheAffSaisiePunition::ListePunitionSurSelection},
      {"BtnSelectionClassesClick", &TFicheAffSaisiePunition::BtnSelectionClassesClick},
      {"BtnSelectionPunitionClick", &TFicheAffSaisiePunition::BtnSelectionPunitionClick},
  };
  return g;
}

std::vector<uint32_t> SelectionAnnexePunitions(uint8_t genre) {
  const TListeNumeros& n = ListesAnnexes[genre].Selection;
  std::vector<uint32_t> v;
  for (uint32_t i = 1; i <= n.nombre; ++i) v.push_back(DonnerElementListeNumeros(n, i));
  return v;
}

}  // namespace

// The display manager over the work table: row N of the list is row N of the table, sorted by the
// cursors' columns through the rows' sort values.
class TGestionPunitionsAffichees : public TGestionAffichageEnMemoire {
 public:
  TGestionPunitionsAffichees() : TGestionAffichageEnMemoire(NomsColonnesPunitionsEleves()) {}
  void CompterLignes() override { NombreLignes = int32_t(LignesPunitionsAffichees().size()); }
  // A sort moves the rows: the lines of the selected punishments are selected again after it.
  void Trier() override {
    std::vector<uint32_t> selection;
    if (Selection) Selection(selection);
    TrierLignesPunitions(ColonneTri1, ColonneTri2);
    if (Reselectionner) Reselectionner(selection);
  }
  std::function<void(std::vector<uint32_t>&)> Selection;
  std::function<void(const std::vector<uint32_t>&)> Reselectionner;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    const auto& lignes = LignesPunitionsAffichees();
    texte = position >= 1 && position <= lignes.size() ? DonnerTexteColonnePunition(nom, lignes[position - 1]) : "";
  }
};

std::string DonnerTitreListePunitionsEleves(const std::vector<uint32_t>& eleves) {
  if (eleves.empty())
    return "  " + TraduireCleOuDefaut("EcnAffListePunitionSelectionnerEleve", "S\xE9lectionnez un \xE9l\xE8ve");
  if (eleves.size() > 1)
    return "  " + TraduireCleOuDefaut("EcnAffListePunitionElevesSelectionnes", "Punitions des \xE9l\xE8ves s\xE9lectionn\xE9s");
  return "  " + TraduireCleOuDefaut("EcnAffListePunitionPunitionDe", "Punitions de") + " " +
         DonnerNomEleveDeReference(eleves.front(), 3);
}

TTexteCritere DonnerTexteCritere(size_t choisis, size_t total, const std::vector<std::string>& libelles,
                                 const char* cleTous, const char* defautTous) {
  if (choisis == total) {
    const std::string tous = "(" + TraduireCleOuDefaut(cleTous, defautTous) + ")";
    return {tous, tous};
  }
  std::string texte = "(" + std::to_string(choisis) + "/" + std::to_string(total);
  std::string conseil;
  if (!libelles.empty()) {
    texte += " : " + libelles.front() + "...";
    for (const std::string& l : libelles) conseil += (conseil.empty() ? "" : "-") + l;
  }
  return {texte + ")", conseil};
}

std::string DonnerTitreListePunitions(size_t lignes) {
  return "  " + TraduireCleOuDefaut("EcnAffListePunitionTitre", "Liste des punitions") + " (" + std::to_string(lignes) +
         " " + TraduireCleOuDefaut("EcnAffListePunitionPunitions", "punitions") + ")";
}

std::string DonnerTitreListePunitionsProg(bool tig, bool retenues, size_t lignes) {
  if (!tig && !retenues)
    return TraduireCleOuDefaut("EcnAffListePunitionProgSelectionnezUnGenre", "S\xE9lectionnez un genre de punition");
  const std::string t = TraduireCleOuDefaut("EcnAffListePunitionProgTitreTIG", "TIG"),
                    r = TraduireCleOuDefaut("EcnAffListePunitionProgTitreRetenues", "Retenues");
  const std::string genres =
      tig ? t + (retenues ? " et " + r : std::string()) + " " +
                TraduireCleOuDefaut("EcnAffListePunitionProgTitreProgrammes", "programm\xE9s")
          : r + " " + TraduireCleOuDefaut("EcnAffListePunitionProgTitreProgrammees", "programm\xE9" "es");
  return " " + genres + " (" + std::to_string(lignes) +
         TraduireCleOuDefaut("EcnAffListePunitionProgPunitions", " punitions") + ")";
}

int32_t DonnerLigneSaisieDepuisSelection(const std::vector<size_t>& selection, int32_t courante, uint32_t& seance) {
  seance = 0;
  const auto& lignes = LignesPunitionsAffichees();
  if (selection.empty() || courante < 0 || size_t(courante) >= lignes.size()) return -1;
  const TLignePunitionAffichee& c = lignes[size_t(courante)];
  if (c.RetenueMultiple && c.Seance == 0) return courante;
  for (size_t i : selection) {
    if (i >= lignes.size() || !lignes[i].RetenueMultiple) continue;
    const int32_t propre = LigneDeSeance(lignes[i].Punition, 0);
    if (propre < 0) continue;
    seance = c.Seance;
    return propre;
  }
  return courante;
}

std::string DonnerTexteColonnePunition(const std::string& colonne, const TLignePunitionAffichee& l) {
  if (colonne == "ColNomClasse") return l.NomClasse;
  if (colonne == "ColNomEleve") return l.NomEleve;
  if (colonne == "ColDateDemandePunition") return TexteDatePunition(l.DateDemande);
  if (colonne == "ColGenrePunition") return l.LibelleNature;
  if (colonne == "ColMotifPunition") return l.LibelleMotif;
  if (colonne == "ColDemandeurPunition") return l.TexteDemandeur;
  if (colonne == "ColDureePunition")
    return l.Genre == GNP_ExclusionCours || l.Duree <= 0 ? std::string() : TexteDureeMinutes(l.Duree);
  if (colonne == "ColDateExecution") return l.Seances.size() > 1 ? "..." : TexteDatePunition(l.DateExecution);
  if (colonne == "ColEffectuee")
    return l.Etat == 1 ? TraduireCleOuDefaut("EcnAffListePunitionOui", "Oui")
                       : l.Etat == 2 ? TraduireCleOuDefaut("EcnAffListePunitionNon", "Non") : std::string();
  return {};
}

TFicheAffSaisiePunition::TFicheAffSaisiePunition(TComponent* AOwner)
    : TForm(AOwner), gestion_(std::make_unique<TGestionPunitionsAffichees>()) {
  ConstruireFiche(*this, DescriptionPunitionsEleves(), GestionnairesPunitionsEleves());
  PanelAffSaisiePunition = &ControleFiche<TPanel>(*this, "PanelAffSaisiePunition");
  PanelInterfaceDeSaisie = &ControleFiche<TPanel>(*this, "PanelInterfaceDeSaisie");
  LabelTitre = &ControleFiche<TLabel>(*this, "LabelTitre");
  ListePunition = &ControleFiche<TLumSortedStringList>(*this, "ListePunition");
  ScrollBoxInterfaceDeSaisie = &ControleFiche<TScrollBox>(*this, "ScrollBoxInterfaceDeSaisie");
  Saisie = std::make_unique<TFicheSaisiePunition>(nullptr);
  Saisie->Hote = lhpEleve;
  Saisie->RepeindreListe = [this] { ListePunition->Liste()->InvaliderListe(); };
  Saisie->ReconstruireListe = [this] {
    GarderSelection = true;
    ActualiserListe(true);
  };
  Saisie->ChangerModeAffichage = [this](uint8_t mode) { ChangerModeAffichage(mode); };
  DockerPanneauSaisie();
  Saisie->PanelFondSaisie->SetVisible(false);
  DeclarerColonnesTexte(*ListePunition, *gestion_, ColonnesPunitionsEleves());
  gestion_->Selection = [this](std::vector<uint32_t>& punitions) { DonnerPunitionsSelectionnees(punitions); };
  gestion_->Reselectionner = [this](const std::vector<uint32_t>& punitions) { SelectionnerPunitions(punitions); };
  ListePunition->SetNombreTris(1);
}

void TFicheAffSaisiePunition::DockerPanneauSaisie() {
  // Docked, the panel takes the area's width (less a vertical scroll bar when the area is too low
  // for it); floating, it goes home to its own window with its close button.
  DockerSaisieDiscipline(*Saisie, *Saisie->PanelFondSaisie, *ScrollBoxInterfaceDeSaisie, ModeAffichage);
  Saisie->ModeAffichage = ModeAffichage;
}

void TFicheAffSaisiePunition::ChangerModeAffichage(uint8_t mode) {
  ModeAffichage = mode;
  DockerPanneauSaisie();
  ActualiserSaisieDepuisSelection();
}

TFicheAffSaisiePunition::~TFicheAffSaisiePunition() {
  // The docked panel goes home before its host goes.
  if (Saisie)
    DockerEmpile(*Saisie, *Saisie->PanelFondSaisie, *Saisie, Empiler(5, 0).Taille(550, 0).ReduireAuContenu());
  ListePunition->Liste()->ViderSelection();
}

bool TFicheAffSaisiePunition::DonnerPunitionsSelectionnees(std::vector<uint32_t>& punitions) const {
  punitions.clear();
  const auto& lignes = LignesPunitionsAffichees();
  TLumStringList& l = *ListePunition->Liste();
  for (int32_t n = 1; n <= l.DonnerNombreLignesSelectionnees(); ++n) {
    const int32_t ligne = l.DonnerLigneSelectionnee(n);
    if (ligne >= 1 && size_t(ligne) <= lignes.size()) punitions.push_back(lignes[size_t(ligne) - 1].Punition);
  }
  std::sort(punitions.begin(), punitions.end());
  punitions.erase(std::unique(punitions.begin(), punitions.end()), punitions.end());
  return true;
}

void TFicheAffSaisiePunition::ActualiserListe(bool reconstruire) {
  TLumStringList& l = *ListePunition->Liste();
  std::vector<uint32_t> gardees;
  if (GarderSelection) DonnerPunitionsSelectionnees(gardees);
  if (reconstruire && ModeClasses) {
    ConstruireLignesClasses(Criteres, ParametresBase().DebutAnneeScolaire, ParametresBase().FinAnneeScolaire);
  } else if (reconstruire) {
    std::vector<TEleveEtClasse> eleves;
    for (uint32_t e : Eleves) eleves.push_back({e, DonnerClasseAnnuelleDeEleve(e)});
    ConstruireLignesEleves(eleves);
  }
  // The students' names only when there are several students; the classes in the class list.
  const bool plusieurs = ModeClasses || Eleves.size() > 1;
  ListePunition->Liste()->DefinirColonneVisibleParNom("ColNomEleve", plusieurs);
  ListePunition->Liste()->DefinirColonneVisibleParNom("ColNomClasse", ModeClasses);
  const std::string tri = ListePunition->DonnerColonneTri(1);
  const bool triValide = !tri.empty() && (tri != "ColNomEleve" || plusieurs) && (tri != "ColNomClasse" || ModeClasses);
  const std::string colonneTri = triValide ? tri : plusieurs ? "ColNomEleve" : "ColDateDemandePunition";
  ListePunition->DefinirColonneTri(1, colonneTri);
  gestion_->ColonneTri1 = colonneTri;
  gestion_->ColonneTri2.clear();
  gestion_->CompterLignes();
  l.ViderSelection();
  gestion_->Trier();
  if (GarderSelection) SelectionnerPunitions(gardees);
  ActualiserLignesTexte(l, *gestion_);
  ActualiserSaisieDepuisSelection();
  l.InvaliderListe();
}

void TFicheAffSaisiePunition::SelectionnerPunitions(const std::vector<uint32_t>& punitions) {
  // The lines of those punishments, wherever the order put them.
  TLumStringList& l = *ListePunition->Liste();
  l.ViderSelection();
  const auto& lignes = LignesPunitionsAffichees();
  for (size_t i = 0; i < lignes.size(); ++i)
    if (std::binary_search(punitions.begin(), punitions.end(), lignes[i].Punition)) l.AjouterLigneSelectionnee(int32_t(i) + 1);
  l.InvaliderListe();
}

void TFicheAffSaisiePunition::ActualiserListeEleves(const std::vector<uint32_t>& eleves) {
  Eleves = eleves;
  LabelTitre->SetCaption(TexteBaseVersEcran(DonnerTitreListePunitionsEleves(eleves)));
  ActualiserListe(true);
}

void TFicheAffSaisiePunition::ActualiserSaisieDepuisSelection() {
  std::vector<uint32_t> selection;
  DonnerPunitionsSelectionnees(selection);
  const uint32_t masque = selection.empty() ? 0 : CalculerMasqueCommunPunitions(selection);
  const bool visible = ModeAffichage != 0 && !selection.empty() && (masque & MPU_Modifiables) != 0;
  if (visible) {
    TLumStringList& l = *ListePunition->Liste();
    const auto& lignes = LignesPunitionsAffichees();
    // The current line when it is selected, else the first selected one; in the class list a
    // session line of a multiple detention shows the detention's own row with that session.
    int32_t courante = l.Courant().Y - l.FixedRows() + 1;
    if (!l.EstLigneDonneeSelectionnee(courante)) courante = l.DonnerLigneSelectionnee(1);
    std::vector<size_t> choisies;
    for (int32_t n = 1; n <= l.DonnerNombreLignesSelectionnees(); ++n) choisies.push_back(size_t(l.DonnerLigneSelectionnee(n) - 1));
    uint32_t seance = 0;
    const int32_t montree = ModeClasses ? DonnerLigneSaisieDepuisSelection(choisies, courante - 1, seance) : courante - 1;
    if (montree >= 0 && size_t(montree) < lignes.size())
      Saisie->AfficherSaisiePunition(lignes[size_t(montree)], selection, masque, seance);
  }
  Saisie->PanelFondSaisie->SetVisible(visible && ModeAffichage != 0);
  PanelInterfaceDeSaisie->SetVisible(visible && ModeAffichage == 1);
  Saisie->SetVisible(visible && ModeAffichage == 2);
  ReplacerControles(*this);
  ReplacerControles(*Saisie);
}

void TFicheAffSaisiePunition::ListePunitionSurSelection(TComponent*) { ActualiserSaisieDepuisSelection(); }

void TFicheAffSaisiePunition::ActualiserCriteresEtTitre(const std::vector<uint32_t>& classes) {
  InitialiserFiltrePunitions(Criteres, true);
  Criteres.DebutDemande = ParametresBase().DebutAnneeScolaire;
  Criteres.FinDemande = ParametresBase().FinAnneeScolaire;
  const size_t toutes = Criteres.Classes.size();
  Criteres.Classes = classes;
  std::sort(Criteres.Classes.begin(), Criteres.Classes.end());
  std::vector<std::string> noms;
  for (uint32_t c : Criteres.Classes) noms.push_back(CopieArticle<TArticleClasse>(TableClasse(), c).Nom.Lire());
  const TTexteCritere t =
      DonnerTexteCritere(classes.size(), toutes, noms, "EcnAffRecapRepasAbsRetToutes", "Toutes");
  TLabel& choisies = ControleFiche<TLabel>(*this, "LabelClassesChoisies");
  choisies.SetCaption(TexteBaseVersEcran(t.Texte));
  choisies.Hint = TexteBaseVersEcran(t.Conseil);
  // The natures: every one unless some were chosen.
  const size_t toutesNatures = Criteres.Natures.size();
  if (!NaturesChoisies.empty()) Criteres.Natures = NaturesChoisies;
  std::vector<std::string> natures;
  for (uint32_t n : Criteres.Natures) natures.push_back(DonnerLibelleNaturePunition(n));
  const TTexteCritere tn =
      DonnerTexteCritere(Criteres.Natures.size(), toutesNatures, natures, "EcnAffRecapRepasAbsRetToutes", "Toutes");
  TLabel& naturesChoisies = ControleFiche<TLabel>(*this, "LabelNaturePunitionsChoisies");
  naturesChoisies.SetCaption(TexteBaseVersEcran(tn.Texte));
  naturesChoisies.Hint = TexteBaseVersEcran(tn.Conseil);
  ControleFiche<TPanel>(*this, "PanelCriteres").SetVisible(true);
  ActualiserListe(true);
  LabelTitre->SetCaption(TexteBaseVersEcran(DonnerTitreListePunitions(LignesPunitionsAffichees().size())));
  ReplacerControles(*this);
}

void TFicheAffSaisiePunition::BtnSelectionClassesClick(TComponent*) {
  // The classes are those of the classes side list.
  if (ChoisirClassesCochees()) ActualiserListePunitionsClasses();
}

void TFicheAffSaisiePunition::BtnSelectionPunitionClick(TComponent*) {
  TListeNumerosLocale natures;
  for (uint32_t n : Criteres.Natures) AjouterEnFinDeListeNumeros(n, natures.liste);
  if (!ChoisirNaturesPunitions(natures.liste, {GNP_ExclusionCours, GNP_Retenue, GNP_TIG, GNP_Devoir, GNP_Autre})) return;
  NaturesChoisies.clear();
  for (uint32_t i = 1; i <= natures.liste.nombre; ++i) NaturesChoisies.push_back(DonnerElementListeNumeros(natures.liste, i));
  std::sort(NaturesChoisies.begin(), NaturesChoisies.end());
  ActualiserListePunitionsClasses();
}

void AfficherListePunitionsClasses() {
  ecranPunitionsClassesAffiche = FicheAffListePunition != nullptr;
  if (FicheAffListePunition) {
    FicheAffListePunition->ModeClasses = true;
    FicheAffListePunition->Saisie->Hote = lhpListe;
  }
  ActualiserListePunitionsClasses();
}
void MasquerListePunitionsClasses() { ecranPunitionsClassesAffiche = false; }
void ActualiserListePunitionsClasses() {
  if (ecranPunitionsClassesAffiche && FicheAffListePunition)
    FicheAffListePunition->ActualiserCriteresEtTitre(SelectionAnnexePunitions(LISTE_CLASSES_PUNITIONS));
}

void AfficherListePunitionsEleves() {
  ecranPunitionsElevesAffiche = FicheAffSaisiePunition != nullptr;
  RafraichirListesPunitions();
}

void MasquerListePunitionsEleves() { ecranPunitionsElevesAffiche = false; }

void RafraichirListesPunitions() {
  if (ecranPunitionsElevesAffiche && FicheAffSaisiePunition) FicheAffSaisiePunition->ActualiserListeEleves(SelectionAnnexePunitions(LISTE_ELEVES_PUNITIONS));
}

void EnregistrerFicheAffSaisiePunition() {
  EnregistrerDescriptionFiche("FicheAffSaisiePunition", DescriptionPunitionsEleves(), GestionnairesPunitionsEleves());
  EnregistrerFicheSaisiePunition();
  TCrochetsEcrans& c = CrochetsEcrans();
  c.ActualiserListePunitionSurSelection.Installer(UNITE_LISTE_PUNITIONS, RafraichirListesPunitions);
  // The class list of punishments hands the SMS sending to the lists' launcher (once there is
  // one); a student's punishments send for the punishments selected in them.
  c.ListesPunitionsSanctionsAffichees.Installer(UNITE_LISTE_PUNITIONS, [] {
    return ecranPunitionsClassesAffiche && FicheAffListePunition && bool(CrochetsEcrans().LancerSMSListesPunitionsSanctions);
  });
  c.SaisiePunitionEnModeSMS.Installer(UNITE_LISTE_PUNITIONS, [] {
    std::vector<uint32_t> punitions;
    return ecranPunitionsElevesAffiche && FicheAffSaisiePunition && FicheAffSaisiePunition->DonnerPunitionsSelectionnees(punitions) &&
           !punitions.empty();
  });
}

}  // namespace korvale
