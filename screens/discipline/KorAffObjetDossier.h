// KorAffObjetDossier: the dossier subjects as the screens show them: the combos of the dossier
// categories, of a category's subjects and of the internship follow-up events, and the rules of
// the subject editor (a label entered, a deletion asked, a new subject's colour), free of any
// window.
// - Categories 0 to 3 carry their number; the choice item ("Choisissez une catégorie") carries 5,
//   no category. A subject combo of category 5 holds at most its empty item.
// - The fixed follow-up event (the letter-sent subject of kind 4) keeps its label, is never
//   deleted and is drawn on light grey.
// - A label entered is trimmed and cut to 40 characters; an empty one changes nothing; a change of
//   case, accents or spaces only is no change. A label another subject of the kind already has is
//   refused. A subject something names is never deleted; another once the user said yes.
// - A new subject is white, a new follow-up event sky blue.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "domain/schoollife/KorObjetDossier.h"
#include "screens/discipline/KorAffLieuDossier.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "toolkit/ui/Graphics.h"

namespace korvale {

inline constexpr uint8_t CategorieDossierAucune = 5;
inline constexpr TColor CouleurNouvelEvenementSuivi = TColor(0xF0CAA6);   // sky blue
inline constexpr TColor CouleurObjetDossierFixe = TColor(0xE1E1E1);

// The category and the empty item the subject combos list (kept between calls).
extern uint8_t CategorieCombo;
extern bool AvecLigneVide;

// With `AvecChoix` the choice item (category 5) first; then categories 0 to 3 by name.
void RemplirComboCategoriesDossier(TComboBox& ComboBox, bool AvecChoix);
// The selected item's category; 5 when nothing is selected.
uint8_t DonnerCategorieSelectionnee(const TComboBox& ComboBox);
// A category or subject combo line: white, a swatch of `pastille` from the left edge to x + 20, then
// a space and `libelle` in bold in `texte`'s colour.
void DessinerLigneCategorie(TComboBox& combo, TRect r, TColor pastille, TColor texte, const std::string& libelle);

class TUtilitaireAffichageCategorieDossierVieScolaire : public TUtilitaireAffichageTableEnComboBox {
 public:
  static void Remplir(TComboBox& ComboBox) { RemplirComboCategoriesDossier(ComboBox, false); }
};
// The subjects of `CategorieCombo`, after an empty item when `AvecLigneVide`.
class TUtilitaireAffichageObjetDossierVieScolaire : public TUtilitaireAffichageTableEnComboBox {
 public:
  static void Remplir(TComboBox& ComboBox);
};
// The internship follow-up events, no empty item.
class TUtilitaireAffichageEvenementSuiviStage : public TUtilitaireAffichageTableEnComboBox {
 public:
  static void Remplir(TComboBox& ComboBox);
};
template <class C>
void RemplirComboObjetsDossier(uint8_t Categorie, bool LigneVide, TComboBox& ComboBox) {
  CategorieCombo = Categorie;
  AvecLigneVide = LigneVide;
  C::Remplir(ComboBox);
}

// The subject editor's state: the kind edited and the subject last selected or created (0 none).
struct TGestionAffichageObjetDossier {
  uint8_t Genre = 0;
  uint32_t ObjetCourant = 0;
};

// A new subject of the kind: cleared, white, sky blue for a follow-up event.
TArticleObjetDossier NouvelArticleObjetDossier(uint8_t genre);
// The current subject is the fixed follow-up event.
bool EstObjetDossierFixe();
// The background of a subject's label cell: light grey for the fixed event unless selected.
TColor DonnerCouleurLibelleObjetDossier(bool fixe, bool selectionne);
// A label entered on the creation row (`creation`) or for the current subject.
TResultatEdition EnregistrerLibelleObjetDossier(TGestionAffichageObjetDossier& g, bool creation, const std::string& texte);
// Asked to delete the current subject: refused when something names it or it is the fixed event,
// else the question.
TResultatEdition DemanderSuppressionObjetDossier(uint8_t genre);
// The user said yes: the current subject is deleted and forgotten.
void SupprimerObjetDossierConfirme(TGestionAffichageObjetDossier& g);

// ---- The reasons of the dossier categories (the reasons window, the dossier parameters) ----
// A reason's label entered in category `categorie`: the rule above, every refusal told as
// "KorConstNomDejaDansListe" with a beep.
TResultatEdition EnregistrerLibelleMotifDossier(uint8_t categorie, bool creation, const std::string& texte);
// Asked to delete the current reason: refused with "EcnParametreDossierObjetDossierUtilise" when
// something uses it; else done (the caller asks its question, if any, then deletes).
TResultatEdition DemanderSuppressionMotifDossier();

// The subject editor of a kind in the modal selection-list window (a colour cell and the label):
// on "Valider" the selected subject goes to `Objet` and the answer is true; any other close
// answers false and leaves `Objet` as it was.
bool EditerEtSelectionnerObjetDossier(uint8_t Genre, uint32_t& Objet);

}  // namespace korvale
