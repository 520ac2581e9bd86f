// korvale-demo: opens a form of the toolkit by name, in a real window (SDL2), or
// renders it headless to a PNG after scripted input.
//
//   korvale-demo --list
//   korvale-demo [--trace] NAME
//       real window; with --trace, prints where the form and its named controls
//       are ("fiche NAME x y w h", "controle NAME x y" at their centres), then one
//       line per click and per change of text, for scripts driving the window.
//   korvale-demo --snapshot OUT.png [--click CONTROL | --type TEXT]... NAME
//       headless session: the same input through the same dispatcher, then the
//       form's window image as a PNG.
// Forms are made by the launcher's table (`Fiches`); screens join it later.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/DialogsCouleur.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/HtmlLite.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/sdl/BackendSDL.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/BCFlatBoutonImage.h"
#include "ui/controls/BCPopupMenu.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/LumEdit.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/dialogs/VCLSelec.h"
#include "ui/grids/Grille.h"
#include "ui/calendar/CustomDomaine.h"
#include "ui/grids/Blocs.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/grids/VclGrapheBarre.h"
#include "ui/grids/JourneeCours.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"
#include "ui/messages/VclDialogue.h"

using namespace korvale;

namespace {

bool trace = false;

void Tracer(const std::string& ligne) {
  if (!trace) return;
  std::cout << ligne << std::endl;
}

// The demonstration form: a label counting the clicks of a button, and an edit; a description
// read by the form builder, its handlers bound by name.
class TFicheDemo : public TForm {
 public:
  explicit TFicheDemo(TComponent* AOwner);
  void BoutonOkClick(TComponent*) {
    ++clics_;
    ControleFiche<TLabel>(*this, "Etiquette").SetCaption("Clics : " + std::to_string(clics_));
    Tracer("clic BoutonOk");
  }
  void SaisieChange(TComponent*) { Tracer("texte Saisie " + ControleFiche<TEdit>(*this, "Saisie").Text()); }
  void SaisieEnter(TComponent*) { Tracer("focus Saisie"); }

