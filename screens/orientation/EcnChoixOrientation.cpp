/*
 * Translates between three numberings of an orientation step: its own number, its row in the steps
 * list, and the column of its wording, the last two chosen by the period mode of the classes.
 * Actualiser works out the mode, counts the rows, then selects again the rows of the remembered
 * steps. In the other direction, a selection in the list goes through ValiderChoixEtapes, which
 * stores step numbers in two globals and calls the statistics hook. The list's panel is borrowed
 * by another window between AfficherListeEtapes and MasquerListeEtapes, and must return to its own
 * form before that form is freed.
 */
#include "screens/orientation/EcnChoixOrientation.h"

#include <algorithm>
#include <array>

#include "domain/structure/KorClasse.h"
#include "domain/structure/KorClasseParcours.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionCourante.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// These hold step numbers, not rows, so they keep their meaning when the mode changes: step 2 is
// row 3 with trimesters but row 1 in the year mode.
uint8_t PremiereEtapeChoisie = 0, SecondeEtapeChoisie = 0;
bool ListeEtapesAffichee = false;

namespace {

uint32_t NiveauClasse(uint32_t classe) { return CopieArticle<TArticleClasse>(TableClasse(), classe).Niveau; }

// A step's names: list and title wordings, in the columns trimesters, semesters, mixed, and
// year (which stands for any other mode). Texts in Windows-1252.
struct TNomsEtape {
  TLibelleEtape Liste[4], Titre[4];
};
// The year is the last column, so the loop over the three named periods can stop before it.
constexpr size_t COLONNE_ANNEE = 3;
// The result stays within 0 to 3 whatever the byte, so it can index the wordings unchecked. Mode 4
// gives column 2 and mode 3 gives column 3 through the default.
size_t ColonneMode(uint8_t mode) {
  switch (mode) {
    case MODE_PERIODES_TRIMESTRES: return 0;
    case MODE_PERIODES_SEMESTRES: return 1;
    case MODE_PERIODES_MIXTE: return 2;
    default: return COLONNE_ANNEE;
  }
}

// The table is built once, at the first call, and step n sits at index n - 1.
const std::array<TNomsEtape, 6>& NomsEtapes() {
  static const std::array<TNomsEtape, 6> noms = [] {
    std::array<TNomsEtape, 6> n;
    // Steps 1 to 4 name their phase by the period that holds it; the year says no period.
    struct TPhase {
      const char* Suffixe[3];
      const char* Periode[3];
    };
    // The first three strings go into the translation keys, the next three into the French texts.
    const TPhase premiere{{"T2", "S1", "P1"}, {"T2", "S1", "P1"}}, finale{{"T3", "S2", "P2"}, {"T3", "S2", "P2"}};
    // The period comes before the wording in a list key and after it in a title key. Step 1 with
    // semesters gets "EcnChoixOrientationS1DemandeF" for the list and
    // "EcnChoixOrientationDemandeFS1" for the title, with the texts "Demande famille S1" and
    // "Demandes des familles S1".
    auto remplir = [&n](int etape, const TPhase& phase, const char* debutListe, const char* finTitre,
                        const char* texteListe, const char* texteTitre, TLibelleEtape anneeListe,
                        TLibelleEtape anneeTitre) {
      for (size_t c = 0; c < 3; ++c) {
        const std::string p = phase.Suffixe[c];
        n[size_t(etape - 1)].Liste[c] = {"EcnChoixOrientation" + p + debutListe,
                                         std::string(texteListe) + " " + phase.Periode[c]};
        n[size_t(etape - 1)].Titre[c] = {std::string("EcnChoixOrientation") + finTitre + p,
                                         std::string(texteTitre) + " " + phase.Periode[c]};
      }
      // The year's wordings arrive by value, so moving them leaves the caller's constants intact
      // for the next step that shares them.
      n[size_t(etape - 1)].Liste[COLONNE_ANNEE] = std::move(anneeListe);
      n[size_t(etape - 1)].Titre[COLONNE_ANNEE] = std::move(anneeTitre);
    };
    // The literals are split after \xE9 because a hexadecimal escape swallows the hex digits that
    // follow, and the "c" of "cision" is one.
    const TLibelleEtape demande{"EcnChoixOrientationDemandeFamille", "Demande famille"},
        demandes{"EcnChoixOrientationDemandeDesFamilles", "Demandes des familles"},
        avis{"EcnChoixOrientationAvisDuConseil", "Avis du conseil"},
        decision{"EcnChoixOrientationDecision", "D\xE9" "cision du conseil"};
    // Step 1 gets a year wording although the year's rows skip it, so asking directly for step 1
    // in mode 3 still gives a name.
    remplir(1, premiere, "DemandeF", "DemandeF", "Demande famille", "Demandes des familles", demande, demandes);
    remplir(2, finale, "DemandeF", "DemandeF", "Demande famille", "Demandes des familles", demande, demandes);
    remplir(3, premiere, "AvisConseil", "AvisConseil", "Avis du conseil", "Avis du conseil", avis, avis);
    remplir(4, finale, "Decision", "Decision", "D\xE9" "cision", "D\xE9" "cision du conseil", decision, decision);
    const TLibelleEtape definitive{"EcnChoixOrientationDecisionDef", "D\xE9" "cision d\xE9" "finitive"},
        effective{"EcnChoixOrientationOrientationEff", "Orientation effective"};
    // Steps 5 and 6 belong to no period: one wording serves the four columns, for the list and the
    // title alike.
    for (size_t c = 0; c < 4; ++c) {
      n[4].Liste[c] = n[4].Titre[c] = definitive;
      n[5].Liste[c] = n[5].Titre[c] = effective;
    }
    return n;
  }();
  return noms;
}

// The steps of the rows, by mode: the year has no first phase.
constexpr uint8_t ETAPES_ANNEE[] = {2, 4, 5, 6}, ETAPES_AUTRES[] = {1, 3, 2, 4, 5, 6};

}  // namespace

