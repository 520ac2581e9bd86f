/*
 * Merges a teacher's file or a comments file, received whole in a request, into the open base.
 * Each handler wraps the block in a memory stream, reads it into the registered tables and answers
 * with a status. The readers share state kept here: the correspondence table, the statistics, the
 * notice and the current teacher. Scope guards set up the table and the teacher and clear them on
 * every exit, so their accessors mean something only during a read.
 */
#include "netbase/files/FusionFichier.h"

#include "foundation/values/Octets.h"
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "netbase/NotificationsModification.h"
#include "network/orders/ContexteRequete.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"

namespace korvale {
namespace {

using namespace octets_le;

// Maps (table, ident in the file) to the ident in the base. A null pointer means that no
// correspondence is in force, which differs from an empty map.
std::unique_ptr<std::map<std::pair<int32_t, int32_t>, int32_t>> correspondances_;
std::array<int32_t, 10> statistiques_{};
uint8_t notice_ = 0;
int32_t professeurFusion_ = 0;
bool lectureFichierAppreciations_ = false;
TServicesFusion servicesFusion_;


// The teacher for the duration of a merge.
struct TProfesseurFusion {
  explicit TProfesseurFusion(int32_t ident) { professeurFusion_ = ident; }
  // Goes back to 0 and not to the previous value, so two of these must not be nested.
  ~TProfesseurFusion() { professeurFusion_ = 0; }
};

// The correspondence table for the duration of a read, when asked.
struct TCorrespondancesTemporaires {
  explicit TCorrespondancesTemporaires(bool creer) : cree(creer) {
    if (cree) CreerCorrespondances();
  }
  ~TCorrespondancesTemporaires() {
    // With `creer` false, a table that already exists is neither replaced nor destroyed.
    if (cree) DetruireCorrespondances();
  }
  bool cree;
};

// Snapshot of some registered tables, put back on demand.
class TInstantaneTables {
 public:
  explicit TInstantaneTables(std::initializer_list<const char*> extensions) {
    // Tables that are not registered or have no Instantane are skipped, and Restaurer will leave
    // them as they are.
    for (const char* e : extensions)
      if (const TTableMonoFichier* t = DonnerTableMonoFichier(e); t != nullptr && t->Instantane)
        instantanes_[e] = t->Instantane();
  }
  void Restaurer() {
    for (const auto& [e, octets] : instantanes_)
      if (const TTableMonoFichier* t = DonnerTableMonoFichier(e); t != nullptr && t->Restaurer) t->Restaurer(octets);
  }