 private:
  int clics_ = 0;
};

const TDescriptionFiche DescriptionDemo = {
    {"FicheDemo", "TForm", "", Bornes(40, 40, 360, 170), {"", "D\xC3\xA9mo Korvale"}},
    {"Etiquette", "TLabel", "", Bornes(16, 16, 200, 20), {"", "Clics : 0"}},
    {"BoutonOk", "TButton", "", Bornes(16, 44, 120, 28), {"", "Cliquer"}, {}, clNone, 0, {}, {{"OnClick", "BoutonOkClick"}}},
    {"Saisie", "TEdit", "", Bornes(16, 88, 220, 24), {}, {}, clNone, 0, {},
     {{"OnChange", "SaisieChange"}, {"OnEnter", "SaisieEnter"}}},
};
const TGestionnairesFiche GestionnairesDemo = {
    {"BoutonOkClick", &TFicheDemo::BoutonOkClick},
    {"SaisieChange", &TFicheDemo::SaisieChange},
    {"SaisieEnter", &TFicheDemo::SaisieEnter},
};

TFicheDemo::TFicheDemo(TComponent* AOwner) : TForm(AOwner) { ConstruireFiche(*this, DescriptionDemo, GestionnairesDemo); }

TCustomForm* CreerFicheDemo() { return new TFicheDemo(&Application()); }

// The drop-down controls: a combo box and a date picker, each tracing the user's choice.
TCustomForm* CreerFicheListes() {
  auto* f = new TForm(&Application());
  f->SetName("FicheListes");
  f->SetCaption("Listes Korvale");
  f->SetBounds(40, 40, 360, 220);
  auto* combo = new TComboBox(f);
  combo->SetName("Combo");
  combo->SetParent(f);
  combo->SetStyle(csDropDownList);
  combo->SetBounds(16, 16, 180, 21);
  combo->Items().Assign({"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi"});
  combo->SetItemIndex(0);
  combo->OnChange = [combo](TComponent*) { Tracer("choix Combo " + combo->Text()); };
  auto* date = new TDateTimePicker(f);
  date->SetName("Date");
  date->SetParent(f);
  date->SetBounds(16, 56, 120, 21);
  date->SetDate(EncoderDate(2026, 12, 13));
  date->OnChange = [date](TComponent*) { Tracer("choix Date " + date->Texte()); };
  return f;
}

// Texts: a spelling-checked memo, a marked-up view with a link, and the file and
// colour dialogs behind two buttons, each tracing what the user did.
TCustomForm* CreerFicheTextes() {
  auto* f = new TForm(&Application());
  f->SetName("FicheTextes");
  f->SetCaption("Textes Korvale");
  f->SetBounds(40, 40, 420, 330);
  auto* correcteur = new TCorrecteurOrthographique(f);
  correcteur->SetName("Correcteur");
  auto* memo = new TMemoOrthographe(f);
  memo->SetName("Appreciation");
  memo->SetParent(f);
  memo->SetBounds(16, 16, 380, 80);
  memo->SetCorrecteur(correcteur);
  memo->SetText("Bon trimèstre, élève sérieux.");
  memo->OnChange = [memo](TComponent*) { Tracer("texte Appreciation " + memo->Text()); };
  auto* vue = new ThtmlLite(f);
  vue->SetName("Conseils");
  vue->SetParent(f);
  vue->SetBounds(16, 108, 380, 130);
  vue->SetMargins(5, 5);
  vue->LoadFromString(
      "<b><big>Construction d'une base</big></b><p>Vous récupérez :<br>&#8226; Les matières<br>"
      "&#8226; Les <i>professeurs</i><br>&#8226; Les <font color=\"#C00000\">élèves</font></p>"
      "<a href=\"aide:construction\">Plus de conseils</a>");
  vue->OnHotSpotClick = [](TComponent*, const std::string& url, bool& traite) {
    Tracer("lien Conseils " + url);
    traite = true;
  };
  auto* ouvrir = new TButton(f);
  ouvrir->SetName("BoutonOuvrir");
  ouvrir->SetParent(f);
  ouvrir->SetBounds(16, 252, 120, 28);
  ouvrir->SetCaption("Ouvrir...");
  ouvrir->OnClick = [f](TComponent*) {
    TOpenDialog d(f);
    d.Filter = "Bases (*.kor)|*.kor|Tous les fichiers (*.*)|*.*";
    if (d.Execute()) Tracer("fichier " + d.FileName);
  };
  auto* couleur = new TButton(f);
  couleur->SetName("BoutonCouleur");
  couleur->SetParent(f);
  couleur->SetBounds(148, 252, 120, 28);
  couleur->SetCaption("Couleur...");
  couleur->OnClick = [f](TComponent*) {
    TColorDialog d(f);
    if (d.Execute()) Tracer("couleur " + std::to_string(d.Color));
  };
  return f;
}

// The UI library: a panel of the library's buttons asking a question and showing a timed
// notice in the library's message boxes, over a list with named columns and a creation row.
TCustomForm* CreerFicheBibliotheque() {
  InitialiserComposantsUI();
  auto* f = new TForm(&Application());
  f->SetName("FicheBibliotheque");
  f->SetCaption("Biblioth\xC3\xA8que Korvale");
  f->SetBounds(40, 40, 420, 260);
  auto* barre = new TLumPanel(f);
  barre->SetName("Barre");
  barre->SetParent(f);
  barre->SetAlign(alTop);
  barre->SetHeight(36);
  barre->SetBevelInner(bvLowered);
  auto bouton = [&](const char* nom, const char* titre, int32_t gauche) {
    auto* b = new TLumSpeedButton(f);
    b->SetName(nom);
    b->SetParent(barre);
    b->SetBounds(gauche, 5, 110, 26);
    b->SetCaption(titre);
    return b;
  };
  bouton("BoutonQuestion", "Question", 8)->OnClick = [](TComponent*) {
    int32_t r = AfficherMessage(true, "Supprimer l'\xE9l\xE8ve ?\\crlf\\Cette op\xE9ration est d\xE9" "finitive.",
                                "Suppression", 1, 3, nullptr, 0, 0, 0, true);
    Tracer("reponse " + std::to_string(r));
  };
  bouton("BoutonNotice", "Notice", 124)->OnClick = [](TComponent*) {
    AfficherMessageTemporise("Sauvegarde termin\xE9" "e.", "", 5000, 0, 8, 0, true);
  };
  auto* moyenne = new TLumEdit(f);
  moyenne->SetName("Moyenne");
  moyenne->SetParent(barre);
  moyenne->SetBounds(244, 7, 73, 22);
  moyenne->MinValue = 0;
  moyenne->MaxValue = 20;
  moyenne->SetValue(12.5);
  moyenne->OnChange = [moyenne](TComponent*) { Tracer("texte Moyenne " + moyenne->Text()); };
  moyenne->OnInvalidEntry = [](TComponent*) { Tracer("hors limites Moyenne"); };
  auto* liste = new TLumStringList(f);
  liste->SetName("Eleves");
  liste->SetParent(f);
  liste->SetAlign(alClient);
  liste->SetLumOptions(AvecCreation | AvecMultiSelec);
  liste->SetFixedRows(2);
  liste->SetFixedCols(0);
  liste->SetOptions(liste->Options() | goColSizing | goColMoving);
  liste->SetRowCount(6);
  // The cells' texts, changed in place by a double click on a cell.
  static std::string lignes[3][5] = {{"Nom", "Martin", "Bernard", "Petit", "Durand"},
                                     {"Pr\xC3\xA9nom", "L\xC3\xA9" "a", "Hugo", "Jade", "Louis"},
                                     {"Classe", "2nde 1", "1re 3", "Tle 2", "2nde 4"}};
  for (const auto& colonne : lignes) {
    auto texte = [](TLumStringList* l, TRect& r, const std::string& t) {
      TRect z = r;
      InflateRect(z, -3, 0);
      l->Canvas().Brush.Style = bsClear;
      l->Canvas().DrawText(t, z, DT_VCENTER | DT_SINGLELINE);
    };
    liste->AjouterColonne(
        colonne[0], 120, [&colonne, texte](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) { texte(l, r, colonne[0]); },
        {}, [&colonne, texte](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) { texte(l, r, colonne[row - 1]); },
        {}, colonne[0]);
  }
  liste->SurTailleColonneChangee = [](TLumCustomAbstractList*, int32_t n) { Tracer("largeur colonne " + std::to_string(n)); };
  liste->OnListDblClick = [liste](TComponent*) {
    const TListCoord c = liste->Courant();
    const int32_t numero = liste->DonnerColonneAPosition(c.X + 1);
    if (numero < 1 || numero > 3 || c.Y < 2 || c.Y > 5) return;
    std::string texte = lignes[numero - 1][c.Y - 1];
    TypeToucheDeValidation touche = tvAucune;
    if (SaisirTexteDansCellule(liste, TypeDonneeTexte, c.X, c.Y, 30, true, true, nullptr, touche, texte)) {
      lignes[numero - 1][c.Y - 1] = texte;
      Tracer("cellule " + texte);
      liste->InvaliderCellule(c.X, c.Y);
    }
  };
  return f;
}

// The library's cell grid: a week of half-hours with its day and hour titles; a press selects
// a cell, Escape or a click beside the cells clears it.
TCustomForm* CreerFicheGrille() {
  InitialiserComposantsUI();
  auto* f = new TForm(&Application());
  f->SetName("FicheGrille");
  f->SetCaption("Grille de cellules");
  f->SetBounds(40, 40, 460, 320);
  auto* g = new TCustomGrille(f);
  g->SetName("Grille");
  g->SetParent(f);
  g->SetAlign(alClient);
  g->SetTitreColonnes({"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"});
  std::vector<std::string> heures;
  for (int h = 0; h < 20; ++h) heures.push_back(std::to_string(8 + h / 2) + (h % 2 ? "h30" : "h00"));
  g->SetTitreLignes(heures);
  g->SetEpaisseurTitreLignes(40);
  g->SetVisibleRow(10);
  g->SetGrilleOption(go_Selection);
  g->EscapeOptions = es_Clavier | es_ClickAilleurs;
  g->OnDrawCell = [g](TComponent* surface, int32_t col, int32_t row, const TRect& r) {
    if (col + 1 != g->ColonneSelectionnee() || row + 1 != g->LigneSelectionnee()) return;
    TCanvas& c = static_cast<TGrille*>(surface)->Canvas();
    c.Brush.Color = 0xFFE0C0;
    c.Brush.Style = bsSolid;
    c.FillRect(r);
  };
  g->SurRowSelectionChange = g->SurColSelectionChange = [g](TComponent*, TCoordonneeGrille c) {
    Tracer("cellule " + std::to_string(c.X) + " " + std::to_string(c.Y));
    g->Surface()->Invalidate();
  };
  g->SurEscape = [g](TComponent*, TEscapeOption) {
    g->SetGrilleOption(go_NoSelection);
    g->SetGrilleOption(go_Selection);
    g->Surface()->Invalidate();
  };
  return f;
}

// The library's decorations: a rounded group box with a bullet title, a flat image button and
// the owner-drawn context menu (right click on the box).
TCustomForm* CreerFicheDecorations() {
  InitialiserComposantsUI();
  auto* f = new TForm(&Application());
  f->SetName("FicheDecorations");
  f->SetCaption("D\xC3\xA9" "corations");
  f->SetBounds(40, 40, 320, 220);
  f->SetColor(clWhite);
  auto* boite = new TBCGroupBox(f);
  boite->SetName("Boite");
  boite->SetParent(f);
  boite->SetBounds(10, 10, 290, 160);
  boite->SetCaption("Responsables");
  boite->Arrondi().SetRayonCourbure(12);
  auto* puce = new TBCPuceTitre(f);
  puce->SetName("Puce");
  puce->SetParent(boite);
  puce->SetBounds(6, 6, 260, 10);
  puce->SetCaption("Coordonn\xC3\xA9" "es");
  auto pastille = std::make_unique<TBitmap>(16, 16);
  pastille->Canvas().Brush.Color = JeuxCouleurs()[4].Couleurs[4];
  pastille->Canvas().FillRect(Rect(0, 0, 16, 16));
  puce->Picture().SetGraphic(std::move(pastille));
  puce->PictureChanged();
  TBitmap images(5 * 24, 24);
  for (int k = 0; k < 5; ++k) {
    images.Canvas().Brush.Color = JeuxCouleurs()[14].Couleurs[2 + k];
    images.Canvas().FillRect(Rect(k * 24, 0, k * 24 + 24, 24));
  }
  auto* bouton = new TBCFlatBoutonImage(f);
  bouton->SetName("BoutonPlat");
  bouton->SetParent(boite);
  bouton->SetBounds(10, 50, 24, 24);
  bouton->DefinirImage(&images);
  bouton->SetCaption("+");
  bouton->OnClick = [](TComponent*) { Tracer("clic BoutonPlat"); };
  auto* menu = new TBCPopupMenu(f);
  menu->Color = JeuxCouleurs()[20].Couleurs[1];
  menu->EndGradientColor = clWhite;
  for (const char* titre : {"Responsable", "&Appeler", "&Ecrire", "-", "Supprimer"}) {
    auto* item = new TMenuItem(menu);
    item->Caption = titre;
    if (titre[0] == '&' || titre[0] == 'S')
      item->OnClick = [titre](TComponent*) { Tracer(std::string("menu ") + titre); };
    menu->Items()->Add(item);
  }
  boite->SetPopupMenu(menu);
  return f;
}

// The dual-list selector over five subjects: double clicks, the transfer buttons and the arrows.
TCustomForm* CreerFicheSelection() {
  auto* f = new TForm(&Application());
  f->SetName("FicheSelection");
  f->SetCaption("S\xC3\xA9lection des mati\xC3\xA8res");
  f->SetBounds(40, 40, 440, 240);
  auto* sel = new TLumSelection(f);
  sel->SetName("Selection");
  sel->SetParent(f);
  static const std::map<uint32_t, std::string> noms = {
      {10, "Anglais"}, {20, "Fran\xC3\xA7" "ais"}, {30, "Histoire"}, {40, "Math\xC3\xA9matiques"}, {50, "Physique"}};
  for (TLumStringList* l : {sel->ListeOrigine(), sel->ListeDestination()}) {
    const bool origine = l == sel->ListeOrigine();
    l->AjouterColonne("Matiere", 100, {}, {},
                      [sel, origine](TLumStringList* x, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                        const TListeNumeros& e = origine ? sel->ElementsOrigine() : sel->ElementsDestination();
                        const int32_t ligne = row - x->FixedRows() + 1;
                        if (ligne < 1 || ligne > static_cast<int32_t>(e.nombre)) return;
                        TRect z = r;
                        InflateRect(z, -3, 0);
                        x->Canvas().Brush.Style = bsClear;
                        x->Canvas().DrawText(noms.at(e.valeurs[ligne - 1]), z, DT_VCENTER | DT_SINGLELINE);
                      },
                      {}, "");
  }
  sel->SetAlign(alClient);
  for (const auto& [element, nom] : noms) sel->AjouterElement(element, false);
  sel->OnListeChange = [sel](TComponent*) {
    std::string choix;
    for (uint32_t i = 0; i < sel->ElementsDestination().nombre; ++i)
      choix += (i ? " " : "") + std::to_string(sel->ElementsDestination().valeurs[i]);
    Tracer("choix " + choix);
  };
  return f;
}

// The calendar control: a school year in periods (drag the markers, double-click to add one),
// the weeks of the first period chosen below in list mode.
TCustomForm* CreerFicheCalendrier() {
  InitialiserComposantsUI();
  auto* f = new TForm(&Application());
  f->SetName("FicheCalendrier");
  f->SetCaption("Calendrier");
  f->SetBounds(40, 40, 580, 170);
  f->SetColor(clWhite);
  auto* periodes = new TCustomDomaine(f);
  periodes->SetName("Periodes");
  periodes->SetParent(f);
  periodes->SetBounds(10, 10, 543, 60);
  periodes->SetModeEdition(mePeriode);
  periodes->SetOptions(Ocd_Rect3d | Ocd_Nombres);
  TypeDomaineHebdomadaire debuts;
  for (int32_t w : {14, 27}) debuts.Ajouter(w);
  periodes->SetDomainePeriodes(debuts);
  periodes->SurAccederNomPeriode = [](TComponent*, int32_t w) { return "P\xC3\xA9riode " + std::to_string(w); };
  periodes->SurPostModificationDomaine = [](TComponent*) { Tracer("periodes"); };
  auto* semaines = new TCustomDomaine(f);
  semaines->SetName("Semaines");
  semaines->SetParent(f);
  semaines->SetBounds(10, 80, 543, 50);
  semaines->SetLibelle("Cours");
  semaines->SetLeftDomaine(80);
  semaines->SetAfficherTotal(true);
  semaines->SetModeEdition(meDomaineCommeListe);
  semaines->SetInfosMois(true);
  semaines->CellHint = true;
  semaines->SurAccederInfoFantome = [](TComponent*, int32_t w) { return "Semaine " + std::to_string(w); };
  semaines->SurPostModificationDomaine = [](TComponent*) { Tracer("semaines"); };
  return f;
}

// A week of a class on the week grid, from a small timetable of the demonstration.
struct TSemaineDemo : ISourceGrilleHoraire, ISourceCours {
  std::map<uint32_t, TCoursGrille> cours;
  TSemaineDemo() {
    auto ajouter = [&](uint32_t n, int32_t place, int32_t duree, const char* matiere, TColor couleur) {
      TCoursGrille c;
      c.Place = place;
      c.Duree = duree;
      c.Matiere = matiere;
      c.CouleurMatiere = couleur;
      c.Classe = "6A";
      c.Professeurs = {"MARTIN"};
      cours[n] = c;
    };
    ajouter(1, 0, 2, "MATHS", static_cast<TColor>(RGB(255, 230, 120)));
    ajouter(2, 12, 2, "FRANCAIS", static_cast<TColor>(RGB(120, 200, 255)));
    ajouter(3, 12, 2, "ANGLAIS", static_cast<TColor>(RGB(160, 255, 160)));
    ajouter(4, 31, 3, "HISTOIRE", static_cast<TColor>(RGB(255, 170, 200)));
  }
  TGrilleHoraire Grille() override {
    TGrilleHoraire g;
    g.PlacesParJour = 10;
    g.PremierePlaceApresMidi = 5;
    g.DemiJourneesOuvrees[2][1] = false;
    g.PremiereDateAnnee = g.DebutCalendrier = EncoderDate(2026, 8, 31);
    const char* heures[] = {"08h00", "08h30", "09h00", "09h30", "10h00", "13h00",
                            "13h30", "14h00", "14h30", "15h00", "15h30"};
    for (int i = 0; i < 10; ++i) g.Places.push_back({heures[i], heures[i + 1], i % 2 == 0});
    return g;
  }
  bool DonnerCours(uint32_t n, TCoursGrille& c) override {
    auto it = cours.find(n);
    if (it == cours.end()) return false;
    c = it->second;
    return true;
  }
};

class TJourneeDemo : public TLumJourneeCours {
 public:
  explicit TJourneeDemo(TSemaineDemo* semaine) : semaine_(semaine) {}

