#pragma once
// The provenances (".PRV", table "PROVENANCE", class TNetProvenance): where a student came from
// before joining the school. The twin of the leaving reasons (KorMotifDeSortie, one description
// for both in TableLibellesSconet.h): the same record, keys and orders, but a SCONET code of one
// character, module 153 in the orders' coded results, and no label routines by record number.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleProvenance {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<40> LibelleLong;
  TTexteCourt<10> LibelleCourt;
  TTexteCourt<1> CodeSconet;
  uint8_t Inutilise[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleProvenance) == 64 && offsetof(TArticleProvenance, LibelleCourt) == 49 &&
              offsetof(TArticleProvenance, CodeSconet) == 60);

inline constexpr uint32_t MODULE_PROVENANCE = 153;

// Registers the table and its orders (start-up).
void InitialiserProvenance();
TTableDomaine& TableProvenance();

void InitialiserArticleProvenance(uint8_t* article);
inline uint32_t DonnerProvenanceVide() { return 0; }  // the empty first entry of the lists
inline bool EstProvenanceParDefaut() { return false; }
inline bool EstProvenanceProtegee() { return false; }
inline bool EstProvenanceNonSupprimable() { return EstProvenanceParDefaut() || EstProvenanceProtegee(); }
bool RechercherProvenance(uint32_t ident);
bool RechercherProvenanceParLibelle(std::string_view libelle);
uint32_t DonnerIdentProvenance(uint32_t numero);       // 0: none (the cursor kept)
uint32_t DonnerReferenceProvenance(uint32_t ident);    // 0: none (the cursor kept)
uint32_t DonnerIdentProvenanceDeLibelle(std::string_view libelle);

// ---- Through the orders ----
bool CreerProvenancesParDefaut(uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
// The new entry is current when true.
bool CreerProvenanceSurModele(const TArticleProvenance& modele, uint8_t genre = 0,
                                 IPtr<IResultatParCode>* resultat = nullptr);
bool CreerProvenance(std::string_view libelleLong, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
// On the current entry.
bool ModifierLibelleLongProvenance(std::string_view libelle, uint8_t genre = 0,
                                      IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierCodeSconetProvenance(std::string_view code, uint8_t genre = 0,
                                     IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerProvenanceCourante(bool forcer = false, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