// The loop stops at the first class that differs: modes 1, 1, 2 give 4, while 2, 2 give 2.
uint8_t DonnerModePeriodesClasses(const std::vector<uint32_t>& classes) {
  if (classes.empty()) return MODE_PERIODES_MIXTE;
  const uint8_t mode = CopieArticle<TArticleClasse>(TableClasse(), classes.front()).Notation;
  for (const uint32_t classe : classes)
    if (CopieArticle<TArticleClasse>(TableClasse(), classe).Notation != mode) return MODE_PERIODES_MIXTE;
  return mode;
}

uint8_t DonnerModePeriodesClasses() { return DonnerModePeriodesClasses(SelectionCourante().Classes); }

uint32_t DonnerNiveauCommunClasses(const std::vector<uint32_t>& classes) {
  if (classes.empty()) return 0;
  uint32_t niveau = NiveauClasse(classes.front());
  if (niveau == 0) return 0;
  // The overload called here takes a level, not a list, since a number does not convert implicitly
  // to a vector. The walk shares `niveau` by reference, and what it holds afterwards is the
  // result.
  TableClasse().ParcourirNumeros(classes, [&niveau] { return DonnerNiveauCommunClasses(niveau); });
  return niveau;
}

// Genre 0, which DonnerGenreEtape gives for a row out of range, yields an empty name. Any
// `variante` other than 1 reads the list wording. Step 2, variante 1, trimesters: index 1, column
// 0, text "Demandes des familles T3".
TLibelleEtape DonnerLibelleEtapeOrientation(uint8_t genre, int32_t variante, uint8_t mode) {
  if (genre < 1 || genre > 6) return {};
  const TNomsEtape& noms = NomsEtapes()[size_t(genre - 1)];
  return (variante == 1 ? noms.Titre : noms.Liste)[ColonneMode(mode)];
}

void DonnerLibelleEtapeOrientation(uint8_t genre, int32_t variante, uint8_t mode, std::string& texte) {
  const TLibelleEtape libelle = DonnerLibelleEtapeOrientation(genre, variante, mode);
  // An empty key skips the translation and still overwrites `texte`, so no earlier text is left in
  // it.
  texte = libelle.Cle.empty() ? std::string() : TexteCleVersEcran(libelle.Cle, libelle.Texte.c_str());
}

