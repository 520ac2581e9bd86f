// KorAffLieuDossier: the dossier places as the screens show them: the combo fillers of the
// school-life places (kind 1) and of the internship places (kind 0), and the rules of the place
// editor (a label entered, a deletion asked), free of any window.
// - A combo starts with an empty item (no place), then every place of its kind with a label, in
//   the order of kind and label; each item carries the place's record number.
// - A label entered is trimmed and cut to 40 characters; an empty one changes nothing. A label
//   another place of the kind already has is refused ("KorAffLieuDossierDejaDansListe"); a place
//   something names is never deleted ("KorAffLieuDossierUtilise"), another is deleted once the user
//   said yes.
// - The editors run in the modal selection-list window (EcnLstSelection): a creation row, the
//   labels edited in place, deletion by the delete key; "Valider" only with one row selected.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "screens/general/AffichageTableEnComboBox.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TUtilitaireAffichageLieuDossierVieScolaire : public TUtilitaireAffichageTableEnComboBox {
 public:
  static void Remplir(TComboBox& ComboBox);
};
class TUtilitaireAffichageLieuDossierStage : public TUtilitaireAffichageTableEnComboBox {
 public:
  static void Remplir(TComboBox& ComboBox);
};

// What a label entered or a deletion asked came to: done, nothing to do, refused (with the
// message's key and its French text, and a beep for a refused creation), or a question to ask
// before deleting.
enum class TIssueEdition : uint8_t { Fait, Rien, Refuse, Question };
struct TResultatEdition {
  TIssueEdition Issue = TIssueEdition::Rien;
  const char* Cle = "";
  const char* Texte = "";
  bool Bip = false;
};

// The place editor's state: the kind edited and the place last selected or created (0 none).
struct TGestionAffichageLieuDossier {
  uint8_t Genre = 1;
  uint32_t LieuCourant = 0;
};

inline constexpr size_t LongueurLibelleDossier = 40;
// The label as entered (UTF-8 or Windows-1252 alike): trimmed, cut to 40 characters.
std::string NettoyerLibelleDossier(const std::string& texte);

// A label entered on the creation row (`creation`) or for the current place.
TResultatEdition EnregistrerLibelleLieuDossier(TGestionAffichageLieuDossier& g, bool creation, const std::string& texte);
// Asked to delete the current place: refused when something names it, else the question.
TResultatEdition DemanderSuppressionLieuDossier();
// The user said yes: the current place is deleted and forgotten.
void SupprimerLieuDossierConfirme(TGestionAffichageLieuDossier& g);

// ---- The editors' steps in the selection-list window (shared by the place and subject editors) ----
// A refusal's message (after a beep when it asks one); nothing for the other issues.
void MontrerResultatEdition(const TResultatEdition& r);
// A refusal is shown and answers false; a question is asked and answers whether the user said yes.
bool AccepterSuppression(const TResultatEdition& r);
// The in-place entry of a label of at most `longueur` characters (40 by default) in the window's
// list; true when validated.
bool SaisirLibelleEditeur(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                          std::string& texte, int32_t longueur = int32_t(LongueurLibelleDossier));
// The window's list as a one-column label editor: a creation row, deletion by the delete key, the
// column `largeur` pixels wide under `titre`, its cells showing `texte` of the current record and
// entered by `editeur`.
void PreparerListeLibellesEditeur(TLumStringList& l, int32_t largeur, TPeintreColonne titre,
                                  std::function<std::string()> texte, TEditeurColonne editeur);
// The window's list after a change: `nombre` rows, the current record's row (`rangCourant`, from 1;
// 0 none) selected, "Valider" enabled only with exactly one row selected.
void ActualiserEditeur(int32_t nombre, int32_t rangCourant);

// The place editor in the modal selection-list window: places of `Genre` created, renamed and
// deleted in place; on "Valider" the selected place goes to `Lieu` and the answer is true; any
// other close answers false and leaves `Lieu` as it was.
bool EditerEtSelectionnerLieuDossier(uint8_t Genre, const std::string& Titre, uint32_t& Lieu);
bool EditerEtSelectionnerLieuDossierVieScolaire(uint32_t& Lieu);
bool EditerEtSelectionnerLieuDossierStage(uint32_t& Lieu);

}  // namespace korvale