 protected:
  std::vector<std::vector<uint32_t>> ChercherCours() override {
    std::vector<TCoursDuJour> du;
    for (const auto& [n, c] : semaine_->cours)
      if (Groupe() != 0 && c.Place >= PremierePlace() && c.Place < PremierePlace() + NombrePlaces())
        du.push_back({n, c.Place, c.Duree});
    return GrouperCoursEnSuites(du);
  }

 private:
  TSemaineDemo* semaine_;
};

// The week grid: a click on a course selects it; the Tuesday block holds two courses.
TCustomForm* CreerFicheSemaine() {
  InitialiserComposantsUI();
  static TSemaineDemo semaine;
  DonneesGrilleZoom().Horaire = &semaine;
  DonneesGrilleZoom().Cours = &semaine;
  DonneesGrilleZoom().FabriqueJournee = [] { return new TJourneeDemo(&semaine); };
  auto* f = new TForm(&Application());
  f->SetName("FicheSemaine");
  f->SetCaption("Semaine");
  f->SetBounds(40, 40, 520, 300);
  auto* g = new TGrilleZoom(f, f, 5);
  g->SetName("GrilleZoom");
  g->SetAlign(alClient);
  g->DefinirGroupeJours(1);
  AfficherSemaineGrille(*g);
  DonneesGrilleZoom().GrilleEcranEmploiDuTemps = [g] { return g; };
  return f;
}

// The grade bar graph of three subjects: each assignment's grade as a bar, the class's
// distribution with its average beside them, the class average as a band; a double click on a
// bar is traced.
TCustomForm* CreerFicheGraphe() {
  InitialiserComposantsUI();
  auto* f = new TForm(&Application());
  f->SetName("FicheGraphe");
  f->SetCaption("R\xC3\xA9sultats");
  f->SetBounds(40, 40, 460, 320);
  auto* g = new TLumGrapheBarre(f);
  g->SetName("Graphe");
  g->SetParent(f);
  g->SetAlign(alClient);
  struct TMatiere {
    const char* nom;
    std::vector<TNoteMot> notes;
    std::vector<int32_t> repartition;   // counts of the slices 6 .. 15
    TNoteMot moyenne;
  };
  static const std::vector<TMatiere> matieres = {
      {"Math\xC3\xA9matiques", {14 * 256 + 50, 9 * 256}, {1, 3, 4, 2, 5, 3, 2, 1, 0, 1}, 10 * 256 + 75},
      {"Fran\xC3\xA7" "ais", {12 * 256, 0xFFF9}, {0, 2, 3, 6, 4, 3, 1, 1, 0, 0}, 11 * 256 + 20},
      {"Anglais", {17 * 256 + 25, 13 * 256 + 50}, {0, 1, 1, 2, 3, 5, 4, 2, 1, 1}, 12 * 256 + 40}};
  g->AvecMoyenneFond = true;
  g->LargeurColonne = 130;
  g->SurAccederNombreObjets = [](TLumGrapheBarre*, int32_t c, int32_t& notes, int32_t& repartitions) {
    notes = static_cast<int32_t>(matieres[c].notes.size());
    repartitions = 1;
  };
  g->SurAccederNote = [](TLumGrapheBarre*, int32_t c, int32_t i) { return matieres[c].notes[i]; };
  g->SurAccederLibelleNote = [](TLumGrapheBarre*, int32_t, int32_t i) { return "Devoir " + std::to_string(i + 1); };
  g->SurAccederCouleurNote = [](TLumGrapheBarre*, int32_t c, int32_t) {
    const TColor couleurs[] = {0x3050D0, 0x30A040, 0xC07030};
    return couleurs[c];
  };
  g->SurAccederTitreColonne = [](TLumGrapheBarre*, int32_t c, int32_t) { return std::string(matieres[c].nom); };
  g->SurAccederLibelleObjet = [](TLumGrapheBarre*, int32_t c, int32_t) { return "Coef. " + std::to_string(c + 1); };
  g->SurAccederLibelleLigne = [](TLumGrapheBarre* x, int32_t i) {
    return i % 5 == 0 ? std::to_string(x->NombreLignes() - i) : std::string();
  };
  g->SurAccederTrancheMinimale = [](TLumGrapheBarre*, int32_t, int32_t) { return 6; };
  g->SurAccederTrancheMaximale = [](TLumGrapheBarre*, int32_t, int32_t) { return 16; };
  g->SurAccederEffectifTranche = [](TLumGrapheBarre*, int32_t c, int32_t tranche, int32_t) {
    return matieres[c].repartition[tranche - 6];
  };
  g->SurAccederEffectifMaximal = [](TLumGrapheBarre*, int32_t, int32_t) { return 6; };
  g->SurAccederMoyenneObjet = [](TLumGrapheBarre*, int32_t c, int32_t) { return matieres[c].moyenne; };
  g->SurAccederLibelleRepartition = [](TLumGrapheBarre*, int32_t, int32_t) { return std::string("Classe"); };
  g->SurAccederMoyenneFond = [](TLumGrapheBarre*, int32_t c) { return matieres[c].moyenne; };
  g->SurAccederLibelleMoyenneFond = [](TLumGrapheBarre*, int32_t) { return std::string("Moyenne"); };
  g->OnDblClickObjet = [](TLumGrapheBarre*, int32_t c, int32_t i) {
    Tracer("barre " + std::to_string(c) + " " + std::to_string(i));
  };
  g->DefinirNombreColonnes(static_cast<int32_t>(matieres.size()));
  g->ReconstruireObjets();
  return f;
}

// The sorted list over six students: the two cursors choose the sort columns (dragged over the
// titles, or put on each other's column to swap), a cursor dropped on its own column reverses
// its order; rows are selected and searched by name as in every list.
TCustomForm* CreerFicheListeTriee() {
  InitialiserComposantsUI();
  auto* f = new TForm(&Application());
  f->SetName("FicheListeTriee");
  f->SetCaption("\xC3\x89l\xC3\xA8ves tri\xC3\xA9s");
  f->SetBounds(40, 40, 400, 250);
  auto* t = new TLumSortedStringList(f);
  t->SetName("ListeTriee");
  t->SetParent(f);
  t->SetAlign(alClient);
  TLumStringList* l = t->Liste();
  l->SetFixedCols(0);
  l->SetDefaultRowHeight(20);
  struct TEleve {
    std::string nom, prenom, classe;
  };
  static const std::vector<TEleve> eleves = {{"Martin", "L\xC3\xA9" "a", "2nde 1"}, {"Bernard", "Hugo", "1re 3"},
                                             {"Petit", "Jade", "Tle 2"},         {"Durand", "Louis", "2nde 4"},
                                             {"Moreau", "Chlo\xC3\xA9", "1re 3"},  {"Lefebvre", "Nathan", "2nde 1"}};
  static std::vector<size_t> ordre;
  static bool inverse[3];
  ordre.clear();
  for (size_t i = 0; i < eleves.size(); ++i) ordre.push_back(i);
  inverse[1] = inverse[2] = false;
  static const char* const colonnes[] = {"Nom", "Prenom", "Classe"};
  auto champ = [](const TEleve& e, const std::string& colonne) -> const std::string& {
    return colonne == "Prenom" ? e.prenom : colonne == "Classe" ? e.classe : e.nom;
  };
  auto trier = [t, champ] {
    const std::string c1 = t->DonnerColonneTri(1), c2 = t->DonnerColonneTri(2);
    std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) {
      for (int n : {1, 2}) {
        const std::string& x = champ(eleves[a], n == 1 ? c1 : c2);
        const std::string& y = champ(eleves[b], n == 1 ? c1 : c2);
        if (x != y) return inverse[n] ? y < x : x < y;
      }
      return false;
    });
    t->Liste()->InvaliderListe();
    Tracer("tri " + c1 + " " + c2);
  };
  for (const char* colonne : colonnes) {
    const std::string nom = colonne, titre = nom == "Prenom" ? "Pr\xC3\xA9nom" : nom;
    l->AjouterColonne(
        nom, 120,
        [titre](TLumStringList* x, int32_t, int32_t, TRect& r, TListLumDrawState) {
          DessinerTexteCellule(x->Canvas(), r, 3, 2, titre, DT_SINGLELINE);
        },
        {},
        [nom, champ](TLumStringList* x, int32_t, int32_t row, TRect& r, TListLumDrawState) {
          const int32_t ligne = row - x->FixedRows();
          if (ligne < 0 || ligne >= static_cast<int32_t>(ordre.size())) return;
          DessinerTexteCellule(x->Canvas(), r, 3, 2, champ(eleves[ordre[ligne]], nom), DT_SINGLELINE);
        },
        {}, titre);
  }
  l->SetRowCount(static_cast<int32_t>(eleves.size()) + 1);
  t->SetNombreTris(2);
  t->DefinirLibelleTri(1, "1er tri");
  t->DefinirLibelleTri(2, "2e tri");
  t->DefinirColonneTri(1, "Classe");
  t->DefinirColonneTri(2, "Nom");
  t->SurTrierColonnes = [trier](TLumSortedStringList*, TypeTrisChanges) { trier(); };
  t->SurInverserTri = [trier](TLumSortedStringList*, TypeTrisChanges c) {
    for (int n : {1, 2})
      if (c & (n == 1 ? TriChange1 : TriChange2)) inverse[n] = !inverse[n];
    trier();
  };
  t->SurParseur = [](TComponent*, const std::string& texte) {
    for (size_t i = 0; i < ordre.size(); ++i)
      if (std::equal(texte.begin(), texte.end(), eleves[ordre[i]].nom.begin(),
                     eleves[ordre[i]].nom.begin() + std::min(texte.size(), eleves[ordre[i]].nom.size()),
                     [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                 std::tolower(static_cast<unsigned char>(b)); }))
        return static_cast<int32_t>(i + 1);
    return -1;
  };
  t->SurSelection = [l](TComponent*) { Tracer("selection " + std::to_string(l->DonnerLigneSelectionnee(1))); };
  trier();
  return f;
}

