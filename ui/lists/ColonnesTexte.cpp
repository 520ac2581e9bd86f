/*
 * Turns a table of column descriptions into list columns whose titles and cells are fetched from
 * the display manager when they are painted. `DeclarerColonnesTexte` gives each column a title
 * painter, a cell painter and, where the column's class allows it, a content measure that prepares
 * fonts as the painters do. The closures copy the names and options but keep a bare pointer to the
 * manager. The sorted-list form declares the columns on the inner list, then links the sort
 * cursors to the manager. The remaining routines compute and paint spans of merged cells and
 * refresh the row count after a fill.
 */
#include "ui/lists/ColonnesTexte.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_map>

#include "foundation/text/ChaineUnicode.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/Images.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/LiaisonsFiches.h"  // the one conversion of base texts for the screen

namespace korvale {

namespace {

// The widths a column's measure found, by font and text, kept from one measure to the next: a
// refill of a long list measures only the texts no earlier fill showed in that font (each width
// is a text layout). Past its bound the memory starts again.
class TMemoireLargeurs {
 public:
  // The key joins the font's name, height, style, orientation and resolution to the text,
  // separated by NUL characters, so the same text in bold or at another resolution gets its own
  // entry. The caller must set the canvas font first, since both the key and the measure read it.
  int32_t Largeur(TCanvas& canvas, const std::string& texte) {
    const TFont& f = canvas.Font;
    std::string cle = f.Name;
    for (int32_t n : {f.Height, int32_t(f.Style), f.Orientation, f.PixelsPerInch}) {
      cle += '\0';
      cle += std::to_string(n);
    }
    cle += '\0';
    cle += texte;
    if (const auto trouvee = largeurs_.find(cle); trouvee != largeurs_.end()) return trouvee->second;
    // At 65536 entries everything is dropped at once; a lost width only costs a new measure.
    if (largeurs_.size() >= Borne) largeurs_.clear();
    const int32_t largeur = canvas.TextWidth(texte);
    largeurs_.emplace(std::move(cle), largeur);
    return largeur;
  }

