#include "screens/general/ListesLaterales.h"

#include <algorithm>

#include "screens/general/KorColon.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/OngletsAffichage.h"
#include "toolkit/ui/Images.h"
#include "ui/lists/TableDeTri.h"

namespace korvale {

TDescriptionFiche DescriptionListeLaterale(const std::string& s, const std::string& cleTitre, const std::string& titre,
                                           const std::string& libelle) {
  const std::string titreListe = "PanelTitre" + s;
  return {
      {"FicheListe" + s, "TForm", "", Bornes(0, 0, 220, 400), {cleTitre, titre}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"BorderStyle", "bsNone"}}, {}},
      {titreListe, "TPanel", "", Calculer("PlacerTitre", 5, 5, 210, 20), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"SButtonEditerColonnes" + s, "TLumSpeedButton", titreListe, Aligner(alLeft, 20), {}, {}, clNone, 0,
       {{"Flat", "True"}, {"Hint", "Personnaliser les colonnes"}, {"ShowHint", "True"}}},
      {"TitreSelectionListe" + s, "TPanel", titreListe, Aligner(alRight, 40), {"", "0"}, TPoliceFiche(0, fsBold, ""),
       clHighlight, 0, {{"BevelOuter", "bvNone"}}},
      {"TitreListe" + s, "TPanel", titreListe, Aligner(alClient), {}, TPoliceFiche(0, fsBold, ""), clYellow, 0,
       {{"BevelOuter", "bvNone"}}},
      // The title is a row: the label, then the period panel 5 pixels after it. The label's cell
      // is as wide as its text where the period follows it, else a fixed cell that leaves the
      // period panel at 110 (`DisposerListeLaterale`).
      {"Label" + s, "TLabel", "TitreListe" + s, EmpilerLigne(2, 3).Taille(LargeurCaseLibelleListeLaterale, 0),
       {"", libelle}, TPoliceFiche(0, fsBold, ""), clNone, 0, {{"Transparent", "True"}}},
      // The menus window docks the period selector over the side area, never here: the panel is
      // as wide as what stands in it (nothing: no width, so that the title's text has the band)
      // and takes the title's colour.
      {"PanelPeriode", "TPanel", "TitreListe" + s, EmpilerLigne(5).Taille(0, 20), {}, {}, clNone, 0,
       {{"Width", "0"}, {"BevelOuter", "bvNone"}, {"ParentColor", "True"}}},
      // The window stands in the side area's allowance and keeps its list's extent: as wide as
      // the list's columns, at most the allowance.
      {"PanelFenetre" + s, "TPanel", "", Calculer("PlacerFenetre", 5, 30, 210, 360).ReduireAuContenu(), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"Liste" + s, "TLumSortedStringList", "PanelFenetre" + s, Empiler().Taille(0, TPlacement::Reste), {},
       TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "18"}},
       {{"SurSelection", "ListeSurSelection"}}},
  };
}

const TGestionnairesFiche& GestionnairesListeLaterale() {
  static const TGestionnairesFiche gestionnaires = {
      {"ListeSurSelection", &TFicheListeLaterale::ListeSurSelection},
      {"PlacerTitre", &TFicheListeLaterale::PlacerTitre},
      {"PlacerFenetre", &TFicheListeLaterale::PlacerFenetre},
  };
  return gestionnaires;
}

TFicheListeLaterale::TFicheListeLaterale(TComponent* AOwner, const std::string& s, const TDescriptionFiche& description,
                                         const TGestionnairesFiche& gestionnaires)
    : TForm(AOwner) {
  ConstruireFiche(*this, description, gestionnaires);
  PanelFenetre = &ControleFiche<TPanel>(*this, "PanelFenetre" + s);
  PanelTitre = &ControleFiche<TPanel>(*this, "PanelTitre" + s);
  SButtonEditerColonnes = &ControleFiche<TLumSpeedButton>(*this, "SButtonEditerColonnes" + s);
  TitreListe = &ControleFiche<TPanel>(*this, "TitreListe" + s);
  Libelle = &ControleFiche<TLabel>(*this, "Label" + s);
  PanelPeriode = &ControleFiche<TPanel>(*this, "PanelPeriode");
  TitreSelectionListe = &ControleFiche<TPanel>(*this, "TitreSelectionListe" + s);
  ListeTriee = &ControleFiche<TLumSortedStringList>(*this, "Liste" + s);
  titreDessine_ = PanelTitre->BoundsRect();
  fenetreDessinee_ = PanelFenetre->BoundsRect();
  TFont police = TitreSelectionListe->Font();
  police.Color = clHighlightText;
  TitreSelectionListe->SetFont(police);
  Liste().SetLumOptions(AvecMultiSelec);
  ReplacerControles(*this);
}

