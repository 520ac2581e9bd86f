#pragma once
// The orders of the sanctions' duration (domain/schoollife/KorSanction), run on the server. Each
// finds the sanction by `IdentSanction` (2) and writes through the table engine in one base
// modification; an unknown ident answers "Impossible de modifier un article inexistant (<order>)",
// a refused write the order's own text. Values are cut to their low byte where the field is one.
//   TOrdreModifierDureeSanction              DureeSanction (3, Real), OrdGenreDureeSanction (4):
//                                            the starting half-day goes back to the morning
//   TOrdreModifierGenreDureeSanction         GenreDureeSanction (3)
//   TOrdreModifierDemiJourneeDebutSanction   OrdDemiJournee (3)
// Main thread only.
#include <cstdint>

#include "domain/orders/OrdreChampParIdent.h"
#include "domain/orders/OrdresListe.h"

namespace korvale {

namespace ordres_sanction {
TTableDomaine& Table();
bool EcrireDuree(float duree, uint8_t genre);
bool EcrireGenreDuree(uint8_t genre);
bool EcrireDemiJourneeDebut(uint8_t demiJournee);
}  // namespace ordres_sanction

// The byte fields of a sanction: `B` gives the property name, the refusal text and the writer (the
// wire names are the rows').
template <class B>
struct TChampOctetSanction {
  static constexpr const char* ProprieteIdent = "IdentSanction";
  static constexpr bool IdentEntier = false;
  static constexpr bool NommerInexistant = true;
  static constexpr const char* Propriete = B::Propriete;
  static constexpr const char* Type = "Cardinal";
  static constexpr TTypeKind Genre = tkInteger;
  static constexpr const char* Echec = B::Echec;
  static TTableDomaine& Table() { return ordres_sanction::Table(); }
  static void Parametrer(TSerializable& o, uint32_t valeur) { o.EcrireParametreCardinal(3, valeur); }
  static bool Ecrire(TSerializable& o) { return B::Ecrire(uint8_t(o.LireParametreCardinal(3) & 0xFF)); }
};
struct TGenreDureeSanctionOrdre {
  static constexpr const char* Propriete = "GenreDureeSanction";
  static constexpr const char* Echec = "Impossible de changer le genre duree de la Sanction";
  static bool Ecrire(uint8_t genre) { return ordres_sanction::EcrireGenreDuree(genre); }
};
struct TDemiJourneeDebutSanctionOrdre {
  static constexpr const char* Propriete = "OrdDemiJournee";
  static constexpr const char* Echec = "Impossible de changer la demi journee debut de la Sanction";
  static bool Ecrire(uint8_t demiJournee) { return ordres_sanction::EcrireDemiJourneeDebut(demiJournee); }
};
// The one-byte orders, under their wire names (compiled once in KorOrdresSanction.cpp, registered
// in this order, after the duration).
#define ORDRES_OCTETS_SANCTION(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                     \
  ORDRE(t, TOrdreModifierGenreDureeSanction,                                              \
        TOrdreModifierChampParIdent<TChampOctetSanction<TGenreDureeSanctionOrdre>>)       \
  ORDRE(t, TOrdreModifierDemiJourneeDebutSanction,                                        \
        TOrdreModifierChampParIdent<TChampOctetSanction<TDemiJourneeDebutSanctionOrdre>>)
KORVALE_DECLARER_ORDRES(ORDRES_OCTETS_SANCTION)

class TOrdreModifierDureeSanction : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierDureeSanction, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierDureeSanction, TOrdreReseauKorVale,
                     {"IdentSanction", "Cardinal", tkInteger, nullptr, 2, true},
                     {"DureeSanction", "Real", tkFloat, nullptr, 3, true},
                     {"OrdGenreDureeSanction", "Cardinal", tkInteger, nullptr, 4, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierDureeSanction(uint32_t ident, double duree, uint32_t genre) {
    EcrireParametreCardinal(2, ident);
    EcrireParametreReal(3, duree);
    EcrireParametreCardinal(4, genre);
  }
  TResultat* Traiter() override;
};

// Registers the three classes (start-up, after InitialiserOrdreReseauKorVale).
void InitialiserOrdresSanction();

}  // namespace korvale
