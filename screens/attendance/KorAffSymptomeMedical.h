// KorAffSymptomeMedical: the infirmary's two label lists (the symptoms and the acts performed)
// as the nurse edits them, one editor over both: pick a record in the modal selection-list
// window, create one on the creation row, rename or delete one in place.
// - A label entered is trimmed and cut to 40 characters; an empty one changes nothing; a label
//   the list already holds (whatever its case) is refused with the list's duplicate message, with
//   a beep on creation. A created record becomes the remembered one, reselected after each change
//   and between two openings.
// - What differs between the lists is data (`TEditeurInfirmerie`): the messages, and for the
//   symptoms the predefined records (their label is the translated text of one of the list's
//   keys), which keep their label, are painted on light grey and are never deleted. A record a
//   visit names is deleted after a warning, and the visits then name none.
// - "Valider" only with one row selected; it answers the remembered record.
// The combo fillers of both lists are `TUtilitaireAffichageSymptomeMedical` and
// `TUtilitaireAffichageActeMedical` (screens/general/AffichageTableEnComboBox.h). Texts of the
// base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "screens/attendance/KorAffInfoMedicale.h"

namespace korvale {

struct TTexteCle {
  const char* Cle;
  const char* Defaut;  // Windows-1252
};

// One list: its table (key 3: the label), its routines and its messages.
struct TEditeurInfirmerie {
  TTexteCle Titre;
  TTableDomaine& (*Table)();
  std::string (*Libelle)();  // of the current record
  bool (*ParDefaut)();       // none: no predefined record
  bool (*Utilise)();         // a visit names the current record
  bool (*Creer)(std::string_view, uint8_t, IPtr<IResultatParCode>*);
  bool (*Renommer)(std::string_view, uint8_t, IPtr<IResultatParCode>*);
  bool (*Supprimer)(bool, uint8_t, IPtr<IResultatParCode>*);
  TTexteCle EnDouble;
  TTexteCle SuppressionImpossible;  // a predefined record
  TTexteCle EnUsage;                // a record a visit names
  uint32_t* Courant;                // the remembered record
};
const TEditeurInfirmerie& EditeurSymptomes();
const TEditeurInfirmerie& EditeurActes();
extern uint32_t SymptomeCourant, ActeCourant;

// The list's records in label order: their number, the `rang`-th (from 1; 0 none), the rank of one.
int32_t NombreLignesInfirmerie(const TEditeurInfirmerie& e);
uint32_t ArticleDeRangInfirmerie(const TEditeurInfirmerie& e, int32_t rang);
int32_t RangDeArticleInfirmerie(const TEditeurInfirmerie& e, uint32_t article);
// Whether `article` is a predefined record of the list.
bool EstParDefautInfirmerie(const TEditeurInfirmerie& e, uint32_t article);

// A label entered on the creation row (`creation`) or for `article`.
TReponseInfirmerie EnregistrerLibelleInfirmerie(const TEditeurInfirmerie& e, bool creation, uint32_t article,
                                                const std::string& texte);
// Asked to delete `article`: refused when predefined, a warning when a visit names it, else the
// usual question.
TReponseInfirmerie DemanderSuppressionInfirmerie(const TEditeurInfirmerie& e, uint32_t article);
// The user said yes: `article` is deleted and, when remembered, forgotten.
bool SupprimerInfirmerieConfirme(const TEditeurInfirmerie& e, uint32_t article);

// The editor at the screen point (100, 100): true on "Valider", with the remembered record in
// `Article`; any other close answers false and leaves `Article` as it was.
bool ChoisirOuEditerInfirmerie(const TEditeurInfirmerie& e, uint32_t& Article);
bool ChoisirOuEditerSymptome(uint32_t& Symptome);

}  // namespace korvale