// The title strip spans the area it stands in (the main window, or the side area that docks it)
// within a margin of 5. Until the side area gives its room, the strip and the window keep their
// designed places.
TRect TFicheListeLaterale::PlacerTitre() {
  if (LargeurMaximum < 0) return titreDessine_;
  const TWinControl* zone = PanelTitre->Parent();
  return Rect(5, 5, (zone && zone != this ? zone->ClientWidth() : LargeurClientFenetre) - 5, 25);
}

// The side area's allowance: at most `LargeurMaximum` wide, under the title bar (or under the
// docked ordered-subject panel); the window keeps its list's extent within it.
TRect TFicheListeLaterale::PlacerFenetre() {
  if (LargeurMaximum < 0) return fenetreDessinee_;
  // No wider than the room the side area gives it: what the list cannot show there, its scroll
  // bar reaches.
  int32_t largeur = LargeurMaximum;
  const TWinControl* zone = PanelFenetre->Parent();
  if (zone == this) zone = nullptr;
  if (zone) largeur = std::min(largeur, zone->ClientWidth() - 5);
  TPlaceListeClasses p = PlacerListeClasses(largeur, HauteurDisponibleFenetre, OrdreAccroche);
  // Nor lower than the side area leaves, 5 pixels kept: what stands over the area (the period
  // selector with its free dates) takes its room from the list.
  if (zone) p.Hauteur = std::max(std::min(p.Hauteur, zone->ClientHeight() - p.Haut - 5), 0);
  return Rect(p.Gauche, p.Haut, p.Gauche + p.Largeur, p.Haut + p.Hauteur);
}

void TFicheListeLaterale::ListeSurSelection(TComponent*) {
  if (SurSelectionListe) SurSelectionListe();
}

TGardeSelectionListeAnnexe::TGardeSelectionListeAnnexe() {
  InitialiserListeNumeros(selection_);
  if (GenreListeAnnexe < NombreListesAnnexes && ListesAnnexes[GenreListeAnnexe].SauverSelection)
    ListesAnnexes[GenreListeAnnexe].SauverSelection(selection_);
}

TGardeSelectionListeAnnexe::~TGardeSelectionListeAnnexe() {
  if (GenreListeAnnexe < NombreListesAnnexes && ListesAnnexes[GenreListeAnnexe].RestaurerSelection)
    ListesAnnexes[GenreListeAnnexe].RestaurerSelection(selection_);
  LibererListeNumeros(selection_);
}

void InstallerListeLaterale(uint8_t genre, TFicheListeLaterale& fiche, PXi* table, void (*remplir)()) {
  TListeAnnexe& annexe = ListesAnnexes[genre];
  TFicheListeLaterale* f = &fiche;
  annexe.Liste = fiche.ListeTriee;
  annexe.Actualiser = [remplir] { return remplir(), 0; };
  annexe.SauverSelection = [genre](TListeNumeros& selection) {
    LibererListeNumeros(selection);
    CopierListeNumeros(ListesAnnexes[genre].Selection, selection);
  };
  annexe.RestaurerSelection = [f, table](TListeNumeros& selection) {
    SelectionnerLignesDeTri(f->Liste(), *table, selection);
  };
}

void DesinstallerListeLaterale(uint8_t genre) {
  TListeAnnexe& annexe = ListesAnnexes[genre];
  annexe.Liste = nullptr;
  annexe.Actualiser = nullptr;
  annexe.SauverSelection = nullptr;
  annexe.RestaurerSelection = nullptr;
}

void EcrireClesDeTri(PXi table, TTableDomaine& domaine, const std::function<void(TLigneDeTri& ligne)>& cles) {
  if (!table || !domaine.Xi()) return;
  TTableDomaine::TPosition position(domaine);
  const uint32_t nombre = DonnerNombreArticlesXi(table);
  for (uint32_t numero = 1; numero <= nombre; ++numero) {
    if (!LireArticleXi(table, numero)) continue;
    TLigneDeTri ligne = LigneDeTri(table);
    if (!LireArticleXi(domaine.Xi(), uint32_t(ligne.Numero))) continue;
    cles(ligne);
    LireArticleXi(table, numero);
    LigneDeTri(table) = ligne;
    ModifierXi(table);
  }
}