// These counts must equal the lengths of ETAPES_ANNEE and ETAPES_AUTRES, because DonnerGenreEtape
// relies on them as its bounds check.
int32_t DonnerNombreLignesEtapes(uint8_t mode) { return mode == MODE_PERIODES_ANNEE ? 4 : 6; }

uint8_t DonnerGenreEtape(int32_t ligne, uint8_t mode) {
  if (ligne < 1 || ligne > DonnerNombreLignesEtapes(mode)) return 0;
  // Rows count from 1, the arrays from 0: row 3 is step 5 in the year mode and step 2 in the
  // others.
  return (mode == MODE_PERIODES_ANNEE ? ETAPES_ANNEE : ETAPES_AUTRES)[ligne - 1];
}

// Searches the rows for the step, so it follows the two arrays without a table of its own. Step 4
// is row 2 in the year mode and row 4 elsewhere; step 3 has no row in the year mode and gives 0.
int32_t DonnerLigneEtape(uint8_t genre, uint8_t mode) {
  for (int32_t ligne = 1; ligne <= DonnerNombreLignesEtapes(mode); ++ligne)
    if (genre != 0 && DonnerGenreEtape(ligne, mode) == genre) return ligne;
  return 0;
}

std::vector<int32_t> DonnerLignesEtapesChoisies(uint8_t mode) {
  std::vector<int32_t> lignes;
  for (const uint8_t etape : {PremiereEtapeChoisie, SecondeEtapeChoisie})
    if (const int32_t ligne = DonnerLigneEtape(etape, mode); ligne != 0) lignes.push_back(ligne);
  // Step order is not row order: with trimesters, steps 5 and 3 give rows 5 and 2, sorted to 2 and
  // 5. The same step held twice leaves one row.
  std::sort(lignes.begin(), lignes.end());
  lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
  return lignes;
}

void ValiderChoixEtapes(std::vector<int32_t>& lignes, uint8_t mode) {
  if (!lignes.empty()) {
    // The cut is made in the caller's vector, which is how the list's handler learns that it must
    // redraw the selection. With trimesters, rows 2, 4, 6 become 2, 4 and store steps 3 and 4.
    if (lignes.size() > 2) lignes.resize(2);
    PremiereEtapeChoisie = DonnerGenreEtape(lignes[0], mode);
    SecondeEtapeChoisie = lignes.size() == 2 ? DonnerGenreEtape(lignes[1], mode) : 0;
  }
  if (const auto& calcul = CrochetsChoixOrientation().CalculEtapesChoisies) calcul();
}

// ---------------------------------------------------------------- the steps list window

TFicheListeChoixOrientation* FicheListeChoixOrientation = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeChoixOrientation);

namespace {

// A starting height: Actualiser replaces it with that of the window's size class.
constexpr int32_t kHauteurLigneEtapes = 19;

// Row N is the step of row N in the list's mode.
class TGestionEtapes : public TGestionAffichageEnMemoire {
 public:
  explicit TGestionEtapes(const TFicheListeChoixOrientation& fiche)
      : TGestionAffichageEnMemoire({"ColLibelleChoixOrientation", "ColLibelleChoixOrientation"}), fiche_(fiche) {}
  // The mode is read from the form at each call, so a new mode needs a recount but no new object.
  void CompterLignes() override { NombreLignes = DonnerNombreLignesEtapes(fiche_.Mode); }
  void DonnerTexteCelluleAPosition(const std::string&, uint32_t position, std::string& texte) override {
    DonnerLibelleEtapeOrientation(DonnerGenreEtape(int32_t(position), fiche_.Mode), 0, fiche_.Mode, texte);
    // The label comes out in the screen's encoding and is turned back into the base's before the
    // list gets it.
    texte = TexteEcranVersBase(texte);
  }