 private:
  static constexpr std::size_t Borne = 1 << 16;
  std::unordered_map<std::string, int32_t> largeurs_;
};

}  // namespace

void DeclarerColonnesTexte(TLumStringList& liste, TGestionAffichageListe& gestion,
                           const std::vector<TColonneTexte>& colonnes, const TOptionsColonnesTexte& options) {
  TGestionAffichageListe* g = &gestion;
  const int32_t marge = options.Marge, margeHaut = options.MargeHaut;
  for (const TColonneTexte& c : colonnes) {
    const std::string nom = c.Nom;
    // A key without a default text passes itself as the fallback, so a missing translation shows
    // the key.
    const std::string titreTable = c.CleTitre.empty() ? c.TitreDefaut : DialogsTexte(c.CleTitre, c.TitreDefaut.empty() ? c.CleTitre : c.TitreDefaut);
    // The manager is asked at each call, so a title that changes shows at the next painting. Only
    // its text goes through `TexteBaseVersEcran`: the table's title is already UTF-8 and must not
    // be converted again.
    auto titre = [g, nom, titreTable]() {
      std::string t;
      g->DonnerTitreColonne(nom, t);
      return t.empty() ? titreTable : TexteBaseVersEcran(t);
    };
    const int32_t numero = liste.AjouterColonne(
        nom, c.Largeur,
        [titre, nom, marge, margeHaut, a = c.AlignementTitre, court = c.TitreCourt, preparer = options.PreparerTitre,
         peindre = options.PeindreTitre](TLumStringList* l, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
          if (preparer) preparer(l->Canvas());
          if (peindre) return peindre(*l, nom, col, row, r);
          std::string t = titre();
          // The title must fit between both margins: with a margin of 3, a cell 80 pixels wide
          // switches to the short title once the text exceeds 74.
          if (!court.empty() && l->Canvas().TextWidth(t) > r.Width() - 2 * marge) t = court;
          DessinerTexteCellule(l->Canvas(), r, marge, margeHaut, t, static_cast<uint16_t>(DT_SINGLELINE | a));
        },
        options.PeintreCreation,
        [g, nom, marge, margeHaut, masquee = c.Masquee, a = c.AlignementCellule, preparer = options.PreparerCellule,
         preparerLigne = options.PreparerLigne, dessiner = options.DessinerCellule](
            TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
          // Data rows count from 1 after the fixed rows: with 2 fixed rows, grid row 2 is position
          // 1. A row outside the manager's count is left unpainted, as when the list still has
          // more rows than the manager.
          const int32_t position = row - l->FixedRows() + 1;
          if (position < 1 || position > g->NombreLignes) return;
          if (preparer) preparer(l->Canvas(), nom, static_cast<uint32_t>(position));
          std::string t;
          // This branch returns before `DessinerCellule` and the text request, so neither is
          // reached for a masked column.
          if (masquee) {
            const char* masque = g->EstCelluleRenseignee(nom, static_cast<uint32_t>(position)) ? MasqueColonneTexte : "";
            DessinerTexteCellule(l->Canvas(), r, marge, margeHaut, masque, static_cast<uint16_t>(DT_SINGLELINE | a));
            return;
          }
          if (dessiner && dessiner(l->Canvas(), nom, static_cast<uint32_t>(position), r)) return;
          g->DonnerTexteCelluleAPosition(nom, static_cast<uint32_t>(position), t);
          const uint16_t flags = static_cast<uint16_t>(DT_SINGLELINE | a);
          if (t.find('\n') == std::string::npos) {
            if (preparerLigne) preparerLigne(l->Canvas(), nom, static_cast<uint32_t>(position), 0);
            DessinerTexteCellule(l->Canvas(), r, marge, margeHaut, TexteBaseVersEcran(t), flags);
            return;
          }
          // One band of the default row height per line.
          l->Canvas().FillRect(r);
          // The whole cell was filled just above, so the lines are drawn with the transparent
          // routine and the area under the last one is still covered.
          TRect bande = r;
          uint32_t ligne = 0;
          // `<=` keeps the empty line after a final '\n'. For "a\nb" the passes start at 0 and 2,
          // then 4 exceeds the size 3 and the loop ends.
          for (std::size_t debut = 0; debut <= t.size(); ++ligne) {
            const std::size_t fin = std::min(t.find('\n', debut), t.size());
            // The last band is cut at the cell's bottom, so surplus lines get no height beyond it.
            bande.Bottom = std::min(r.Bottom, bande.Top + l->DefaultRowHeight());
            if (preparerLigne) preparerLigne(l->Canvas(), nom, static_cast<uint32_t>(position), ligne);
            DessinerTexteCelluleTransparent(l->Canvas(), bande, marge, margeHaut, TexteBaseVersEcran(t.substr(debut, fin - debut)), flags);
            bande.Top = bande.Bottom;
            debut = fin + 1;
          }
        },
        options.Editeur, titre());
    // The width that shows the title whole (its short title where it has one) and every cell's
    // text, measured in the fonts the painters set, its margins on both sides and a pixel for the
    // glyphs' overhang. A text the manager cannot give now (a table it reads is missing) leaves
    // the column unmeasured: its painting reports the fault where the cell shows. The manager's
    // position is kept, as a painting keeps it. A cell's width is remembered by font and text, so
    // that a refill lays out only the texts it had not measured.
    if (auto* colonne = dynamic_cast<TInfoColonneCallbacks*>(liste.Colonne(numero)))
      colonne->MesureContenu = [g, nom, titre, marge, masquee = c.Masquee, court = c.TitreCourt,
                                preparerTitre = options.PreparerTitre, preparer = options.PreparerCellule,
                                preparerLigne = options.PreparerLigne,
                                memoire = std::make_shared<TMemoireLargeurs>()](TLumStringList* l) {
        // A one-pixel bitmap lends a canvas to measure with, leaving the list's own canvas and its
        // font untouched.
        TBitmap mesure(1, 1);
        TCanvas& canvas = mesure.Canvas();
        canvas.Font = l->Font();
        if (preparerTitre) preparerTitre(canvas);
        int32_t largeur = canvas.TextWidth(titre());
        if (!court.empty()) largeur = std::min(largeur, canvas.TextWidth(court));
        canvas.Font = l->Font();
        g->EmpilerPosition();
        // The destructor pops the position on every way out, including the early -1 and an
        // exception from a preparer.
        struct TGardePosition {
          TGestionAffichageListe* g;
          ~TGardePosition() { g->DepilerPosition(); }
        } garde{g};
        for (int32_t position = 1; position <= g->NombreLignes; ++position) {
          // Without this reset, a font set for one cell or line would carry over into the measure
          // of the next.
          if (preparer || preparerLigne) canvas.Font = l->Font();   // each cell starts from the list's font
          if (preparer) preparer(canvas, nom, static_cast<uint32_t>(position));
          std::string t;
          try {
            if (masquee) {
              t = g->EstCelluleRenseignee(nom, static_cast<uint32_t>(position)) ? MasqueColonneTexte : "";
            } else {
              g->DonnerTexteCelluleAPosition(nom, static_cast<uint32_t>(position), t);
              t = TexteBaseVersEcran(t);
            }
          } catch (const std::exception&) {
            return -1;
          }
          uint32_t ligne = 0;
          for (std::size_t debut = 0; debut <= t.size(); ++ligne) {
            const std::size_t fin = std::min(t.find('\n', debut), t.size());
            // The line's font has to be set before the width is looked up, because it is part of
            // the memory's key.
            if (preparerLigne) preparerLigne(canvas, nom, static_cast<uint32_t>(position), ligne);
            largeur = std::max(largeur, memoire->Largeur(canvas, t.substr(debut, fin - debut)));
            debut = fin + 1;
          }
        }
        // A widest text of 60 pixels with a margin of 3 gives 60 + 6 + 1 = 67.
        return largeur + 2 * marge + 1;
      };
  }
}

void DeclarerColonnesTexte(TLumSortedStringList& liste, TGestionAffichageListe& gestion,
                           const std::vector<TColonneTexte>& colonnes, const TOptionsColonnesTexte& options) {
  DeclarerColonnesTexte(*liste.Liste(), gestion, colonnes, options);
  TGestionAffichageListe* g = &gestion;
  std::vector<std::string> masquees;
  for (const TColonneTexte& c : colonnes)
    if (c.Masquee) masquees.push_back(c.Nom);
  auto trier = [g, masquees](TLumSortedStringList* l, TypeTrisChanges) {
    auto colonne = [&](int32_t n, std::string& cible) {
      const std::string nom = l->DonnerColonneTri(n);
      // A masked column leaves the target as it was, so `Trier` below runs with the manager's
      // former key.
      if (std::find(masquees.begin(), masquees.end(), nom) == masquees.end()) cible = nom.substr(0, 30);
    };
    if (l->NombreTris() >= 1) colonne(1, g->ColonneTri1);
    if (l->NombreTris() >= 2) colonne(2, g->ColonneTri2);
    g->Trier();
    // The sort changes which data each position holds without changing the row count, so the cells
    // must be repainted.
    l->Liste()->InvaliderListe();
  };
  liste.SurTrierColonnes = trier;
}

// Starts from the known cell and adds the size of each neighbour plus one grid line. From column 3
// back to `col0` 2, with a width of 80 and a line of 1, `Left` moves by 81. The right and bottom
// walks also stop at the list's last column and row; bounds that don't reach past the cell leave
// that side unchanged.
TRect EtendueCellules(const TLumCustomAbstractList& liste, int32_t col, int32_t row, const TRect& r, int32_t col0,
                      int32_t col1, int32_t row0, int32_t row1) {
  const TInfosDessinListe i = liste.CalculerInfosDessin();
  TRect e = r;
  for (int32_t c = col - 1; c >= col0; --c) e.Left -= liste.DonnerLargeurColonneGrille(c) + i.LigneH;
  for (int32_t c = col + 1; c <= col1 && c < liste.ColCount(); ++c) e.Right += liste.DonnerLargeurColonneGrille(c) + i.LigneH;
  for (int32_t l = row - 1; l >= row0; --l) e.Top -= liste.DonnerHauteurLigne(l) + i.LigneV;
  for (int32_t l = row + 1; l <= row1 && l < liste.RowCount(); ++l) e.Bottom += liste.DonnerHauteurLigne(l) + i.LigneV;
  return e;
}

void PeindreSurEtendue(TCanvas& canvas, const TRect& r, const TRect& etendue, const std::function<void(const TRect&)>& dessiner,
                       bool depuisDebut) {
  canvas.Save();
  // One pixel is added on the right or bottom only while the span continues there. In a span from
  // 100 to 261, a cell ending at 180 clips at 181 and so covers the grid line, while the one
  // ending at 261 stays at 261.
  canvas.IntersectClipRect(Rect(depuisDebut ? etendue.Left : std::max(etendue.Left, r.Left), depuisDebut ? etendue.Top : std::max(etendue.Top, r.Top),
                                r.Right < etendue.Right ? r.Right + 1 : r.Right, r.Bottom < etendue.Bottom ? r.Bottom + 1 : r.Bottom));
  dessiner(etendue);
  canvas.Restore();
}

void PeindreTitreSurEtendue(TLumStringList& liste, const std::string& nom, int32_t col, int32_t row, const TRect& r,
                            const std::function<void(const TRect&)>& dessiner) {
  // The cell's own rectangle is the starting value that `CalculerRectGroupeTitre` adjusts; the
  // column is passed counted from 1, the row as the grid's.
  TRect etendue = r;
  liste.CalculerRectGroupeTitre(nom, col + 1, etendue, row);
  PeindreSurEtendue(liste.Canvas(), r, etendue, dessiner, true);
}

void ActualiserLignesTexte(TLumStringList& liste, const TGestionAffichageListe& gestion) {
  // Adds the fixed rows back, matching the cell painter's position formula: 2 fixed rows and 10
  // data rows make 12. The repaint that follows also serves a refill that leaves the count
  // unchanged but not the texts.
  liste.SetRowCount(liste.FixedRows() + gestion.NombreLignes);
  liste.InvaliderListe();
}

}  // namespace korvale
