#pragma once
// The deletion of a selection with the user's confirmation, shared by the tables whose screens
// delete several records at once while some are protected (used, national ...):
//   - every selected record protected: an information message (one record, or several), nothing
//     deleted;
//   - some protected: "<n> <element>" then " <one not deleted>" or "<several not deleted>", a line
//     break and "<delete the rest?>", as a yes/no question;
//   - none protected: "<delete the selection?>" as a yes/no question;
//   - on yes, the unprotected records are deleted.
// Texts are translation keys with their French defaults. Main thread only.
#include <cstdint>

#include "foundation/system/ListeNumeros.h"

namespace korvale {

struct TTexteCleDefaut {
  const char* Cle;
  const char* Defaut;
};
struct TTextesSuppressionAvecConfirmation {
  TTexteCleDefaut ProtegeUn, ProtegesPlusieurs;   // every selected record protected
  TTexteCleDefaut Element;                        // after the count of protected records
  TTexteCleDefaut NonSupprimeUn, NonSupprimesPlusieurs;
  TTexteCleDefaut SupprimerReste, SupprimerSelection;
};

// What the selection `liste` (record numbers) becomes once the records went.
enum class TListeApresSuppression : uint8_t { Supprimes, Proteges };

// Answers whether the deletion took place. `estProtege` gets a record number; `supprimer` gets
// the unprotected records.
bool SupprimerSelectionAvecConfirmation(TListeNumeros& liste, bool (*estProtege)(uint32_t numero),
                                        void (*supprimer)(TListeNumeros& supprimables),
                                        const TTextesSuppressionAvecConfirmation& textes, TListeApresSuppression apres);

}  // namespace korvale
