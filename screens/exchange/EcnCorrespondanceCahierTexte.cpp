/*
 * Shows the homework books whose course is gone in a modal list, where the user picks a new course
 * for each old one. The lines, their texts and the outcome belong to
 * `TFicheCorrespondanceCahierTexte`; the form draws them on demand and passes clicks back. A click
 * goes from the mouse handler to `CliquerCellule`, which changes the record and then calls
 * `Actualiser` to resize and repaint the list. Closing goes through `FormCloseQuery`, where the
 * record decides whether the window may close. The course chooser is a hook filled from elsewhere.
 */
#include "screens/exchange/EcnCorrespondanceCahierTexte.h"

#include <array>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace {

using P = TLigneFiche::TPaires;
// Defined ahead of the description that copies it: objects of one source file are initialised in
// the order they are written.
const P CorrespondanceCDTSansBiseau = {{"BevelOuter", "bvNone"}};

// The list starts with its two fixed title rows and no data; its columns are added by the
// constructor. Both buttons carry a `ModalResult`, which is what closes the window and what
// `FormCloseQuery` reads.
const TDescriptionFiche DescriptionCorrespondanceCahierTexte = {
    {"FicheCorrespondanceCahierTexte", "TForm", "", Bornes(0, 0, 1000, 460),
     {"EcnCorrespondanceCahierTexteTitreFiche", "Association des cahiers de texte existants aux nouveaux cours"}, {},
     clNone, 0, {}, {{"OnCloseQuery", "FormCloseQuery"}}},
    // The explanation and the title as tall as their wrapped text, the list taking the rest, the
    // buttons a row under it: a longer translation moves the list down instead of being cut.
    {"LumPanel1", "TLumPanel", "", Aligner(alClient), {}, {}, clNone, 0, CorrespondanceCDTSansBiseau},
    {"Label1", "TLabel", "LumPanel1", Empiler(4, 4).Taille(TPlacement::Reste, 0),
     {"EcnCorrespondanceCahierTexteExplication",
      "Des cahiers de textes sont li\xC3\xA9s \xC3\xA0 des cours qui n'existent plus. Choisissez pour chacun des "
      "anciens cours le nouveau cours auquel ils seront li\xC3\xA9s ; sans nouveau cours, ils seront supprim\xC3\xA9s."},
     {}, clNone, 0, {{"WordWrap", "True"}}},
    {"LabelTitre", "TLabel", "LumPanel1", Empiler(8, 4),
     {"EcnCorrespondanceCahierTexteTitreListe", "Cahiers de textes sans cours"}, {0, fsBold}},
    {"ListeCorrespondanceCDT", "TLumStringList", "LumPanel1", Empiler(4).Taille(TPlacement::Reste, TPlacement::Reste),
     {}, {}, clNone, 0,
     {{"FixedCols", "0"}, {"FixedRows", "2"}, {"RowCount", "2"}, {"DefaultRowHeight", "18"},
      {"ScrollBars", "ssVertical"}},
     {{"OnMouseUp", "ListeCorrespondanceCDTMouseUp"}}},
    {"PanelBtn", "TLumPanel", "LumPanel1", Empiler(6).Taille(TPlacement::Reste, 41), {}, {}, clNone, 0,
     CorrespondanceCDTSansBiseau},
    {"BtnValider", "TButton", "PanelBtn", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}, {{"OnClick", "BtnValiderClick"}}},
    {"BtnAnnuler", "TButton", "PanelBtn", BoutonBarre(), {"KorConstAnnuler", " Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}, {{"OnClick", "BtnAnnulerClick"}}},
};

// The keys must match the handler names written in the description's event pairs.
const TGestionnairesFiche GestionnairesCorrespondanceCahierTexte = {
    {"FormCloseQuery", &TFormCorrespondanceCahierTexte::FormCloseQuery},
    {"BtnValiderClick", &TFormCorrespondanceCahierTexte::BtnValiderClick},
    {"BtnAnnulerClick", &TFormCorrespondanceCahierTexte::BtnAnnulerClick},
    {"ListeCorrespondanceCDTMouseUp", &TFormCorrespondanceCahierTexte::ListeCorrespondanceCDTMouseUp},
};

// The list's columns by group: the group's title key and text, then each column's name, width,
// title key and text.
struct TColonneCorrespondanceCDT {
  // Null marks an unused slot of the group's array. Otherwise it is the key by which the cell
  // text, the width and the clicked column are found.
  const char* Nom;
  int32_t Largeur;
  const char* Cle;
  const char* Titre;
};
struct TGroupeCorrespondanceCDT {
  const char* Cle;
  const char* Titre;
  // Sized for the largest group. The groups of four leave a last element whose pointers are all
  // null, which the constructor skips.
  std::array<TColonneCorrespondanceCDT, 5> Colonnes;
};
// Array order is display order, and the drawing code counts on the description group being first
// with exactly four columns. "Dur\xC3\xA9" "e" is split because a hexadecimal escape takes every
// hex digit that follows, so an attached "e" would become part of it.
const TGroupeCorrespondanceCDT GROUPES_CORRESPONDANCE_CDT[] = {
    {"EcnCorrespondanceCahierTexteTitreDescriptionCahiersTexte",
     "Description des cahiers de textes",
     {{{"TitreCDT", 97, "EcnInternetInfosDiversesTitre", "Titre"},
       {"CategorieCDT", 60, "EcnSecondeSelectionCategorie", "Cat\xC3\xA9gorie"},
       {"ContenuCDT", 36, "KorAffBilanAnnuelCont", "Cont."},
       {"TravailCDT", 50, "EcnCorrespondanceCahierTexteTitreTravail", "Travail"}}}},
    {"EcnCorrespondanceCahierTexteTitreAncienCours",
     "Ancien cours",
     {{{"ClasseAncienCours", 80, "KorConstClasse", "Classe"},
       {"PlaceAncienCours", 80, "KorConstPlace", "Place"},
       {"DureeAncienCours", 38, "KorConstDuree", "Dur\xC3\xA9" "e"},
       {"StatutAncienCours", 80, "KorConstStatut", "Statut"},
       {"SalleAncienCours", 60, "KorConstSalle", "Salle"}}}},
    {"EcnCorrespondanceCahierTexteTitreNouveauCours",
     "Nouveau cours",
     {{{"ClasseNouveauCours", 88, "KorConstClasse", "Classe"},
       {"MatiereNouveauCours", 80, "KorConstMatiere", "Mati\xC3\xA8re"},
       {"PlaceNouveauCours", 80, "KorConstPlace", "Place"},
       {"DureeNouveauCours", 38, "KorConstDuree", "Dur\xC3\xA9" "e"}}}},
};

// `TColor` holds blue, green, red from high byte to low: 0x0000CCFF is red FF, green CC, blue 00.
constexpr TColor kFondLignePaireCDT = TColor(0x00E1E1E1);
constexpr TColor kFondEnteteCDT = TColor(0x0000CCFF);

// The rectangle of row `row` from the shown column `premiere` to `derniere` (grid columns).
TRect EtendueCDT(TLumStringList& liste, int32_t premiere, int32_t derniere, const TRect& r) {
  // Top and bottom stay those of `r`; only the horizontal bounds are taken from row 0, since a
  // column has the same ones in every row.
  TRect etendue = r;
  etendue.Left = liste.DonnerRectCellule(premiere, 0).Left;
  etendue.Right = liste.DonnerRectCellule(derniere, 0).Right;
  return etendue;
}

}  // namespace

