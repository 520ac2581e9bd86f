#pragma once
// The leaving reasons (".MSE", class TNetMotifDeSortie): why a student left the school, each with
// a long label (40 characters, unique whatever its case), a short label (10) and a SCONET code
// (2). A class table that numbers its records itself; no default rows, no protected record.
// It is changed through its generated orders (module 154 in their coded results); the routines
// below that take a genre run one and answer true when it succeeded (an optional result by code
// gives the failure). The student table refers to a reason by record number in memory and by
// ident on file (`DonnerIdentMotifDeSortie`, `DonnerReferenceMotifDeSortie`). Its twin is
// KorProvenance; both are one description (TableLibellesSconet.h). Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleMotifDeSortie {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<40> LibelleLong;
  TTexteCourt<10> LibelleCourt;
  TTexteCourt<2> CodeSconet;
  uint8_t Inutilise;
};
#pragma pack(pop)
static_assert(sizeof(TArticleMotifDeSortie) == 64 && offsetof(TArticleMotifDeSortie, LibelleCourt) == 49 &&
              offsetof(TArticleMotifDeSortie, CodeSconet) == 60);

inline constexpr uint32_t MODULE_MOTIF_DE_SORTIE = 154;

// Registers the table and its orders (start-up).
void InitialiserMotifDeSortie();
TTableDomaine& TableMotifDeSortie();

void InitialiserArticleMotifDeSortie(uint8_t* article);
inline uint32_t DonnerMotifDeSortieVide() { return 0; }  // the empty first entry of the lists
inline bool EstMotifDeSortieParDefaut() { return false; }
inline bool EstMotifDeSortieProtege() { return false; }
inline bool EstMotifDeSortieNonSupprimable() { return EstMotifDeSortieParDefaut() || EstMotifDeSortieProtege(); }
bool RechercherMotifDeSortie(uint32_t ident);
bool RechercherMotifDeSortieParLibelle(std::string_view libelle);
uint32_t DonnerIdentMotifDeSortie(uint32_t numero);       // 0: none (the cursor kept)
uint32_t DonnerReferenceMotifDeSortie(uint32_t ident);    // 0: none (the cursor kept)
uint32_t DonnerIdentMotifDeSortieDeLibelle(std::string_view libelle);
std::string DonnerLibelleMotifDeSortie(uint32_t numero);  // empty when none
std::string DonnerLibelleMotifDeSortieCourant();

// ---- Through the orders ----
bool CreerMotifsDeSortieParDefaut(uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
// The new entry is current when true.
bool CreerMotifDeSortieSurModele(const TArticleMotifDeSortie& modele, uint8_t genre = 0,
                                 IPtr<IResultatParCode>* resultat = nullptr);
bool CreerMotifDeSortie(std::string_view libelleLong, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
// On the current entry.
bool ModifierLibelleLongMotifDeSortie(std::string_view libelle, uint8_t genre = 0,
                                      IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierCodeSconetMotifDeSortie(std::string_view code, uint8_t genre = 0,
                                     IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerMotifDeSortieCourant(bool forcer = false, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