 private:
  const TFicheListeChoixOrientation& fiche_;
};

// Everything hangs from PanelChoixOrientation, so docking moves that single panel while the form
// stays behind.
TDescriptionFiche ConstruireDescriptionListeEtapes() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  return {
      {"FicheListeChoixOrientation", "TForm", "", Bornes(0, 0, 200, 220), {"", "Etapes"}, TPoliceFiche(8, 0, "Arial"),
       clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelChoixOrientation", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite,
       0, plat},
      {"PanelTitreChoixOrientation", "TPanel", "PanelChoixOrientation", Empiler(0, 0).Taille(TPlacement::Reste, 20),
       {}, {}, clMaroon, 0, plat},
      {"LabelChoixOrientation", "TLabel", "PanelTitreChoixOrientation", EmpilerLigne(5, 3),
       {"EcnChoixOrientationEtapesOrientation", "Etapes de l'orientation"}, TPoliceFiche(8, fsBold), clNone, 0,
       {{"Transparent", "True"}}},
      {"PanelListeChoixOrientation", "TPanel", "PanelChoixOrientation", Empiler(5, 0).Taille(TPlacement::Reste, 0), {},
       {}, clWhite, 0, plat},
      {"ListeChoixOrientation", "TLumStringList", "PanelListeChoixOrientation", Empiler(0, 2), {}, {}, clNone, 0,
       {{"DefaultRowHeight", std::to_string(kHauteurLigneEtapes)}, {"FixedRows", "0"}, {"ScrollBars", "ssNone"}},
       {{"SurSelection", "ListeChoixOrientationSurSelection"}}},
  };
}

const TDescriptionFiche& DescriptionListeEtapes() {
  static const TDescriptionFiche d = ConstruireDescriptionListeEtapes();
  return d;
}

// The name on the left must match the SurSelection entry of the description.
const TGestionnairesFiche& GestionnairesListeEtapes() {
  using F = TFicheListeChoixOrientation;
  static const TGestionnairesFiche g = {
      {"ListeChoixOrientationSurSelection", &F::ListeChoixOrientationSurSelection},
  };
  return g;
}

}  // namespace

TFicheListeChoixOrientation::TFicheListeChoixOrientation(TComponent* AOwner) : TForm(AOwner) {
  // The controls must be built before ControleFiche can look them up by name.
  ConstruireFiche(*this, DescriptionListeEtapes(), GestionnairesListeEtapes());
  PanelChoixOrientation = &ControleFiche<TPanel>(*this, "PanelChoixOrientation");
  ListeChoixOrientation = &ControleFiche<TLumStringList>(*this, "ListeChoixOrientation");
  ControleFiche<TLabel>(*this, "LabelChoixOrientation").ChangeFont([](TFont& f) { f.Color = clWhite; });
  // The tab index is checked before it is used on the table; a tab whose colour is clBtnFace
  // leaves the description's maroon.
  if (OngletCourant < NombreOngletsAffichage && OngletsAffichage[OngletCourant].CouleurTitre != clBtnFace)
    ControleFiche<TPanel>(*this, "PanelTitreChoixOrientation").SetColor(OngletsAffichage[OngletCourant].CouleurTitre);
  // The columns are declared with a reference to this object, so it has to exist first.
  gestion_ = std::make_unique<TGestionEtapes>(*this);
  TOptionsColonnesTexte options;
  options.PreparerCellule = [](TCanvas& canvas, const std::string&, uint32_t) { canvas.Font.Style = fsBold; };
  DeclarerColonnesTexte(*ListeChoixOrientation, *gestion_, {{"ColLibelleChoixOrientation", 120, "", "", false, 0, 0}},
                        options);
  // Multiple selection lets more than two rows be picked; the limit of two is applied afterwards
  // in the selection handler.
  ListeChoixOrientation->SetLumOptions(TLumOptions(AvecMultiSelec));
}

// Defined here because the header only declares TGestionAffichageListe, and destroying the
// unique_ptr needs the complete type.
TFicheListeChoixOrientation::~TFicheListeChoixOrientation() = default;