TCrochetUnique<uint32_t(uint32_t propose)>& CrochetChoixCoursCahierTexte() {
  // Built on the first call, so another source file can fill the hook during start-up whatever the
  // initialisation order.
  static TCrochetUnique<uint32_t(uint32_t)> crochet{
      "CrochetChoixCoursCahierTexte",
      TRempliParRien{"absent, no course is chosen for the homework-book entry"}};
  return crochet;
}

// `fiche` is kept by reference and read at each repaint, so it has to outlive the form.
TFormCorrespondanceCahierTexte::TFormCorrespondanceCahierTexte(TComponent* AOwner, TFicheCorrespondanceCahierTexte& fiche)
    : TForm(AOwner), Fiche(fiche) {
  ConstruireFiche(*this, DescriptionCorrespondanceCahierTexte, GestionnairesCorrespondanceCahierTexte);
  Liste = &ControleFiche<TLumStringList>(*this, "ListeCorrespondanceCDT");
  TLumStringList& l = *Liste;
  // Clears the list's columns first, so that grid column 0 is "TitreCDT" and the indexes 0 to 3
  // used in drawing are the description group.
  l.SupprimerColonnes();
  int32_t groupe = 0;
  for (const TGroupeCorrespondanceCDT& g : GROUPES_CORRESPONDANCE_CDT) {
    ++groupe;
    const std::string titreGroupe = TraduireCleOuDefaut(g.Cle, g.Titre);
    for (const TColonneCorrespondanceCDT& c : g.Colonnes) {
      if (c.Nom == nullptr) continue;
      const std::string nom = c.Nom, titre = TraduireCleOuDefaut(c.Cle, c.Titre);
      // The drawing functions run long after this loop, hence the name and titles captured by
      // value.
      l.AjouterColonne(
          nom, c.Largeur,
          // Row 0: the group's title across its columns; row 1: the column's, bold.
          [nom, titre, titreGroupe](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
            TCanvas& canvas = liste->Canvas();
            canvas.Font.Style = fsBold;
            canvas.Font.Color = clBlack;
            if (row == 0) {
              // Starts as the cell's own rectangle and is widened to the whole group. Every cell
              // of the group passes the same extent, so the centred title falls at the same place
              // whichever cell is being painted.
              TRect groupe = r;
              liste->CalculerRectGroupeTitre(nom, col + 1, groupe, 0);
              PeindreSurEtendue(canvas, r, groupe, [&](const TRect& e) {
                DessinerTexteCellule(canvas, e, 3, 2, titreGroupe, DT_SINGLELINE | DT_CENTER);
              }, true);
            } else {
              DessinerTexteCellule(canvas, r, 3, 2, titre, DT_SINGLELINE | DT_LEFT);
            }
            // The canvas serves all the cells, so bold left on would spread to the next one drawn.
            canvas.Font.Style = 0;
          },
          nullptr,
          [this, nom](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
            const int32_t rang = row - liste->FixedRows();
            if (rang < 0 || rang >= Fiche.NombreLignes()) return;
            TCanvas& canvas = liste->Canvas();
            const TLigneReassociation& ligne = Fiche.Ligne(rang);
            const TColor fond = ligne.Entete ? kFondEnteteCDT : rang % 2 == 1 ? kFondLignePaireCDT : clWhite;
            canvas.Brush.Color = fond;
            canvas.Font.Color = clBlack;
            if (ligne.Entete) {
              // One bold cell across the row, on orange.
              canvas.Font.Style = fsBold;
              // Each cell of a heading draws the same text, that of "TitreCDT", over the full
              // width, whatever its own column.
              PeindreSurEtendue(canvas, r, EtendueCDT(*liste, 0, liste->ColCount() - 1, r), [&](const TRect& e) {
                DessinerTexteCellule(canvas, e, 3, 2, TexteBaseVersEcran(Fiche.TexteCellule(rang, "TitreCDT")),
                                     DT_SINGLELINE | DT_LEFT);
              }, true);
              canvas.Font.Style = 0;
              return;
            }
            // Italic marks the title of a line listed under an old course; headings have already
            // returned above.
            canvas.Font.Style = !ligne.LigneAncienCours && nom == "TitreCDT" ? fsItalic : 0;
            if (ligne.LigneAncienCours && col <= 3) {
              // The four description cells of an old course are one: the arrow that opens or
              // folds its contents, then their count.
              PeindreSurEtendue(canvas, r, EtendueCDT(*liste, 0, 3, r), [&](const TRect& e) {
                // The background is filled while the brush still has the row's colour. The arrow
                // then needs a navy brush, so the text is drawn transparently and the row's colour
                // is put back afterwards.
                canvas.FillRect(e);
                const int32_t milieu = (e.Top + e.Bottom) / 2;
                canvas.Brush.Color = clNavy;
                canvas.Pen.Color = clNavy;
                // Open points down, folded points right. In a row from 36 to 54 the middle is 45,
                // and the open arrow runs from 42 down to 47.
                if (ligne.Ouverte)
                  canvas.Polygon({{e.Left + 3, milieu - 3}, {e.Left + 11, milieu - 3}, {e.Left + 7, milieu + 2}});
                else
                  canvas.Polygon({{e.Left + 5, milieu - 4}, {e.Left + 10, milieu}, {e.Left + 5, milieu + 4}});
                TRect texte = e;
                // Leaves room for the arrow, whose rightmost point is at 11.
                texte.Left += 12;
                DessinerTexteCelluleTransparent(canvas, texte, 3, 2, TexteBaseVersEcran(Fiche.TexteCellule(rang, "TitreCDT")),
                                                DT_SINGLELINE | DT_LEFT);
                canvas.Brush.Color = fond;
              }, true);
              return;
            }
            DessinerTexteCellule(canvas, r, 3, 2, TexteBaseVersEcran(Fiche.TexteCellule(rang, nom)), DT_SINGLELINE | DT_LEFT);
            canvas.Font.Style = 0;
          },
          nullptr, titre);
      // Groups are numbered from 1 in table order. The number is set by column name, so the column
      // has to be added first.
      l.DefinirGroupeTitre(nom, groupe, 0);
    }
  }
  Actualiser();
}

