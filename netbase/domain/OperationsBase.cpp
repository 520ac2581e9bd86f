/*
 * Runs the registered steps of each kind around a base's load and control, converts record numbers
 * to idents and back, and sends the ident counters. The steps sit in one vector per kind; every
 * pass goes through `Executer`, which hands each step a version and a base. A load raises the
 * shared flag in `AvantChargementBase`, and one of the after-read passes, or an abandon, lowers
 * it. The conversions leave the table's current record alone, whereas `PositionnerSurIdent` moves
 * it.
 */
#include "netbase/domain/OperationsBase.h"

#include <array>
#include <cstring>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/Traduction.h"
#include "netbase/ControleBase.h"
#include "netbase/NetBase.h"
#include "netbase/NetTable.h"
#include "netbase/NetXi.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/orders/NetTraitement.h"

namespace korvale {
namespace {

// Built on the first call, so a step registered during start-up finds the lists ready.
// `NombreGenres` sizes the array and must stay the last enumerator.
std::array<std::vector<TEtapeBase>, static_cast<size_t>(TGenreEtapeBase::NombreGenres)>& Etapes() {
  static std::array<std::vector<TEtapeBase>, static_cast<size_t>(TGenreEtapeBase::NombreGenres)> etapes;
  return etapes;
}

// The list is walked in place: a step must not register another of the same kind, since growing
// the vector invalidates the walk. An exception skips the remaining steps.
void Executer(TGenreEtapeBase genre, const TypeVersion& version, TNetBase* base) {
  for (const TEtapeBase& etape : Etapes()[static_cast<size_t>(genre)]) etape(version, base);
}

bool g_chargementEnCours = false;

TNetBase* BaseCourante() { return DonnerNetBaseKor(IndiceBaseCourante()); }

template <typename F>
void PourChaqueTable(TNetBase* base, F f) {
  if (base == nullptr) return;
  for (int32_t i = 0; i < base->DonnerNombreTables(); ++i)
    if (TCustomNetTable* t = base->DonnerTableNetXi(i)) f(*t);
}

int32_t LireIdent(const uint8_t* article) {
  return static_cast<int32_t>(TEnteteArticleNetXi::DonnerIdent(article));
}

}  // namespace

void EmpilerPositionsBase() {
  PourChaqueTable(BaseCourante(), [](TCustomNetTable& t) { t.EmpilerPosition(); });
}
void DepilerPositionsBase() {
  PourChaqueTable(BaseCourante(), [](TCustomNetTable& t) { t.DepilerPosition(); });
}

bool ConvertirNumeroEnIdent(int32_t& valeur, PXi handle) {
  if (valeur == 0) return true;
  int32_t ident = 0;
  // The sign is tested before the cast: -1 would otherwise become record 4294967295.
  if (handle != nullptr && valeur > 0 && EstArticleXi(handle, static_cast<uint32_t>(valeur))) {
    const int32_t statut = StatutXi;
    {
      // The inner block ends the guard before the status is put back, so nothing its destructor
      // does to `StatutXi` reaches the caller.
      TGardePositionXi position(handle);
      if (LireArticleXi(handle, static_cast<uint32_t>(valeur))) ident = LireIdent(handle);
    }
    StatutXi = statut;
  }
  valeur = ident;
  return ident != 0;
}

bool ConvertirIdentEnNumero(int32_t& valeur, PXi handle) {
  if (valeur == 0) return true;
  const int32_t ident = valeur;
  // Zeroed first, so every failing return below leaves 0 rather than the unconverted ident.
  valeur = 0;
  if (handle == nullptr || DonnerTailleArticleXi(handle) < static_cast<int32_t>(sizeof(TEnteteArticleNetXi))) return false;
  if (FiltreIdentsRestreints() && !FiltreIdentsRestreints()(handle, ident)) return false;
  // A walk from a search record of our own: the table's current record and buffer stay. The
  // search record is kept from call to call (a base read converts every reference through here):
  // only its ident is read, the rest stays zero.
  thread_local std::vector<uint8_t> recherche;
  if (recherche.size() < static_cast<size_t>(DonnerTailleArticleXi(handle)))
    recherche.assign(static_cast<size_t>(DonnerTailleArticleXi(handle)), 0);
  TEnteteArticleNetXi::DefinirIdent(recherche.data(), static_cast<uint32_t>(ident));
  TParcoursXi parcours;
  CommencerParcoursDepuisXi(parcours, handle, 1, recherche.data());
  const uint8_t* adresse = nullptr;
  // The first record of the walk may carry another ident: with idents 5 and 9 present, a search
  // for 7 must not answer the record of 9.
  if (!ParcoursSuivantAdresseXi(parcours, adresse) || LireIdent(adresse) != ident) return false;
  valeur = static_cast<int32_t>(parcours.numero);
  return true;
}

TCrochetUnique<bool(PXi handle, int32_t ident)>& FiltreIdentsRestreints() {
  static TCrochetUnique<bool(PXi handle, int32_t ident)> filtre{
      "FiltreIdentsRestreints",
      TRempliParRien{"absent, no read is restricted to a teacher's idents: no unit makes such a read"}};
  return filtre;
}

// `handle` also serves as the record buffer: the ident is written over the current record's own
// before the search. A caller that needs its position must push it first, because a failed search
// does not restore it.
bool PositionnerSurIdent(PXi handle, int32_t ident) {
  if (handle == nullptr || ident == 0) return false;
  TEnteteArticleNetXi::DefinirIdent(handle, static_cast<uint32_t>(ident));
  RechercherXi(handle, 1);
  return StatutXi == 1 && LireIdent(handle) == ident;
}

int32_t ConvertirNumeroEnIdentDeTable(int32_t numero, TNetBase* base, const std::string& nomTable) {
  auto* table = base ? dynamic_cast<TNetXi*>(base->RechercherTableNetXi(nomTable)) : nullptr;
  if (table == nullptr) return 0;
  // The result can be ignored: a failed conversion has already set the local copy to 0.
  ConvertirNumeroEnIdent(numero, table->DonnerXi());
  return numero;
}

// Taking the array by reference keeps its size in the type, so `sizeof` gives 48 and not the size
// of a pointer.
void ViderEnregistrement48(uint8_t (&enregistrement)[48]) { std::memset(enregistrement, 0, sizeof enregistrement); }

bool EnvoyerCompteurs(const TCompteursBase& compteurs) {
  TFluxMemoire octets;
  EcrireCompteurs(octets, compteurs);
  TTraitementEnCours traitement(CODE_ENVOI_COMPTEURS);
  // To the client whose request it is; outside a client's request, to every logged client.
  const uint32_t n = static_cast<uint32_t>(octets.Taille());
  if (DonnerClientCourant()) return EnvoyerOrdreAuClientDemandeur(CODE_ENVOI_COMPTEURS, 0, n, octets.Donnees().data(), true);
  return EnvoyerOrdreAuClientCourant(CODE_ENVOI_COMPTEURS, 0, n, octets.Donnees().data(), true);
}

void EnregistrerEtapeBase(TGenreEtapeBase genre, TEtapeBase etape) {
  // An empty function is dropped here because calling it in `Executer` would throw. Duplicates are
  // kept: a step registered twice runs twice.
  if (genre < TGenreEtapeBase::NombreGenres && etape) Etapes()[static_cast<size_t>(genre)].push_back(std::move(etape));
}
void OublierEtapesBase() {
  for (auto& liste : Etapes()) liste.clear();
  FiltreIdentsRestreints().Vider();
  g_chargementEnCours = false;
}

bool EstChargementBaseEnCours() { return g_chargementEnCours; }

void AvantChargementBase() {
  // Raised before the steps run, so they already see a load in progress.
  g_chargementEnCours = true;
  Executer(TGenreEtapeBase::AvantChargement, TypeVersion{}, BaseCourante());
}

void TraiterApresChargementTables() {
  TTraitementEnCours traitement(CODE_TRAITEMENT_APRES_CHARGEMENT);
  TModificationBase modification(1, 0, 2);
  PourChaqueTable(BaseCourante(), [](TCustomNetTable& t) { t.ApresChargement(); });
}

// With `restreint`, `avecApresChargement` has no effect: (true, true) runs the after-read and
// teacher steps, but neither the tables' pass nor the after-load steps.
void ApresLectureBase(const TypeVersion& version, bool restreint, bool avecApresChargement) {
  try {
    if (!restreint) TraiterApresChargementTables();
    Executer(TGenreEtapeBase::ApresLecture, version, BaseCourante());
    if (restreint)
      Executer(TGenreEtapeBase::ApresLectureProfesseur, version, BaseCourante());
    else if (avecApresChargement)
      ApresChargementBase();
  } catch (...) {
    g_chargementEnCours = false;  // a failed load leaves no base "being loaded" behind
    throw;
  }
  // Lowered before the caches are reset, so those steps no longer see a load in progress.
  g_chargementEnCours = false;
  Executer(TGenreEtapeBase::ReinitialiserCaches, TypeVersion{}, BaseCourante());
}

void ApresLectureFichiersBase(const TypeVersion& version) {
  try {
    Executer(TGenreEtapeBase::ApresLecture, version, BaseCourante());
  } catch (...) {
    g_chargementEnCours = false;
    throw;
  }
  g_chargementEnCours = false;
}

void AbandonnerChargementBase() { g_chargementEnCours = false; }

// The steps receive a default-constructed version, so they cannot depend on the one the base was
// read with.
void ApresChargementBase() { Executer(TGenreEtapeBase::ApresChargement, TypeVersion{}, BaseCourante()); }

// The after-load pass takes no base and works on the current one; the four passes therefore act on
// the same base only when `base` is the current one.
void ControlerBase(const TypeVersion& version, TNetBase* base) {
  Executer(TGenreEtapeBase::RemiseAZeroCorrespondance, version, base);
  ApresChargementBase();
  Executer(TGenreEtapeBase::Controle, version, base);
  Executer(TGenreEtapeBase::ReinitialiserCaches, version, base);
}

void ControlerBaseSousPatience(const TypeVersion& version, TNetBase* base, IFenetreAttente* attente) {
  if (attente) attente->DefinirTexte(Traduire("KorFichierControle"));
  // The destructor resets the window on a throw too, and only once the after-control steps are
  // over.
  struct TFin {
    IFenetreAttente* attente;
    ~TFin() {
      if (attente) attente->Reinitialiser();
    }
  } fin{attente};
  ControlerBase(version, base);
  Executer(TGenreEtapeBase::ApresControleSousPatience, version, base);
}

KORVALE_ATTEINDRE_CROCHETS(OperationsBase_FiltreIdentsRestreints, FiltreIdentsRestreints())

}  // namespace korvale