const std::map<std::string, std::function<TCustomForm*()>>& Fiches() {
  static const std::map<std::string, std::function<TCustomForm*()>> fiches = {
      {"Bibliotheque", CreerFicheBibliotheque},
      {"Calendrier", CreerFicheCalendrier},
      {"Decorations", CreerFicheDecorations},
      {"Demo", CreerFicheDemo},
      {"Graphe", CreerFicheGraphe},
      {"Grille", CreerFicheGrille},
      {"ListeTriee", CreerFicheListeTriee},
      {"Listes", CreerFicheListes},
      {"Selection", CreerFicheSelection},
      {"Semaine", CreerFicheSemaine},
      {"Textes", CreerFicheTextes},
  };
  return fiches;
}

TCustomForm* Creer(const std::string& nom) {
  auto it = Fiches().find(nom);
  if (it == Fiches().end()) throw std::invalid_argument("No form named \"" + nom + "\" (--list lists them)");
  return it->second();
}

void TracerPlaces(TWinControl* w) {
  for (int i = 0; i < w->ControlCount(); ++i) {
    TControl* c = w->Controls(i);
    if (!c->Name().empty()) {
      TRect r = c->ClientRect();
      TPoint p = c->ClientToScreen({r.Width() / 2, r.Height() / 2});
      Tracer("controle " + c->Name() + " " + std::to_string(p.X) + " " + std::to_string(p.Y));
    }
    if (auto* enfant = dynamic_cast<TWinControl*>(c)) TracerPlaces(enfant);
  }
}