void TFormCorrespondanceCahierTexte::Actualiser() {
  TLumStringList& l = *Liste;
  // The 2 stands for the fixed title rows. The count is set before `VisibleRowCount` is read, so
  // the fit is judged on the current lines.
  l.SetRowCount(Fiche.NombreLignes() + 2);
  const bool place = Fiche.NombreLignes() <= l.VisibleRowCount();
  // The title column takes the scroll bar's width while all the lines fit and gives it back when
  // they don't: 97 becomes 97 plus the bar, then 97 again. `elargi_` remembers which state
  // applies, so repeated calls don't add the width twice.
  if (place != elargi_) {
    const int32_t largeur = l.DonnerLargeurColonneParNom("TitreCDT");
    l.DefinirLargeurColonneParNom("TitreCDT", place ? largeur + LargeurBarreDefilement : largeur - LargeurBarreDefilement);
    elargi_ = place;
  }
  l.Invalidate();
}

void TFormCorrespondanceCahierTexte::CliquerCellule(int32_t col, int32_t row) {
  const int32_t rang = row - Liste->FixedRows();
  // Only an old course's line reacts; title rows, headings and content lines are ignored.
  if (rang < 0 || rang >= Fiche.NombreLignes() || !Fiche.Ligne(rang).LigneAncienCours) return;
  std::string nom;
  Liste->DonnerNomColonneAPosition(col + 1, nom);
  if (nom == "TitreCDT") {
    Fiche.CliquerDescription(rang);
  } else if (TFicheCorrespondanceCahierTexte::EstColonneNouveauCours(nom)) {
    const auto& choisir = CrochetChoixCoursCahierTexte();
    // An unfilled hook counts as no choice. With 0, or a course the record refuses, nothing has
    // changed and the list is not refreshed.
    const uint32_t cours = choisir ? choisir(Fiche.DonnerNouveauCoursPropose(rang)) : 0;
    if (cours == 0 || !Fiche.ChoisirNouveauCours(rang, cours)) return;
  } else {
    return;
  }
  // Reached only after a change: opening or folding a course alters the number of lines, and with
  // it the row count and the fit.
  Actualiser();
}