void TFicheListeChoixOrientation::Actualiser() {
  // The font and row height of the window's size class.
  TLumStringList& l = *ListeChoixOrientation;
  // Clamped before it is narrowed to a byte: 0 becomes 1 and 14 becomes 10.
  const uint8_t classe = uint8_t(std::clamp(ClasseLargeurFenetre, 1, 10));
  if (l.Font().Size() != TailleFonteListeClasses(classe)) {
    TFont police = l.Font();
    police.SetSize(TailleFonteListeClasses(classe));
    l.SetFont(police);
    l.Canvas().Font = police;
  }
  l.SetDefaultRowHeight(HauteurLigneListeClasses(classe));
  // The mode must be set before CompterLignes, which takes the row count from it. The classes come
  // from DonnerSelectionListeAnnexe(3), not from the selection read by the form without argument.
  Mode = DonnerModePeriodesClasses(DonnerSelectionListeAnnexe(3));
  gestion_->CompterLignes();
  ActualiserLignesTexte(*ListeChoixOrientation, *gestion_);
  // The old rows are cleared because they may now stand for other steps: steps 2 and 4 are rows 3
  // and 4 with trimesters, 1 and 2 in the year mode.
  ListeChoixOrientation->ViderSelection();
  for (const int32_t ligne : DonnerLignesEtapesChoisies(Mode)) ListeChoixOrientation->AjouterLigneSelectionnee(ligne);
  ListeChoixOrientation->Invalidate();
  ReplacerControles(*this);
}

// Every row past the second is dropped from the selection; the steps chosen are computed.
void TFicheListeChoixOrientation::ListeChoixOrientationSurSelection(TLumCustomAbstractList*) {
  TLumStringList& l = *ListeChoixOrientation;
  std::vector<int32_t> lignes;
  for (int32_t n = 1; n <= l.DonnerNombreLignesSelectionnees(); ++n) lignes.push_back(l.DonnerLigneSelectionnee(n));
  const size_t avant = lignes.size();
  // An emptied selection stops here, so the remembered steps stay and the hook is not called.
  if (lignes.empty()) return;
  ValiderChoixEtapes(lignes, Mode);
  if (lignes.size() != avant) {
    l.ViderSelection();
    for (const int32_t ligne : lignes) l.AjouterLigneSelectionnee(ligne);
    l.Invalidate();
  }
}

// The flag makes a second call do nothing until MasquerListeEtapes clears it. The panel is hidden
// while it changes parent, and the rows are filled once it is in place.
void AfficherListeEtapes(TWinControl* Panneau) {
  if (ListeEtapesAffichee || Panneau == nullptr) return;
  ListeEtapesAffichee = true;
  CreerFicheMemorisee(FicheListeChoixOrientation);
  TFicheListeChoixOrientation& f = *FicheListeChoixOrientation;
  f.PanelChoixOrientation->Hide();
  DockerEmpile(f, *f.PanelChoixOrientation, *Panneau, Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste));
  f.PanelChoixOrientation->Show();
  f.Actualiser();
}

void MasquerListeEtapes() {
  if (!ListeEtapesAffichee) return;
  if (TFicheListeChoixOrientation* f = FicheListeChoixOrientation) {
    f->PanelChoixOrientation->Hide();
    // The panel goes back to its own form before the form is freed, so the host panel is not left
    // holding a child of a destroyed form.
    DockerEmpile(*f, *f->PanelChoixOrientation, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    f->PanelChoixOrientation->Show();
    LibererFicheMemorisee(FicheListeChoixOrientation);
  }
  // Cleared even when the form is already gone, so that the list can be shown again.
  ListeEtapesAffichee = false;
}

void ActualiserListeEtapes() {
  if (ListeEtapesAffichee && FicheListeChoixOrientation != nullptr) FicheListeChoixOrientation->Actualiser();
}

void EnregistrerFicheListeChoixOrientation() {
  EnregistrerDescriptionFiche("FicheListeChoixOrientation", DescriptionListeEtapes(), GestionnairesListeEtapes());
}

}  // namespace korvale
