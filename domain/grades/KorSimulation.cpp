/*
 * Stores the simulations, labelled records that belong to one teacher or to nobody and carry a
 * flag. Requests and teachers' files both create them through `CreerSimulation`, which checks the
 * teacher and leaves duplicates to the unique key. Start-up registers the table, then attaches the
 * deletion cascade and the special reader for teachers' files. The creation, the import and the
 * cascade all work on the table's current record, so the order of their steps matters.
 */
#include "domain/grades/KorSimulation.h"

#include <vector>

#include "domain/grades/KorRelationClasseSimulation.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_SIMULATION(X) \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Professeur, champ::Reference(".PRO").Cascade()) X(Drapeau, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampSimulation, TArticleSimulation, CHAMPS_SIMULATION)
#undef CHAMPS_SIMULATION

namespace {
namespace CSim = ChampSimulation;
using ASim = TArticleSimulation;

// The ident takes 4 bytes, the label 13 and its padding 3, the teacher 4, the flag 1 and its
// padding 3: 28 in all, the size given below.
constexpr TPlaceFichier PLACES_SIMULATION[] = {{CSim::Ident},      {CSim::Libelle}, Bourrage(3),
                                               {CSim::Professeur}, {CSim::Drapeau}, Bourrage(3)};
constexpr TDispositionFichier DISPOSITIONS_SIMULATION[] = {{{}, 28, PLACES_SIMULATION}};
// This is key 2. Labels are compared without case, so "Essai" and "ESSAI" clash for the same
// teacher and flag. With the flag and teacher first, one teacher's simulations of equal flag lie
// side by side, which `ParcourirSimulationsDuProfesseur` needs.
constexpr TCleTable CLES_SIMULATION[] = {
    {true,
     {KORVALE_SEGMENT(ASim, Drapeau, ComparerOctets), KORVALE_SEGMENT(ASim, Professeur, ComparerCardinaux),
      KORVALE_SEGMENT(ASim, Libelle, ComparerChainesSansCasse)}}};
constexpr TRequeteChampTable CHAMPS_MODIFIES_SIMULATION[] = {{0x0201, CSim::Libelle}};
// 0x0100: the label (a length byte and 12 characters, in 16 bytes), then the teacher's ident (0:
// nobody; one that names no teacher is refused); 0x0301: every simulation.
constexpr TChampRequete LU_CREATION_SIMULATION[] = {lu::Texte(12), lu::Bourrage(3), lu::Reference(".PRO")};
constexpr TRequeteTable REQUETES_SIMULATION[] = {
    {0x0100, LU_CREATION_SIMULATION,
     [](TContexteRequete& r) {
       // Padding counts as a field, so the teacher has index 2. A non-zero ident with a zero
       // reference names no known teacher, and is told apart from the permitted ident 0.
       return (r.Ident(2) == 0 || r.Reference(2) != 0) && CreerSimulation(r.Reference(2), r.Texte(0));
     }},
    {0x0301, {}, RoutineFaite<SupprimerToutesSimulations>}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_SIMULATION = {
    .Extension = ".SIM", .Code = 54, .Compteur = 50, .Famille = 0x3B, .RequetesChamps = CHAMPS_MODIFIES_SIMULATION,
    .TailleMemoire = sizeof(ASim), .Champs = CSim::CHAMPS, .Dispositions = DISPOSITIONS_SIMULATION,
    .Cles = CLES_SIMULATION, .Requetes = REQUETES_SIMULATION};
static_assert(EstDescriptionValide(DESCRIPTION_SIMULATION));

namespace {

// A teachers' file: a simulation without teacher adds nothing; one with a flag whose ident the
// file's counter never handed out is dropped; the others are created for their teacher, or
// matched on key 2, and the file's ident stands for the base's.
void LireSimulationsFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableSimulation();
  const TDispositionFichier& f = t.DispositionMonoFichierDeVersion(version);
  const TEnteteMonoFichierLu* entete = DonnerEnteteMonoFichierEnLecture();
  // Word 50 is this table's `Compteur`. Without a header the limit is the largest 32-bit value,
  // which no ident can exceed, so the test below drops nothing.
  const uint32_t compteurFichier = entete != nullptr ? uint32_t(entete->CompteursIdents[50]) : UINT32_MAX;
  std::vector<uint8_t> tampon(f.Taille);
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    ASim lu{};
    t.VersMemoire(f, tampon.data(), reinterpret_cast<uint8_t*>(&lu), CM_Modification);
    // The ident is read straight from the file bytes, which relies on it being the first field of
    // the layout.
    const uint32_t identFichier = octets_le::LireU32(tampon.data());
    // With a file counter of 40, a flagged simulation with ident 41 is skipped, while one with
    // ident 40, or an unflagged one with ident 41, goes on.
    if (lu.Professeur == 0 || (lu.Drapeau != 0 && identFichier > compteurFichier)) continue;
    uint32_t identBase = 0;
    if (CreerSimulation(lu.Professeur, lu.Libelle.Lire()))
      identBase = t.IdentCourant();
    else if (t.Rechercher(2, reinterpret_cast<const uint8_t*>(&lu)))
      identBase = t.IdentCourant();
    // When neither the creation nor the search succeeds, the file's ident is tied to 0.
    AjouterCorrespondanceIdent(54, int32_t(identFichier), int32_t(identBase));
  }
}

// Runs with the simulation to delete as the current record. Its number is taken first, and the
// position is guarded while its class relations are walked and deleted.
void SupprimerDependancesSimulation() {
  const uint32_t simulation = TableSimulation().NumeroCourant();
  LibererReferencesDans(".SIM", simulation, ".COE");  // its coefficients first, each announced
  TTableDomaine::TPosition position(TableSimulation());
  ParcourirClassesDeSimulation(SupprimerRelationClasseSimulation);
}

}  // namespace