void TFormCorrespondanceCahierTexte::ListeCorrespondanceCDTMouseUp(TComponent*, TMouseButton Button, TShiftState,
                                                                  int32_t X, int32_t Y) {
  if (Button != mbLeft) return;
  // Starting at -1 makes a click for which no cell is given fail the test below.
  int32_t col = -1, row = -1;
  Liste->DonnerCelluleSouris(X, Y, col, row);
  if (col >= 0 && row >= Liste->FixedRows()) CliquerCellule(col, row);
}

void TFormCorrespondanceCahierTexte::FormCloseQuery(TComponent*, bool& CanClose) {
  // Any result other than `mrOk` is passed as 2, the same as cancelling. When `Fermer` returns
  // false the window stays open.
  CanClose = Fiche.Fermer(ModalResult == mrOk ? 1 : 2);
}

// Both handlers are empty because the buttons' `ModalResult` already leads to `FormCloseQuery`;
// they exist for the names in the description and the handler table.
void TFormCorrespondanceCahierTexte::BtnValiderClick(TComponent*) {}
void TFormCorrespondanceCahierTexte::BtnAnnulerClick(TComponent*) {}

void EnregistrerFicheCorrespondanceCahierTexte() {
  EnregistrerDescriptionFiche("FicheCorrespondanceCahierTexte", DescriptionCorrespondanceCahierTexte,
                              GestionnairesCorrespondanceCahierTexte);
}

void InitialiserEcranCorrespondanceCahierTexte() {
  // Lets the record open its window without knowing the form. The form has no owner and lives only
  // for this call; the result is read from the record once the window has closed.
  ServicesFicheCorrespondanceCahierTexte().Executer.Installer(
      "EcnCorrespondanceCahierTexte", [](TFicheCorrespondanceCahierTexte& fiche) {
        TFormCorrespondanceCahierTexte forme(nullptr, fiche);
        forme.ShowModal();
        return fiche.Resultat();
      });
}

KORVALE_ATTEINDRE_CROCHETS(EcnCorrespondanceCahierTexte_CrochetChoixCoursCahierTexte, CrochetChoixCoursCahierTexte())

}  // namespace korvale
