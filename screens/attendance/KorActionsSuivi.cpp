/*
 * Gathers the rows of the follow-up dialogs from the database, places a dialog beside a rectangle,
 * and runs the installed actions' editor. The list functions return copies, so a dialog can keep
 * its rows while the tables' current records move. A table with no open index ends a list early,
 * leaving just its fixed row, if it has one. The editor runs through a wrapper that swaps the
 * entry-in-progress hook and puts it back.
 */
#include "screens/attendance/KorActionsSuivi.h"

#include <algorithm>

#include "database/xi/Xi.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorCivilite.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "domain/structure/TableDomaine.h"
#include "ui/entry/ChampsSaisieNote.h"

namespace korvale {

std::vector<TElementActionSuivi> ListerActionsSuivi(bool envoi, bool avecAucune) {
  std::vector<TElementActionSuivi> actions;
  if (avecAucune) actions.push_back({0, std::string(), 0});
  TTableDomaine& t = TableActionDeSuivi();
  if (t.Xi() == nullptr) return actions;
  // Key 5 holds the lists one after the other, each in display order.
  t.Parcourir(
      [&] {
        const TArticleActionDeSuivi& a = ActionDeSuiviCourante();
        // Any non-zero `Envoi` counts as sending. `Ordre` is the record's position in key 3, while
        // the walk itself follows key 5. Returning false lets the walk go on.
        if ((a.Envoi != 0) == envoi)
          actions.push_back({t.NumeroCourant(), a.Libelle.Lire(), int32_t(DonnerPositionXi(t.Xi(), 3))});
        return false;
      },
      5);
  return actions;
}

std::vector<TElementActionSuivi> ListerAgentsSuivi() {
  std::vector<TElementActionSuivi> agents;
  if (TableAgent().Xi() == nullptr) return agents;
  int32_t ordre = 0;
  ParcourirAgentsNonInspecteurs([&] {
    agents.push_back({TableAgent().NumeroCourant(), DonnerNomAgentFormate(2, false, false), ++ordre});
    return false;
  });
  return agents;
}

std::vector<TElementActionSuivi> ListerResponsablesEleveSuivi(uint32_t eleve) {
  std::vector<TElementActionSuivi> personnes = {{0, "Autre", 0}};
  if (eleve == 0 || TableEleve().Xi() == nullptr || !TableEleve().Existe(eleve)) return personnes;
  const uint32_t responsable = CopieArticle<TArticleEleve>(TableEleve(), eleve).Responsables;
  // Without a usable guardian record the list is "Autre" alone.
  if (responsable == 0 || TableResponsable().Xi() == nullptr || !TableResponsable().Existe(responsable))
    return personnes;
  const TArticleResponsable r = CopieArticle<TArticleResponsable>(TableResponsable(), responsable);
  for (int32_t rang : {1, 2}) {
    const TPersonneResponsable& p = PersonneResponsable(r, rang);
    if (!EstPersonneResponsableRenseignee(p)) continue;
    std::string texte = DonnerLibelleCivilite(p.Civilite);
    texte += (texte.empty() ? "" : " ") + p.Nom.Lire();
    // `Numero` is 0 for these rows as for "Autre", so `Ordre` tells them apart: with person 2
    // alone the orders are 0 and 2.
    personnes.push_back({0, texte.substr(0, 46), rang});
  }
  return personnes;
}

// On a screen 1000 wide, a dialog 300 wide beside a rectangle from 500 to 800 would end at 1100 on
// the right, so it goes left, to 200. A rectangle ending at 600 puts it at 600. The left test is
// strict: a dialog that would just touch the screen's left edge is centred.
TPoint PlacerDialogueSuivi(const TRect& rect, int32_t largeur, int32_t hauteur, const TRect& ecran) {
  const int32_t largeurEcran = ecran.Right - ecran.Left, hauteurEcran = ecran.Bottom - ecran.Top;
  const int32_t centreX = ecran.Left + (largeurEcran - largeur) / 2, centreY = ecran.Top + (hauteurEcran - hauteur) / 2;
  TPoint p{centreX, centreY};
  if (rect.Top > 0) p.Y = rect.Top - 12;
  if (p.Y + hauteur > ecran.Bottom) p.Y = centreY;
  if (rect.Left != 0) {
    if (rect.Right + largeur <= ecran.Right)
      p.X = rect.Right;
    else if (rect.Left - largeur > ecran.Left)
      p.X = rect.Left - largeur;
    else
      p.X = centreX;
  }
  return p;
}

void ExecuterSansSaisieEnCours(const std::function<void()>& editeur) {
  struct TGarde {
    // The guard copies the hook as it is built, so it must be declared before the hook is replaced
    // below.
    std::function<bool()> avant = CrochetSaisieSpecialiseeEnCours;
    ~TGarde() { CrochetSaisieSpecialiseeEnCours = std::move(avant); }
  } garde;
  CrochetSaisieSpecialiseeEnCours = [] { return false; };
  editeur();
}

TCrochetUnique<void(bool envoi)>& CrochetEditerActionsDeSuivi() {
  static TCrochetUnique<void(bool envoi)> crochet{"CrochetEditerActionsDeSuivi"};
  return crochet;
}

bool ModifierActionsDeSuivi(bool envoi) {
  const auto& editeur = CrochetEditerActionsDeSuivi();
  if (!editeur) return false;
  ExecuterSansSaisieEnCours([&] { editeur(envoi); });
  return true;
}

int32_t LignesAfficheesDoubleSelection(int32_t lignes) { return std::clamp(lignes, 8, 12); }

KORVALE_ATTEINDRE_CROCHETS(KorActionsSuivi_CrochetEditerActionsDeSuivi, CrochetEditerActionsDeSuivi())

}  // namespace korvale
