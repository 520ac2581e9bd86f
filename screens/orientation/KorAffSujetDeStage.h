// KorAffSujetDeStage: the internship subjects as the screens show them, and the editor shared by
// the two label lists of the internships: the subjects and the professional domains (the
// companies' activities, KorAffDomaineProfessionnel). One table of differences
// (`TListeLibellesStage`: the table, the label's length, the texts, the usage test and the
// orders) drives one editor.
// - A combo starts with an empty item (no subject), then every subject in label order, each item
//   carrying the subject's record.
// - The editor runs in the modal selection-list window (EcnLstSelection): a creation row, the
//   labels edited in place (Enter validates), deletion by the delete key. A label entered is
//   trimmed and cut to the list's length; an empty one changes nothing; a refused creation beeps
//   and says the label is already in the list, a refused renaming says it without a beep. A
//   subject an offer or an internship names, a domain a company has, is never deleted (the user
//   is told why); another is deleted once the user said yes. After each change the list shows the
//   rows anew, the chosen record selected, "Valider" enabled only with one row selected, and the
//   label column narrows by the scroll bar's width when the rows stop fitting (widens back when
//   they fit again), so the list never scrolls sideways.
// - On "Valider" the chosen record is answered; any other close answers false.
// Texts of the base are Windows-1252, the toolkit's UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "screens/discipline/KorAffLieuDossier.h"
#include "screens/general/AffichageTableEnComboBox.h"

namespace korvale {

// What sets one label list of the internships apart from the other.
struct TListeLibellesStage {
  TTableDomaine& (*Table)();
  int32_t Longueur;                    // of a label
  const char* CleTitre;                // the window's caption
  const char* TitreDefaut;             // Windows-1252, as every translated default
  const char* CleDoublon;              // a creation or renaming refused
  const char* TexteDoublon;
  const char* CleUtilise;              // a deletion refused
  const char* TexteUtilise;
  bool (*EstUtilise)();                // of the table's current record
  std::string (*Libelle)();            // of the table's current record
  bool (*Creer)(std::string_view, uint8_t, IPtr<IResultatParCode>*);  // leaves the new record current
  bool (*ModifierLibelle)(std::string_view, uint8_t, IPtr<IResultatParCode>*);  // of the current record
  bool (*Supprimer)(bool, uint8_t, IPtr<IResultatParCode>*);         // the current record
};
extern const TListeLibellesStage ListeSujetsDeStage;

// The label column: its name and its designed width.
inline constexpr const char* NomColonneLibelleStage = "1";
inline constexpr int32_t LargeurColonneLibelleStage = 300;

// The editor's state: the list edited and the record chosen (selected or created; 0 none).
struct TGestionAffichageLibellesStage {
  const TListeLibellesStage* Liste = &ListeSujetsDeStage;
  uint32_t Choisi = 0;
};

// A label entered (screen text) on the creation row (`creation`) or for the table's current record.
TResultatEdition EnregistrerLibelleStage(TGestionAffichageLibellesStage& g, bool creation, const std::string& texte);
// Asked to delete the table's current record: refused when it is used, else the question.
TResultatEdition DemanderSuppressionLibelleStage(const TListeLibellesStage& liste);
// The user said yes: the current record is deleted; when it was the chosen one it is forgotten.
// False when the deletion was refused.
bool SupprimerLibelleStageConfirme(TGestionAffichageLibellesStage& g);
// The label column's width once the rows changed: narrowed by the scroll bar when the rows fitted
// the list before and no longer do, widened by it in the reverse case, else kept.
int32_t AjusterLargeurColonneLibelles(int32_t largeur, bool tenaitAvant, bool tientApres, int32_t largeurBarre);

// The editor in the modal selection-list window; true with the chosen record in `Choisi` after
// "Valider".
bool ChoisirLibelleStage(const TListeLibellesStage& liste, uint32_t& Choisi);
bool ChoisirSujetDeStage(uint32_t& Sujet);

extern const TTableEnComboBox TableComboSujetDeStage;
using TUtilitaireAffichageSujetDeStage = TUtilitaireAffichageTable<TableComboSujetDeStage>;

}  // namespace korvale