int Instantane(const std::string& png, const std::vector<std::pair<std::string, std::string>>& actions,
               const std::string& nom) {
  TSessionHeadless session;
  TCustomForm* f = Creer(nom);
  f->Show();
  session.processMessages();
  for (const auto& [quoi, valeur] : actions) {
    if (quoi == "--click")
      session.click(&session.find(valeur));
    else
      session.typeText(valeur);
  }
  session.snapshot(*f, png);
  return 0;
}

int Fenetre(const std::string& nom) {
  THorlogeSysteme horloge;
  TBoucleEvenements boucle(&horloge);
  TBoucleUI ui(boucle);
  InstallerBoucleUI(&ui);
  int code = 0;
  {
    TBackendSDL backend;
    TCustomForm* f = Creer(nom);
    Application().SetMainForm(f);
    f->Show();
    backend.Synchroniser();
    TRect r = f->BoundsRect();
    Tracer("fiche " + f->Name() + " " + std::to_string(r.Left) + " " + std::to_string(r.Top) + " " +
           std::to_string(r.Width()) + " " + std::to_string(r.Height()));
    TracerPlaces(f);
    Application().Run();
    ReinitialiserUI();
  }
  InstallerBoucleUI(nullptr);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string png, nom;
    std::vector<std::pair<std::string, std::string>> actions;
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      bool valeur = a == "--snapshot" || a == "--click" || a == "--type";
      if (valeur && i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      if (a == "--list") {
        for (const auto& [n, _] : Fiches()) std::cout << n << "\n";
        return 0;
      } else if (a == "--trace") {
        trace = true;
      } else if (a == "--snapshot") {
        png = args[++i];
      } else if (a == "--click" || a == "--type") {
        actions.emplace_back(a, args[i + 1]);
        ++i;
      } else if (!a.empty() && a[0] == '-') {
        throw std::invalid_argument("Unknown option " + a);
      } else {
        nom = a;
      }
    }
    if (nom.empty()) throw std::invalid_argument("usage: korvale-demo [--list] [--trace] [--snapshot OUT.png [--click C | --type T]...] NAME");
    if (!png.empty()) return Instantane(png, actions, nom);
    return Fenetre(nom);
  } catch (const std::exception& e) {
    std::cerr << "korvale-demo: " << e.what() << "\n";
    return 2;
  }
}
