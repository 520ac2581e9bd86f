/*
 * Saves and restores the current base index around work on another base, reads fixed-size blocks
 * of the base record, and keeps its absence display options. The stack is one list shared by the
 * whole process, so each push needs its pop in reverse order. A change of the display flags goes
 * from the request handler into the current base's record, then back to the client that asked.
 */
#include "domain/grades/KorInfosBase.h"

#include <cstddef>
#include <vector>

#include "domain/orders/KorOrdreReseauParametres.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/BlocParametresBase.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

// The bytes of `TypeInfosBase::P` are viewed as this record, so a field moved by a change of
// layout must stop the build rather than read another byte.
static_assert(offsetof(TParametresBase, ParametresAffichageAbsence) == 2442 &&
              offsetof(TParametresBase, ParametreAffichageAbsence) == 2424);

namespace {
constexpr uint32_t CODE_PARAMETRES_AFFICHAGE_ABSENCE = 0x80060016;
const char* const ERREUR_LECTURE_FLUX = "Erreur de lecture du flux";

std::vector<int32_t>& PileIndicesBase() {
  static std::vector<int32_t> pile;
  return pile;
}

void LireBloc(TFlux& flux, uint8_t* tampon, int32_t taille) {
  // A partial read raises too, and the buffer may then be partly filled.
  if (flux.Lire(tampon, taille) != taille) throw EReadError(ERREUR_LECTURE_FLUX);
}
}  // namespace

// ---------------------------------------------------------------- the base-index stack

void EmpilerIndiceBase() { PileIndicesBase().push_back(IndiceBaseCourante()); }

void DepilerIndiceBase() {
  std::vector<int32_t>& pile = PileIndicesBase();
  if (pile.empty()) return;
  const int32_t indice = pile.back();
  pile.pop_back();
  ModifierIndiceBaseCourante(indice);
}

void ViderPileIndicesBase() { PileIndicesBase().clear(); }

int32_t ProfondeurPileIndicesBase() { return static_cast<int32_t>(PileIndicesBase().size()); }

// The push comes before the change: pushed after it, the new index would be what the destructor
// restores.
TBaseEmpilee::TBaseEmpilee(int32_t indice) {
  EmpilerIndiceBase();
  ModifierIndiceBaseCourante(indice);
}

// ---------------------------------------------------------------- raw block readers

void LireBlocInfosBase950(TFlux& flux, uint8_t (&tampon)[950]) { LireBloc(flux, tampon, sizeof tampon); }
void LireBlocInfosBase56(TFlux& flux, uint8_t (&tampon)[56]) { LireBloc(flux, tampon, sizeof tampon); }

void LireBlocInfosBase48(TFlux& flux, uint8_t (&bloc)[48], const TypeVersion& version) {
  TLecteurOctets lecteur(flux);
  // An older file takes its missing date from the current base, so the base being loaded must
  // already be current.
  LireBloc48Parametres(lecteur, version, bloc, ParametresBase().DebutAnneeScolaire);
  lecteur.Exiger(ERREUR_LECTURE_FLUX);
}

void LireParametresAffichageAbsenceAvant9(TFlux& flux, const TypeVersion& version) {
  TLecteurOctets lecteur(flux);
  SauterAffichageAbsenceAvant9(lecteur, version);
  lecteur.Exiger(ERREUR_LECTURE_FLUX);
}

// ---------------------------------------------------------------- absence display parameters

uint8_t DonnerParametreAffichageAbsence(const TypeInfosBase& infos) {
  return reinterpret_cast<const TParametresBase*>(infos.P.data())->ParametreAffichageAbsence;
}

void ModifierParametreAffichageAbsence(TypeInfosBase& infos, uint8_t valeur) {
  if (DonnerParametreAffichageAbsence(infos) == valeur) return;
  // Compares addresses, not contents: a copy equal to the current record is still written
  // directly.
  if (&infos == &DonnerInfosBase(IndiceBaseCourante()))
    ModifierParametreAffichageAbsence(valeur);  // through the broadcast order
  else
    reinterpret_cast<TParametresBase*>(infos.P.data())->ParametreAffichageAbsence = valeur;
}

bool ModifierParametresAffichageAbsence(const uint8_t (&bloc)[17]) {
  TTraitementEnCours traitement(CODE_PARAMETRES_AFFICHAGE_ABSENCE);
  {
    // This inner scope closes the modification before the answer is sent, while the processing
    // bracket still stands.
    TModificationBase modification;
    std::copy(std::begin(bloc), std::end(bloc), ParametresBase().ParametresAffichageAbsence);
    SignalerBaseModifiee();
  }
  // To the client of the request alone: the others keep their display until they ask again.
  EnvoyerOrdreAuClientDemandeur(CODE_PARAMETRES_AFFICHAGE_ABSENCE, 0, sizeof bloc, bloc, false);
  return true;
}

void InitialiserInfosBase() {
  // 0x80060016 of the base-parameter family: its 17 bytes (a shorter block is refused).
  CrochetsParametresBase().ModifierCompetences.Installer(
      "KorInfosBase", [](const uint8_t* donnees, uint32_t longueur) {
        uint8_t bloc[17];
        // A longer block is accepted: its first 17 bytes are used and the rest is ignored.
        if (donnees == nullptr || longueur < sizeof bloc) return false;
        std::copy(donnees, donnees + sizeof bloc, bloc);
        return ModifierParametresAffichageAbsence(bloc);
      });
}

}  // namespace korvale
