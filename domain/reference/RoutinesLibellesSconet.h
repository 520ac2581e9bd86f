#pragma once
// The routines of a table of labelled national codes (TableLibellesSconet.h), declared from its
// entity's names: one declaration list for the student statuses, kinship links, professions and
// situations. The routines work on the table of the current base; the searches and conversions
// keep its cursor, `Positionner...` moves it. The changes run the table's generated orders
// (genre 0 executes, 1 checks only) and answer whether they succeeded, the failure in the
// optional result by code. `Creer<Entite>` takes the long label and, for the entities whose
// creation has a second field (a profession's code, a situation's short label), that field.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

// The 64-byte memory record of each of these tables; `Code`: the SCONET code's capacity.
#pragma pack(push, 1)
template <size_t Code>
struct TArticleLibellesSconet {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<40> LibelleLong;
  TTexteCourt<10> LibelleCourt;
  TTexteCourt<Code> CodeSconet;
  uint8_t Inutilise[3 - Code];
};
#pragma pack(pop)
static_assert(sizeof(TArticleLibellesSconet<1>) == 64 && sizeof(TArticleLibellesSconet<2>) == 64);

#define KORVALE_DECLARER_ROUTINES_LIBELLES_SCONET(Entite, Pluriel, TArticleEntite)                              \
  void Initialiser##Entite();                                                                                   \
  TTableDomaine& Table##Entite();                                                                               \
  bool Positionner##Entite##SurNumero(uint32_t ident);                                                          \
  bool Positionner##Entite##SurLibelle(std::string_view libelle);                                               \
  uint32_t DonnerNumero##Entite(uint32_t numero);                                                               \
  uint32_t DonnerReference##Entite(uint32_t ident);                                                             \
  uint32_t DonnerNumero##Entite##DeLibelle(std::string_view libelle);                                           \
  std::string DonnerLibelleLong##Entite(uint32_t numero);                                                       \
  std::string DonnerLibelleLong##Entite##Courant();                                                             \
  bool Existe##Entite(uint32_t numero);                                                                         \
  uint32_t RechercherParLibelle##Entite(std::string_view libelle);                                              \
  bool Parcourir##Pluriel(const std::function<bool()>& traitement);                                            \
  bool Creer##Pluriel##ParDefaut(uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);               \
  bool Creer##Entite##SurModele(const TArticleEntite& modele, uint8_t genre = 0,                                \
                                IPtr<IResultatParCode>* resultat = nullptr);                                    \
  bool Creer##Entite(std::string_view libelle, std::string_view second = {}, uint8_t genre = 0,                \
                     IPtr<IResultatParCode>* resultat = nullptr);                                               \
  bool ModifierLibelleLong##Entite(std::string_view texte, uint8_t genre = 0,                                   \
                                   IPtr<IResultatParCode>* resultat = nullptr);                                 \
  bool ModifierLibelleCourt##Entite(std::string_view texte, uint8_t genre = 0,                                  \
                                    IPtr<IResultatParCode>* resultat = nullptr);                                \
  bool ModifierCodeSconet##Entite(std::string_view texte, uint8_t genre = 0,                                    \
                                  IPtr<IResultatParCode>* resultat = nullptr);                                  \
  bool Supprimer##Entite(bool forcer = false, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);

// The leaving reasons and the provenances: the same routines, the ones their callers name their
// own way under those names too (after KORVALE_DECLARER_ROUTINES_LIBELLES_SCONET).
#define KORVALE_DECLARER_NOMS_JUMEAUX_LIBELLES_SCONET(Entite)                                                    \
  inline void InitialiserArticle##Entite(uint8_t* article) { Table##Entite().InitialiserArticle(article); }     \
  inline uint32_t Donner##Entite##Vide() { return 0; } /* the empty first entry of the lists */                 \
  inline bool Rechercher##Entite(uint32_t ident) { return Positionner##Entite##SurNumero(ident); }              \
  inline bool Rechercher##Entite##ParLibelle(std::string_view libelle) {                                        \
    return Positionner##Entite##SurLibelle(libelle);                                                            \
  }                                                                                                             \
  inline uint32_t DonnerIdent##Entite(uint32_t numero) { return DonnerNumero##Entite(numero); }                 \
  inline uint32_t DonnerIdent##Entite##DeLibelle(std::string_view libelle) {                                    \
    return DonnerNumero##Entite##DeLibelle(libelle);                                                            \
  }                                                                                                             \
  inline std::string DonnerLibelle##Entite(uint32_t numero) { return DonnerLibelleLong##Entite(numero); }       \
  inline std::string DonnerLibelle##Entite##Courant() { return DonnerLibelleLong##Entite##Courant(); }          \
  /* created from its long label alone */                                                                       \
  inline bool Creer##Entite(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr) { \
    return Creer##Entite(libelle, {}, genre, resultat);                                                         \
  }

}  // namespace korvale