 private:
  std::map<std::string, std::vector<uint8_t>> instantanes_;
};

// The request's block is the teacher's file, whole.
bool FusionnerFichierProfesseur(TContexteRequete& requete) {
  const uint32_t longueur = static_cast<uint32_t>(requete.Suite().size());
  const void* donnees = requete.Suite().data();
  // The notice and the statistics outlive a request, so they are cleared before the read and
  // copied into the answer after it.
  notice_ = 0;
  statistiques_.fill(0);
  const int32_t professeur = servicesFusion_.ProfesseurSession ? servicesFusion_.ProfesseurSession() : 0;
  EnvoyerOrdreAuClientDemandeur(OrdreDebutFusion, 0, 0, nullptr, true);
  TBaseMonoFichier* base = servicesFusion_.Base ? servicesFusion_.Base() : nullptr;
  bool echec = true;
  uint16_t professeurFichier = 0;
  if (base != nullptr && base->Parametres != nullptr && donnees != nullptr) {
    // Copied before the header is read, so that a failed merge can put the base's own values back.
    const TParametresBaseFichier parametres = *base->Parametres;
    const uint16_t numero = base->NumeroBase, professeurBase = base->Professeur;
    try {
      TGardeNiveauNotification niveau(2);
      TFluxMemoire flux(std::string(static_cast<const char*>(donnees), longueur));
      TCorrespondancesTemporaires correspondances(true);
      TModeFichierProfesseur mode;
      // This flag decides `echec` below, so a failure left by an earlier read must not count.
      DefinirLectureFichierEchouee(false);
      TEnteteMonoFichierLu lu;
      if (LireEnteteMonoFichier(flux, *base, lu)) {
        professeurFichier = lu.Professeur;
        // A teacher's session merges only the files written for that teacher.
        if (professeur != 0 && lu.Professeur != static_cast<uint16_t>(professeur)) {
          DefinirLectureFichierEchouee(true);
        } else {
          // A session with no teacher, 0, merges in the name of the teacher written in the file.
          TProfesseurFusion fusion(professeur != 0 ? professeur : lu.Professeur);
          ChargerTablesMonoFichier(flux, lu);  // puts the tables back itself on failure
        }
      }
      echec = EstLectureFichierEchouee();
    } catch (...) {
      echec = true;
      DefinirLectureFichierEchouee(true);
    }
    if (echec) {
      *base->Parametres = parametres;
      base->NumeroBase = numero;
      base->Professeur = professeurBase;
      // Runs once the guards of the try block are gone, and drops the notifications queued by the
      // failed merge.
      LibererFileNotifications();
    }
  }
  uint8_t reponse[TAILLE_REPONSE_FUSION] = {};
  reponse[0] = notice_;
  reponse[1] = echec ? 1 : 0;
  // The session's teacher; an administration session learns whose file it was.
  EcrireU32(reponse + 4, static_cast<uint32_t>(professeur != 0 ? professeur : professeurFichier));
  // The statistics start at byte 8, four bytes each: entry 9 goes to 8 + 36 = 44 and ends at 48,
  // which the answer's size must cover.
  for (size_t i = 0; i < statistiques_.size(); ++i) EcrireU32(reponse + 8 + 4 * i, static_cast<uint32_t>(statistiques_[i]));
  requete.Reponse().Ecrire(reponse, TAILLE_REPONSE_FUSION);
  requete.Repondre(1);
  EnvoyerOrdreAuClientDemandeur(OrdreFinFusion, 0, 0, nullptr, true);
  return true;
}

// The request's block is the comments file, then a teacher ident this server does not trust
// (its last 4 bytes).
bool FusionnerFichierAppreciations(TContexteRequete& requete) {
  const std::string_view bloc = requete.Suite();
  // Shorter blocks would make `size() - 4` wrap around. Exactly 4 bytes gives an empty stream,
  // which the reader turns down for lack of a header.
  if (bloc.size() <= 3) return false;
  TFluxMemoire flux(std::string(bloc.substr(0, bloc.size() - 4)));
  int32_t professeur = servicesFusion_.ProfesseurSession ? servicesFusion_.ProfesseurSession() : 0;
  if (professeur != 0 && servicesFusion_.ProfesseurExiste && !servicesFusion_.ProfesseurExiste(professeur)) professeur = 0;
  bool versionRefusee = false;
  bool lu = false;
  {
    TGardeNiveauNotification niveau(2);
    lu = LireFichierAppreciations(flux, professeur, requete.Parametre() != 0, versionRefusee);
  }
  // The braces above end the notification guard before the queue is dropped.
  if (!lu || versionRefusee) LibererFileNotifications();
  requete.Reponse().U8(lu && !versionRefusee ? 0 : 1);
  requete.Repondre(1);
  return lu && !versionRefusee;
}

// The family's two codes: each takes its block whole (no layout).
inline constexpr TRequeteFamille REQUETES_FUSION[] = {
    {.Ligne = {.Operation = uint16_t(RequeteFusionFichierProfesseur), .Routine = FusionnerFichierProfesseur}},
    {.Ligne = {.Operation = uint16_t(RequeteFusionFichierAppreciations), .Routine = FusionnerFichierAppreciations}},
};

}  // namespace

void CreerCorrespondances() { correspondances_ = std::make_unique<std::map<std::pair<int32_t, int32_t>, int32_t>>(); }
void DetruireCorrespondances() { correspondances_.reset(); }
bool ExistentCorrespondances() { return correspondances_ != nullptr; }

bool AjouterCorrespondanceIdent(int32_t table, int32_t identFichier, int32_t identBase) {
  // The first correspondence wins: emplace does not overwrite, and a duplicate key gives false, as
  // does a missing map.
  return correspondances_ != nullptr && correspondances_->emplace(std::make_pair(table, identFichier), identBase).second;
}

// After AjouterCorrespondanceIdent(3, 12, 40), ident 12 of table 3 becomes 40. When nothing is
// found, `ident` is unchanged and the answer is false.
bool TraduireIdentFichier(int32_t& ident, int32_t table) {
  if (correspondances_ == nullptr) return false;
  const auto it = correspondances_->find({table, ident});
  if (it == correspondances_->end()) return false;
  ident = it->second;
  return true;
}

std::array<int32_t, 10>& DonnerStatistiquesFusion() { return statistiques_; }
uint8_t& DonnerNoticeFusion() { return notice_; }
int32_t DonnerProfesseurFusion() { return professeurFusion_; }
bool EstLectureFichierAppreciations() { return lectureFichierAppreciations_; }
TServicesFusion& DonnerServicesFusion() { return servicesFusion_; }

bool LireFichierAppreciations(TFlux& flux, int32_t professeur, bool correspondances, bool& versionRefusee) {
  // A refused version returns true with this flag set, and false means the read failed, so callers
  // must test both.
  versionRefusee = false;
  flux.DefinirPosition(0);
  TCorrespondancesTemporaires table(correspondances);
  TProfesseurFusion fusion(professeur);
  struct TLectureAppreciations {
    TLectureAppreciations() { lectureFichierAppreciations_ = true; }
    ~TLectureAppreciations() { lectureFichierAppreciations_ = false; }
  } lecture;
  // Taken before any table is read, since the handler below restores from it.
  TInstantaneTables instantane({".FGN", ".AGN"});
  uint8_t entete[66];
  if (flux.Restant() < 66 || flux.Lire(entete, 66) != 66) return false;
  const uint8_t* h = entete + 2;
  if (LireU16(h) < 8) {
    versionRefusee = true;
    DefinirLectureFichierEchouee(true);
    return true;
  }
  // Counting from the start of the header, the version is in bytes 2 to 9, the .FGN count in 10
  // and 11, and the .AGN count in 12 and 13.
  const TypeVersion version{"", LireU16(h), LireU16(h + 2), LireU16(h + 4), LireU16(h + 6)};
  const int32_t familles = LireU16(h + 8), appreciations = LireU16(h + 10);
  try {
    // The flag's earlier state comes back after a successful read; a failure leaves it set to
    // true.
    const bool avantLecture = EstLectureFichierEchouee();
    DefinirLectureFichierEchouee(false);
    for (const auto& [extension, nombre] : {std::pair<const char*, int32_t>{".FGN", familles}, {".AGN", appreciations}}) {
      if (nombre == 0) continue;
      const TTableMonoFichier* t = DonnerTableMonoFichier(extension);
      // The room left is checked before reading, so a count too large for the stream is caught
      // early. The call must not return here, as `t` may be null on the next line.
      if (t == nullptr || !t->Lire || (t->Taille && t->Taille(nombre) > flux.Restant())) VerifierLectureFichier(-1);
      t->Lire(flux, nombre, version);
      VerifierLectureFichier();
    }
    DefinirLectureFichierEchouee(avantLecture);
  } catch (...) {
    // Both tables go back, even when .FGN was read in full and only .AGN failed.
    instantane.Restaurer();
    DefinirLectureFichierEchouee(true);
    return false;
  }
  return true;
}

void InitialiserFusionFichier() {
  EnregistrerFamilleLignes(FamilleRequete(RequeteFusionFichierProfesseur), RequeteOrdinaire, REQUETES_FUSION);
}

KORVALE_ATTEINDRE_CROCHETS(FusionFichier_DonnerServicesFusion, DonnerServicesFusion())

}  // namespace korvale