void SelectionnerLignesDeTri(TLumStringList& l, PXi table, const TListeNumeros& selection) {
  l.ViderSelection();
  if (!table) return;
  TGardePositionXi position(table);
  uint32_t p = 0;
  for (uint32_t ligne = 1; PositionnerXi(table, 1, ligne); ++ligne)
    if (RechercherDansListeNumeros(uint32_t(LigneDeTri(table).Numero), selection, p))
      l.AjouterLigneSelectionnee(int32_t(ligne));
}

std::vector<uint32_t> LireLignesSelectionneesDeTri(const TLumStringList& l, PXi table) {
  std::vector<uint32_t> numeros;
  if (!table) return numeros;
  for (int32_t k = 1; k <= l.DonnerNombreLignesSelectionnees(); ++k)
    if (PositionnerXi(table, 1, uint32_t(l.DonnerLigneSelectionnee(k))))
      numeros.push_back(uint32_t(LigneDeTri(table).Numero));
  return numeros;
}

void AfficherTitreListeLaterale(TFicheListeLaterale& f, const std::string& prefixe, bool sansLignes, int32_t lignes,
                                int32_t total, const std::string& separateur) {
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = f.Libelle->Font();
  // The label starts 2 pixels in; the period panel, 5 pixels after the label where it follows it
  // (as wide as what stands in it: empty, it takes the gap alone).
  const int32_t bande = f.TitreListe->ClientWidth() - 2;
  const int32_t place = f.PeriodeSuitLibelle ? bande - 5 - f.PanelPeriode->Width()
                                             : std::min(bande, LargeurCaseLibelleListeLaterale);
  const TTitresListeClasses t = TitresListeClasses(
      prefixe, sansLignes, lignes, total, f.Liste().DonnerNombreLignesSelectionnees(),
      [&mesure](const std::string& texte) { return mesure.Canvas().TextWidth(texte); }, place, separateur);
  f.Libelle->SetCaption(t.Libelle);
  f.TitreSelectionListe->SetCaption(t.Selection);
  // The period panel that follows the label follows its new text; nothing else moves.
  ReplacerPile(f, *f.TitreListe);
}

void AppliquerPolicesListeLaterale(TFicheListeLaterale& f, uint8_t genreListe) {
  TLumStringList& l = f.Liste();
  TFont police = l.Font();
  police.SetSize(TailleFonteListeClasses(uint8_t(ClasseLargeurFenetre)));
  l.SetFont(police);
  l.Canvas().Font = police;
  l.SetDefaultRowHeight(HauteurLigneListeClasses(uint8_t(ClasseHauteurFenetre)));
  for (int32_t numero = 1; numero <= l.DonnerNombreColonnes(); ++numero) {
    if (!l.EstColonneVisible(numero)) continue;
    std::string nom;
    l.DonnerNomColonne(numero, nom);
    if (RechercherColonneListe(genreListe, nom))
      l.DefinirLargeurColonneParNom(nom, ColonneListeCourante().Largeurs[std::clamp<int32_t>(ClasseLargeurFenetre, 1, 10) - 1]);
  }
  AjusterColonnesListeLaterale(f);
}

void AjusterColonnesListeLaterale(TFicheListeLaterale& f) {
  if (f.Liste().ElargirColonnesAuContenu() && f.LargeurMaximum >= 0) ReplacerControles(f);
}

void DisposerTitreListeLaterale(TFicheListeLaterale& f, bool periodeSuitLibelle) {
  f.PeriodeSuitLibelle = periodeSuitLibelle;
  DefinirTailleEmpilee(f, *f.Libelle, periodeSuitLibelle ? 0 : LargeurCaseLibelleListeLaterale, 0);
}

void DisposerListeLaterale(TFicheListeLaterale& f, uint8_t genreListe, int32_t largeurMaximum) {
  AppliquerPolicesListeLaterale(f, genreListe);
  f.LargeurMaximum = largeurMaximum;
  f.OrdreAccroche = false;
  DisposerTitreListeLaterale(f, false);
  ReplacerControles(f);
}

}  // namespace korvale