void InitialiserSimulation() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_SIMULATION);
  t.DefinirCascadeSuppression(SupprimerDependancesSimulation);
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                LireSimulationsFichierProfesseur);
  // The cascade walks the class relations, so their table is set up along with this one.
  InitialiserRelationClasseSimulation();
}

KORVALE_DEFINIR_ALIAS(ALIAS_SIMULATION, TableSimulation, DESCRIPTION_SIMULATION, CSim)

void InitialiserArticleSimulation(ASim& article) { article = ASim{}; }

// Teacher 0 is accepted and means nobody; any other number must exist. The flag stays 0 from the
// initialisation, so the new record is one that the teacher's walk can find.
bool CreerSimulation(uint32_t professeur, std::string_view libelle) {
  TTableDomaine& t = TableSimulation();
  if (professeur != 0 && !ExisteDansTableDomaine(".PRO", professeur)) {
    t.RefuserCreation();
    return false;
  }
  ASim a{};
  a.Libelle.Ecrire(libelle);
  a.Professeur = professeur;
  return t.Creer(reinterpret_cast<const uint8_t*>(&a));
}

// The teacher is the current record of ".PRO", so the caller must position that table first.
bool ParcourirSimulationsDuProfesseur(const std::function<bool()>& traitement) {
  const TTableDomaine* professeurs = DonnerTableDomaine(".PRO");
  if (professeurs == nullptr || TableSimulation().Xi() == nullptr) return false;
  ASim modele{};
  modele.Professeur = professeurs->NumeroCourant();
  // The model has flag 0 and a blank label, so the walk starts ahead of the teacher's labels in
  // key 2. It ends at the first record with another flag or teacher, or when `traitement` stops
  // it.
  return TableSimulation().ParcourirDepuis(
      2, reinterpret_cast<const uint8_t*>(&modele),
      [&](const uint8_t* a) {
        const ASim s = ArticleDeOctets<ASim>(a);
        return s.Drapeau == 0 && s.Professeur == modele.Professeur;
      },
      traitement);
}

}  // namespace korvale
