#include "ui/lists/ColonnesTexte.h"

#include <algorithm>

#include "foundation/text/ChaineUnicode.h"
#include "toolkit/ui/Dialogs.h"
#include "ui/controls/RoutinesDessin.h"

namespace korvale {

void DeclarerColonnesTexte(TLumStringList& liste, TGestionAffichageListe& gestion,
                           const std::vector<TColonneTexte>& colonnes, const TOptionsColonnesTexte& options) {
  TGestionAffichageListe* g = &gestion;
  const int32_t marge = options.Marge, margeHaut = options.MargeHaut;
  for (const TColonneTexte& c : colonnes) {
    const std::string nom = c.Nom;
    const std::string titreTable = c.CleTitre.empty() ? c.TitreDefaut : DialogsTexte(c.CleTitre, c.TitreDefaut.empty() ? c.CleTitre : c.TitreDefaut);
    auto titre = [g, nom, titreTable]() {
      std::string t;
      g->DonnerTitreColonne(nom, t);
      return t.empty() ? titreTable : PageDeCodeVersUTF8(t, 1252);
    };
    liste.AjouterColonne(
        nom, c.Largeur,
        [titre, marge, margeHaut, a = c.AlignementTitre, preparer = options.PreparerTitre](
            TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
          if (preparer) preparer(l->Canvas());
          DessinerTexteCellule(l->Canvas(), r, marge, margeHaut, titre(), static_cast<uint16_t>(DT_SINGLELINE | a));
        },
        options.PeintreCreation,
        [g, nom, marge, margeHaut, masquee = c.Masquee, a = c.AlignementCellule, preparer = options.PreparerCellule](
            TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
          const int32_t position = row - l->FixedRows() + 1;
          if (position < 1 || position > g->NombreLignes) return;
          if (preparer) preparer(l->Canvas(), nom, static_cast<uint32_t>(position));
          std::string t;
          if (masquee) {
            const char* masque = g->EstCelluleRenseignee(nom, static_cast<uint32_t>(position)) ? MasqueColonneTexte : "";
            DessinerTexteCellule(l->Canvas(), r, marge, margeHaut, masque, static_cast<uint16_t>(DT_SINGLELINE | a));
            return;
          }
          g->DonnerTexteCelluleAPosition(nom, static_cast<uint32_t>(position), t);
          DessinerTexteCellule(l->Canvas(), r, marge, margeHaut, PageDeCodeVersUTF8(t, 1252), static_cast<uint16_t>(DT_SINGLELINE | a));
        },
        options.Editeur, titre());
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
      if (std::find(masquees.begin(), masquees.end(), nom) == masquees.end()) cible = nom.substr(0, 30);
    };
    if (l->NombreTris() >= 1) colonne(1, g->ColonneTri1);
    if (l->NombreTris() >= 2) colonne(2, g->ColonneTri2);
    g->Trier();
    l->Liste()->InvaliderListe();
  };
  liste.SurTrierColonnes = trier;
}

void ActualiserLignesTexte(TLumStringList& liste, const TGestionAffichageListe& gestion) {
  liste.SetRowCount(liste.FixedRows() + gestion.NombreLignes);
  liste.InvaliderListe();
}

}  // namespace korvale
