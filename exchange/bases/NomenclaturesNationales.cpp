/*
 * Maps each kind of nomenclature to a row of functions that work on its own domain table, so that
 * an import can treat the seven kinds through one call. TrouverOuCreerNomenclature picks the row,
 * cuts the label to the row's width, searches, creates when the search fails, and returns the
 * number of the record the search left current. The result lives in that current record, so a
 * caller that wants to set the code or the short label does so before anything moves the table.
 */
#include "exchange/bases/NomenclaturesNationales.h"

#include "domain/reference/KorLienParente.h"
#include "domain/reference/KorMotifDeSortie.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorProvenance.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorSituation.h"
#include "domain/reference/KorStatutEleve.h"

namespace korvale {

namespace {

using V = std::string_view;

// In the order of TNomenclatureNationale.
const TNomenclatureNationaleDecrite kNomenclatures[] = {
    {40, [](V l) { return PositionnerLienParenteSurLibelle(l); }, [](V l, V, V) { return CreerLienParente(l); },
     [](V c) { return ModifierCodeSconetLienParente(c); }, [](V l) { return ModifierLibelleCourtLienParente(l); },
     TableLienParente},
    // A profession is created with its code, a situation with its short label.
    {40, [](V l) { return PositionnerProfessionSurLibelle(l); }, [](V l, V, V c) { return CreerProfession(l, c); },
     [](V c) { return ModifierCodeSconetProfession(c); }, [](V l) { return ModifierLibelleCourtProfession(l); },
     TableProfession},
    {40, [](V l) { return PositionnerSituationSurLibelle(l); }, [](V l, V court, V) { return CreerSituation(l, court); },
     [](V c) { return ModifierCodeSconetSituation(c); }, [](V l) { return ModifierLibelleCourtSituation(l); },
     TableSituation},
    {40, [](V l) { return PositionnerProvenanceSurLibelle(l); }, [](V l, V, V) { return CreerProvenance(l); },
     [](V c) { return ModifierCodeSconetProvenance(c); }, [](V l) { return ModifierLibelleCourtProvenance(l); },
     TableProvenance},
    {40, [](V l) { return PositionnerMotifDeSortieSurLibelle(l); }, [](V l, V, V) { return CreerMotifDeSortie(l); },
     [](V c) { return ModifierCodeSconetMotifDeSortie(c); }, [](V l) { return ModifierLibelleCourtMotifDeSortie(l); },
     TableMotifDeSortie},
    {40, [](V l) { return PositionnerStatutEleveSurLibelle(l); }, [](V l, V, V) { return CreerStatutEleve(l); },
     [](V c) { return ModifierCodeSconetStatutEleve(c); }, [](V l) { return ModifierLibelleCourtStatutEleve(l); },
     TableStatutEleve},
    // A new regime has no meal; it is a boarding one when its label is the boarders' text.
    {50, [](V l) { return RechercherRegimeEleveParLibelle(l); },
     [](V l, V, V) { return CreerRegimeEleve(l, 0, EstLibelleRegimeInterne(l)); },
     [](V c) { return ModifierCodeSconetRegimeEleve(c); }, nullptr, TableRegimeEleve},
};

}  // namespace

const TNomenclatureNationaleDecrite& NomenclatureNationale(TNomenclatureNationale genre) {
  // The enumerator is the index, with no bounds check. A new kind needs its row at the same rank
  // in kNomenclatures, or every kind after it would use another table's functions.
  return kNomenclatures[static_cast<size_t>(genre)];
}

uint32_t TrouverOuCreerNomenclature(TNomenclatureNationale genre, std::string_view libelle, std::string_view court,
                                    std::string_view code) {
  const TNomenclatureNationaleDecrite& n = NomenclatureNationale(genre);
  // The cut comes before both the search and the creation, so that the two work on the same text.
  // With a width of 40, a 45-character label is searched and created as its first 40 characters.
  libelle = libelle.substr(0, n.Largeur);
  // A label that is found skips the creation. After a creation the label is searched again, so the
  // number read below comes from a successful search in both cases.
  if (!n.Positionner(libelle) && !(n.Creer(libelle, court, code) && n.Positionner(libelle))) return 0;
  return n.Table().NumeroCourant();
}

}  // namespace korvale
