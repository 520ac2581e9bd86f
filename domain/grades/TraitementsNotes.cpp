#include "domain/grades/TraitementsNotes.h"

#include "domain/structure/TableDomaine.h"
#include "network/orders/KorTraitementsRadirir.h"

namespace korvale {

namespace {
// Every code of the family: accepted, nothing done.
constexpr TRequeteFamille REQUETES_FAMILLE_04[] = {
    {.Ligne = {.Operation = 0x0000, .Routine = [](TContexteRequete&) { return true; }}, .Jusqua = 0xFFFF}};
}  // namespace

void EnregistrerTraitementsNotes() { EnregistrerFamilleLignes(FamilleRequetes04, RequeteOrdinaire, REQUETES_FAMILLE_04); }

}  // namespace korvale
