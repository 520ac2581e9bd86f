/*
 * Walks classes or a teacher's services and collects one table row per identity that misses a
 * report-card entry. VerifierBulletins drives the run: a class goes through VerifierEleve, which
 * calls VerifierService and VerifierGeneral, while a teacher's services go straight to
 * VerifierService. Those two ask the source what is missing and obtain their row through Ligne, so
 * a row comes into being when something is found missing. Sort keys are computed afterwards over
 * the finished table, and Ordre reads them. The resume positions and the table outlive a run,
 * which lets an interrupted check continue with the rows it already has.
 */
#include "screens/grades/KorAffVerificationBulletin.h"

#include "foundation/text/Traduction.h"
#include "screens/grades/KorAffService.h"
#include "ui/forms/LiaisonsFiches.h"

#include <algorithm>
#include <numeric>

namespace korvale {

// The order is the numbering: index i is column i + 1, and the item mapping, sort keys, cell texts
// and widths all rely on those numbers.
const std::array<const char*, NOMBRE_COLONNES_VERIFICATION> ColonnesVerification = {
    "ColVerifProfesseur",           "ColVerifClasse",
    "ColVerifEleve",                "ColVerifMatiere",
    "ColVerifAppreciationProfA",    "ColVerifAppreciationProfB",
    "ColVerifAppreciationProfC",    "ColVerifAppreciationGeneraleA",
    "ColVerifAppreciationGeneraleB", "ColVerifAppreciationGeneraleC",
    "ColVerifOrientationDemandeT2", "ColVerifOrientationAvisT2",
    "ColVerifOrientationDemandeT3", "ColVerifOrientationDecisionT3",
    "ColVerifCPE",                  "ColVerifNoteManquante",
};

int32_t NumeroColonneVerification(const std::string& nom) {
  for (int32_t i = 0; i < NOMBRE_COLONNES_VERIFICATION; ++i)
    if (nom == ColonnesVerification[i]) return i + 1;
  return 0;
}

// Columns 5 to 10 follow the storage order of the items, so column 5 gives item 4 (ivServiceA) and
// column 10 gives item 9. The orientation columns do not, hence the small table: column 13 reads
// orientations[2] = 1, which is kind 2.
int32_t ItemDeColonneVerification(int32_t numeroColonne) {
  // Columns 11 to 14: family request T2 (kind 1), council opinion T2 (kind 3), family request
  // T3 (kind 2), decision T3 (kind 4).
  static constexpr int32_t orientations[4] = {0, 2, 1, 3};
  if (numeroColonne >= 5 && numeroColonne <= 10) return numeroColonne - 1;
  if (numeroColonne >= 11 && numeroColonne <= 14) return ivOrientation1 + orientations[numeroColonne - 11];
  if (numeroColonne == 15) return ivCPE;
  return -1;
}

namespace {

// A field of `bits` bits: negative values as 0, larger ones saturated.
int64_t KorAffVerificationChamp(int64_t valeur, int32_t bits) {
  // With 2 bits the maximum is 3, so 7 becomes 3 and -1 becomes 0. Without this a large value
  // would spill into the field packed before it and break the ordering.
  const int64_t maximum = (int64_t{1} << bits) - 1;
  return std::clamp<int64_t>(valeur, 0, maximum);
}

// Fields packed from the most significant, each (value, width in bits).
int64_t KorAffVerificationCle(std::initializer_list<std::pair<int64_t, int32_t>> champs) {
  int64_t cle = 0;
  // Each step shifts what is already packed to make room, so an earlier field outweighs all later
  // ones together: {1, 2 bits} then {3, 20 bits} gives (1 << 20) | 3.
  for (const auto& [valeur, bits] : champs) cle = (cle << bits) | KorAffVerificationChamp(valeur, bits);
  return cle;
}

// The longest key, for missing grades, takes 12 + 20 + 14 + 16 = 62 bits. It stays positive and
// below CLE_TRI_VERIFICATION_DERNIERE; widening a field must keep that sum under 63.
constexpr int32_t kBitsProfesseur = 16, kBitsClasse = 14, kBitsEleve = 20, kBitsMatiere = 14, kBitsValeur = 2,
                  kBitsNotes = 12;

}  // namespace

int64_t CleTriVerification(const TLigneVerification& l, int32_t k) {
  const int64_t P = l.PositionProfesseur, E = l.PositionEleve, C = l.PositionClasse, M = l.PositionMatiere;
  // An item's value: 0 missing and to be entered, 1 missing elsewhere, 2 and more not concerned.
  const auto valeur = [&](int32_t item) {
    const TDrapeauxItemVerification& d = l.Items[size_t(item)];
    return int64_t(1 - d.ASaisir) + d.NonConcerne;
  };
  // The item's state comes first, so rows to be entered group at the top, then student and teacher
  // positions order the rows within a group.
  const auto parItem = [&](int32_t item) {
    return KorAffVerificationCle({{valeur(item), kBitsValeur}, {E, kBitsEleve}, {P, kBitsProfesseur}});
  };
  switch (k) {
    case 0: return KorAffVerificationCle({{P, kBitsProfesseur}, {C, kBitsClasse}, {E, kBitsEleve}});
    case 1: return KorAffVerificationCle({{C, kBitsClasse}, {E, kBitsEleve}, {P, kBitsProfesseur}});
    case 2: return KorAffVerificationCle({{E, kBitsEleve}, {C, kBitsClasse}, {P, kBitsProfesseur}});
    case 3:
      // Rows made by the general checks carry no service and therefore subject 0; they go after
      // the rows that have a subject.
      if (M == 0) return CLE_TRI_VERIFICATION_DERNIERE;
      return KorAffVerificationCle({{M, kBitsMatiere}, {C, kBitsClasse}, {P, kBitsProfesseur}});
    case 14:
      if (l.Items[ivCPE].NonConcerne == 0) return CLE_TRI_VERIFICATION_DERNIERE;
      return parItem(ivCPE);
    case 15:
      // Keys grow with the number of missing grades, so the rows missing fewest come first, and
      // rows missing none must be sent to the end explicitly rather than sort as 0.
      if (l.NotesManquantes <= 0) return CLE_TRI_VERIFICATION_DERNIERE;
      return KorAffVerificationCle(
          {{l.NotesManquantes, kBitsNotes}, {E, kBitsEleve}, {C, kBitsClasse}, {P, kBitsProfesseur}});
    default: {
      // Reached for k = 4 to 13, that is columns 5 to 14. A k outside the known columns gives key
      // 0 to every row, which leaves them in creation order.
      const int32_t item = ItemDeColonneVerification(k + 1);
      return item < 0 ? 0 : parItem(item);
    }
  }
}

void TTableVerification::Vider() {
  lignes_.clear();
  cle1_.clear();
}

const TLigneVerification* TTableVerification::Trouver(const TIdent& ident) const {
  const auto it = cle1_.find(ident.Tuple());
  return it == cle1_.end() ? nullptr : &lignes_[it->second];
}

// The returned reference points into a vector and holds until the next row is created, since
// push_back may move the rows. For an identity already present, `usage` and `droit` are ignored
// and the flags already set are kept.
TLigneVerification& TTableVerification::TrouverOuCreer(const TIdent& ident, const TUsageBulletinVerification& usage,
                                                       bool droit) {
  const auto it = cle1_.find(ident.Tuple());
  if (it != cle1_.end()) return lignes_[it->second];
  TLigneVerification l;
  l.PositionProfesseur = ident.PositionProfesseur;
  l.PositionEleve = ident.PositionEleve;
  l.PositionClasse = ident.PositionClasse;
  l.PositionMatiere = ident.PositionMatiere;
  l.PositionComplement = ident.PositionComplement;
  l.EstProfesseurPrincipal = ident.EstProfesseurPrincipal;
  l.ServiceLie = ident.ServiceLie;
  const bool avecProfesseur = ident.PositionProfesseur != 0;
  const bool principal = ident.EstProfesseurPrincipal != 0;
  const auto concerne = [&](int32_t item, bool applique) { l.Items[size_t(item)].NonConcerne = applique ? 0 : 1; };
  for (int32_t i = 0; i < 3; ++i) {
    // Service items apply to rows with a teacher; general ones need the principal flag, plus the
    // entry right when the row names a teacher.
    concerne(ivServiceA + i, usage.Service[size_t(i)] && avecProfesseur);
    concerne(ivGeneraleA + i, usage.Generale[size_t(i)] && principal && (!avecProfesseur || droit));
  }
  concerne(ivCPE, usage.CPE && !avecProfesseur && !principal);
  for (int32_t i = 0; i < 4; ++i)
    concerne(ivOrientation1 + i, usage.Orientation[size_t(i)] && principal && (droit || !avecProfesseur) &&
                                     ident.PositionComplement == 0);
  // The index is taken before push_back, so it is the new row's own. An index is stored rather
  // than a pointer because it survives the vector's growth.
  cle1_.emplace(ident.Tuple(), lignes_.size());
  lignes_.push_back(l);
  return lignes_.back();
}

void TTableVerification::CalculerClesTri(int32_t k) {
  for (TLigneVerification& l : lignes_) l.CleTri = CleTriVerification(l, k);
}

// CalculerClesTri must have run since the last row was added: a new row has key 0 and would
// otherwise sort to the front. The rows themselves do not move, so the indices in cle1_ stay
// valid.
std::vector<size_t> TTableVerification::Ordre() const {
  std::vector<size_t> ordre(lignes_.size());
  std::iota(ordre.begin(), ordre.end(), size_t{0});
  std::stable_sort(ordre.begin(), ordre.end(),
                   [&](size_t a, size_t b) { return lignes_[a].CleTri < lignes_[b].CleTri; });
  return ordre;
}

// The table is left as it is; the next run empties it because it starts at position 1.
void TVerificationBulletins::Recommencer() {
  RepriseClasse = 1;
  RepriseService = 1;
}

void TVerificationBulletins::CalculerClesTriVerification(int32_t numeroColonne) {
  table_.CalculerClesTri(numeroColonne - 1);
}

// Builds the identity that decides whether two findings share a row. `principalSansProfesseur`
// counts when there is no teacher; with one, the source says whether the teacher is principal of
// the student's class.
TLigneVerification& TVerificationBulletins::Ligne(const TProfesseurVerifie* professeur, bool principalSansProfesseur,
                                                  const TEleveVerifie& eleve, const TServiceVerifie* service,
                                                  const TUsageBulletinVerification& usage) {
  TTableVerification::TIdent id;
  id.PositionEleve = eleve.Position;
  id.PositionClasse = eleve.Classe.Position;
  // A teacher record of 0 is treated like a null pointer, so its position stays 0 and the row
  // belongs to the administration.
  if (professeur && professeur->Professeur != 0) {
    id.PositionProfesseur = professeur->Position;
    id.EstProfesseurPrincipal = source_.EstProfesseurPrincipal(*professeur, eleve.Classe) ? 1 : 0;
  } else {
    id.EstProfesseurPrincipal = principalSansProfesseur ? 1 : 0;
  }
  // Without a service the subject fields stay 0, which keeps general findings on a separate row
  // from the teacher's subject rows.
  if (service) {
    id.PositionMatiere = service->PositionMatiere;
    id.PositionComplement = service->PositionComplement;
    id.ServiceLie = service->Lie ? 1 : 0;
  }
  return table_.TrouverOuCreer(id, usage, droit_);
}

void TVerificationBulletins::VerifierService(const TServiceVerifie& service, const TEleveVerifie& eleve,
                                             const TUsageBulletinVerification& usage) {
  if (!service.DansPeriode) return;
  for (int32_t i = 0; i < 3; ++i) {
    if (!usage.Service[size_t(i)] || !source_.AppreciationServiceManquante(service, eleve, i + 1)) continue;
    TDrapeauxItemVerification& d = Ligne(&service.Professeur, false, eleve, &service, usage).Items[size_t(ivServiceA + i)];
    // Needed for a service without a teacher: TrouverOuCreer marks the service items of such a row
    // as not concerned, yet this one is missing.
    d.NonConcerne = 0;
    d.ASaisir = 1;
  }
  const TDevoirsEleveVerifie devoirs = source_.Devoirs(service, eleve);
  if (devoirs.Notes < devoirs.Total) {
    TLigneVerification& l = Ligne(&service.Professeur, false, eleve, &service, usage);
    // Assigned, not added, so checking the same service again after a resume does not double the
    // count. Grades for 3 of 5 assignments give 2 missing out of 5; a service with no assignments
    // creates nothing here.
    l.NotesManquantes = devoirs.Total - devoirs.Notes;
    l.NombreDevoirs = devoirs.Total;
  }
  // With the general entry right, the teacher of an in-period service also gets the missing
  // general items, on a row of their own without a subject.
  if (droit_) VerifierGeneral(&service.Professeur, false, eleve, usage);
}

void TVerificationBulletins::VerifierGeneral(const TProfesseurVerifie* professeur, bool cpe, const TEleveVerifie& eleve,
                                             const TUsageBulletinVerification& usage) {
  const bool sansProfesseur = !professeur || professeur->Professeur == 0;
  if (!cpe) {
    // Overrides the flags set at creation. With the right, the item is to be entered even by a
    // teacher who is not principal; without it, a row without teacher is to be entered in a
    // session that is not a teacher's, and a named teacher's item becomes not concerned.
    const auto marquer = [&](int32_t item) {
      TDrapeauxItemVerification& d = Ligne(professeur, true, eleve, nullptr, usage).Items[size_t(item)];
      d.NonConcerne = (droit_ || sansProfesseur) ? 0 : 1;
      d.ASaisir = (droit_ || (sansProfesseur && !sessionProfesseur_)) ? 1 : 0;
    };
    for (int32_t i = 0; i < 3; ++i)
      if (usage.Generale[size_t(i)] && source_.AppreciationGeneraleManquante(eleve, i + 1)) marquer(ivGeneraleA + i);
    for (int32_t i = 0; i < 4; ++i)
      if (usage.Orientation[size_t(i)] && source_.OrientationManquante(eleve, i + 1)) marquer(ivOrientation1 + i);
  }
  // In a teacher's session this check rides along with the general one; otherwise it needs the
  // separate call with `cpe` true. Repeated calls for a student reach the same row, since neither
  // teacher nor subject enters its identity.
  if ((cpe || sessionProfesseur_) && usage.CPE && source_.AppreciationGeneraleManquante(eleve, 7)) {
    // The school-life office's row: no teacher, no principal flag.
    TLigneVerification& l = Ligne(nullptr, false, eleve, nullptr, usage);
    l.Items[ivCPE].ASaisir = (droit_ || !sessionProfesseur_) ? 1 : 0;
  }
}

void TVerificationBulletins::VerifierEleve(const TEleveVerifie& eleve, const TUsageBulletinVerification& usage) {
  const std::vector<TServiceVerifie> services = source_.ServicesDeEleve(eleve);
  for (const TServiceVerifie& s : services) VerifierService(s, eleve, usage);
  const std::array<TProfesseurVerifie, 2> principaux = source_.ProfesseursPrincipaux(eleve.Classe);
  for (const TProfesseurVerifie& p : principaux) {
    if (p.Professeur == 0) continue;
    // A principal teacher who has an in-period service is left to VerifierService, which runs the
    // general check when droit_ is set. Here remain the principals who teach the student nothing
    // in the period.
    const bool aUnService = std::any_of(services.begin(), services.end(), [&](const TServiceVerifie& s) {
      return s.DansPeriode && s.Professeur.Professeur == p.Professeur;
    });
    if (!aUnService) VerifierGeneral(&p, false, eleve, usage);
  }
  // Outside a teacher's session, the administration's rows take the general items when the class
  // has no first principal teacher or the entry right is absent.
  if (!sessionProfesseur_ && (principaux[0].Professeur == 0 || !droit_)) {
    VerifierGeneral(nullptr, false, eleve, usage);
    VerifierGeneral(nullptr, true, eleve, usage);
  }
}

bool TVerificationBulletins::VerifierBulletins(int32_t professeur, uint32_t classe, int32_t niveau,
                                               IProgressionImpression* progression) {
  // Both answers are read once, before the walk, because row creation and the flags of every
  // finding depend on them.
  droit_ = source_.DroitSaisieGenerale();
  sessionProfesseur_ = source_.SessionProfesseur();
  // A reference, so the resume position is written back to the counter of the chosen mode and the
  // other mode keeps its own.
  int32_t& reprise = professeur != 0 ? RepriseService : RepriseClasse;
  reprise = std::max(reprise, 1);
  // A run from the first element starts a new table; a continued one finds its rows again.
  if (reprise == 1) table_.Vider();

  std::vector<TServiceVerifie> services;
  std::vector<TClasseVerifiee> classes;
  if (professeur != 0)
    services = source_.ServicesDeProfesseur(professeur, classe);
  else
    classes = source_.Classes(classe, niveau);
  const int32_t nombre = int32_t(professeur != 0 ? services.size() : classes.size());
  if (progression) {
    progression->Reinitialiser(nombre);
    progression->AfficherTexte(TraduireCleOuDefaut("KorVerificationBulletinEnCours", "V\xE9rification des bulletins en cours..."));
  }
  const int32_t debut = reprise;
  for (int32_t numero = debut; numero <= nombre; ++numero) {
    if (professeur != 0) {
      const TServiceVerifie& s = services[size_t(numero - 1)];
      for (const TEleveVerifie& e : source_.ElevesDeService(s)) {
        // Asked per student, since the required items follow the student's class, not the service.
        const TUsageBulletinVerification usage = source_.Usage(e.Classe);
        VerifierService(s, e, usage);
      }
    } else {
      const TClasseVerifiee& c = classes[size_t(numero - 1)];
      const TUsageBulletinVerification usage = source_.Usage(c);
      for (const TEleveVerifie& e : source_.ElevesDeClasse(c)) VerifierEleve(e, usage);
    }
    if (progression) {
      // The first step jumps by the starting number so that a resumed run shows its true place:
      // resuming at 4 advances by 4, then by 1 for each further element.
      progression->Avancer(numero == debut ? debut : 1);
      if (progression->EstInterrompu()) {
        // Stopping after element 5 stores 4, so 4 and 5 are checked again and find their rows.
        // Stopping after element 1 or 2 stores 1, and the next run then starts with an empty
        // table.
        reprise = std::max(numero - 1, 1);
        VerificationTerminee = false;
        return false;
      }
    }
  }
  reprise = 1;
  VerificationTerminee = true;
  return true;
}

std::string TexteCelluleVerification(const TLigneVerification& ligne, int32_t numeroColonne) {
  if (numeroColonne == 16)
    return ligne.NotesManquantes > 0
               ? std::to_string(ligne.NotesManquantes) + "/" + std::to_string(ligne.NombreDevoirs)
               : std::string();
  const int32_t item = ItemDeColonneVerification(numeroColonne);
  // Must come before the indexing: -1 converted to size_t would point far outside the items.
  // Identity columns end here with an empty text.
  if (item < 0) return {};
  const TDrapeauxItemVerification& d = ligne.Items[size_t(item)];
  return d.ASaisir ? "X" : std::string();
}

TTitreVerification DonnerTitreVerification(bool terminee, size_t nombreLignes) {
  TTitreVerification t;
  // The literal is split after \xE9 because the following c is a hexadecimal digit and would be
  // read as part of the escape.
  t.Texte = TexteCleVersEcran("EcnVerificationBulletinTitre", "Appr\xE9""ciations et notes manquantes :") + " " +
            std::to_string(nombreLignes);
  if (!terminee)
    t.Texte += "     " + TexteCleVersEcran("EcnVerificationBulletinTitreInterruption", "(v\xE9rification interrompue)");
  t.Rouge = !terminee;
  return t;
}

// Column 2 in width class 3 is 103 wide, or 82 when a family-request column is shown. Item and
// grade columns do not depend on that flag, and an unknown column gets width 0.
int32_t LargeurColonneVerification(int32_t numero, int32_t classeLargeur, bool demandeOrientationAffichee) {
  static constexpr int32_t identiteEtroite[9] = {70, 70, 82, 138, 173, 180, 300, 300, 300};
  static constexpr int32_t identite[9] = {80, 80, 103, 158, 200, 220, 350, 350, 350};
  static constexpr int32_t items[9] = {40, 40, 40, 40, 50, 80, 80, 80, 80};
  static constexpr int32_t notes[9] = {60, 60, 81, 85, 90, 130, 130, 130, 130};
  // Out-of-range width classes fall back to the nearest end: 0 uses the first entry, 12 the ninth.
  const size_t c = size_t(std::clamp(classeLargeur, 1, 9) - 1);
  if (numero >= 1 && numero <= 4) return demandeOrientationAffichee ? identiteEtroite[c] : identite[c];
  if (numero >= 5 && numero <= 15) return items[c];
  if (numero == 16) return notes[c];
  return 0;
}

}  // namespace korvale
