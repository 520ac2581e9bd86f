#pragma once
// The report-card verification without a window: for the selected period it walks classes (or a
// teacher's services), their students and services, and records one row per (teacher, student,
// class, subject) that still misses something on the report card: a service appreciation, grades,
// a general appreciation, an orientation item or the school-life office's appreciation. The run
// can be interrupted after each class or service and continued where it stopped; rows found
// again are found by their identification instead of being added twice.
//
// The domain's answers come through `ISourceVerificationBulletin`, so the rules are tested on
// small fixtures; `SourceVerificationBulletinDomaine` answers from the open base.
#include "printing/Rapport.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace korvale {

// Items of a row, in their order of storage.
enum TItemVerification : int32_t {
  ivOrientation1 = 0,  // orientation kinds 1 to 4 at 0 to 3
  ivServiceA = 4,      // service appreciations A, B, C at 4 to 6
  ivGeneraleA = 7,     // general appreciations A, B, C at 7 to 9
  ivCPE = 10,
};
inline constexpr int32_t NOMBRE_ITEMS_VERIFICATION = 11;
inline constexpr int32_t NOMBRE_COLONNES_VERIFICATION = 16;

// The 16 column names of the list, column 1 first.
extern const std::array<const char*, NOMBRE_COLONNES_VERIFICATION> ColonnesVerification;
// The column number (1 to 16) of a column name; 0 for a name that is none of them.
int32_t NumeroColonneVerification(const std::string& nom);
// The item a column shows (columns 5 to 15), -1 for the others. Columns 11 to 14 show the
// orientation kinds 1, 3, 2, 4.
int32_t ItemDeColonneVerification(int32_t numeroColonne);

struct TDrapeauxItemVerification {
  uint8_t NonConcerne = 1;  // the item does not apply to the row
  uint8_t ASaisir = 0;      // missing, to be entered by the user
};

struct TLigneVerification {
  int32_t PositionProfesseur = 0;  // 0: the administration's rows
  int32_t PositionEleve = 0;
  int32_t PositionMatiere = 0;
  int32_t PositionComplement = 0;
  int32_t PositionClasse = 0;
  int32_t NotesManquantes = 0;
  int32_t NombreDevoirs = 0;
  uint8_t EstProfesseurPrincipal = 0;
  uint8_t ServiceLie = 0;
  int64_t CleTri = 0;
  std::array<TDrapeauxItemVerification, NOMBRE_ITEMS_VERIFICATION> Items{};
};

// The sort key of a row for column k + 1 (k = 0 to 15). Each key packs non-overlapping fields
// (teacher 16 bits, class 14, student 20, subject 14, item value 2, missing grades 12), each
// saturated at its width, so a large position never runs into the next field; rows a column
// puts last take the largest key.
int64_t CleTriVerification(const TLigneVerification& ligne, int32_t k);
inline constexpr int64_t CLE_TRI_VERIFICATION_DERNIERE = INT64_MAX;

// What the report-card kind of a class asks for the selected period.
struct TUsageBulletinVerification {
  std::array<bool, 3> Service{};     // service appreciation slots A, B, C used
  std::array<bool, 3> Generale{};    // general appreciation slots A, B, C used
  bool CPE = false;                  // the school-life office's appreciation used
  std::array<bool, 4> Orientation{}; // kinds 1 to 4 required and fitting the period's phase
};

// The rows, in creation order (their record numbers), found by identification (key 1) and
// listed by sort key (key 2, ties in creation order).
class TTableVerification {
 public:
  struct TIdent {
    int32_t PositionProfesseur = 0, PositionEleve = 0, PositionClasse = 0, PositionMatiere = 0,
            PositionComplement = 0;
    uint8_t EstProfesseurPrincipal = 0, ServiceLie = 0;
    using TCle = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t, uint8_t>;
    TCle Tuple() const {
      return TCle(PositionProfesseur, PositionEleve, PositionClasse, PositionMatiere, PositionComplement,
                             EstProfesseurPrincipal, ServiceLie);
    }
  };
  void Vider();
  size_t Nombre() const { return lignes_.size(); }
  const TLigneVerification& Ligne(size_t numero) const { return lignes_.at(numero); }
  // The row of that identification; a new one, its items set by `usage` and `droit`, when none.
  TLigneVerification& TrouverOuCreer(const TIdent& ident, const TUsageBulletinVerification& usage, bool droit);
  const TLigneVerification* Trouver(const TIdent& ident) const;
  void CalculerClesTri(int32_t k);
  // Record numbers in key-2 order.
  std::vector<size_t> Ordre() const;

 private:
  std::vector<TLigneVerification> lignes_;
  std::map<TIdent::TCle, size_t> cle1_;
};

struct TProfesseurVerifie {
  uint32_t Professeur = 0;
  int32_t Position = 0;
};
struct TClasseVerifiee {
  uint32_t Classe = 0;
  int32_t Position = 0;
};
struct TEleveVerifie {
  uint32_t Eleve = 0;
  int32_t Position = 0;
  TClasseVerifiee Classe;  // the class the student is checked in
};
struct TServiceVerifie {
  uint32_t Service = 0;
  TProfesseurVerifie Professeur;
  int32_t PositionMatiere = 0;     // the linked service's subject for a linked service
  int32_t PositionComplement = 0;  // the own subject of a linked service, the sub-subject of a sub-service
  bool Lie = false;
  bool DansPeriode = false;  // taught in the selected period
};
struct TDevoirsEleveVerifie {
  int32_t Notes = 0;  // the service's assignments of the period the student has a grade in
  int32_t Total = 0;  // all the service's assignments of the period
};

// An item of the screen's combos: its UTF-8 text and the value it stands for.
struct TChoixVerification {
  std::string Libelle;
  int64_t Valeur = 0;
  bool operator==(const TChoixVerification&) const = default;
};

// What the verification asks of the base (selected period, connected session).
class ISourceVerificationBulletin {
 public:
  virtual ~ISourceVerificationBulletin() = default;
  // The classes to check, by position: the given class, else those of the level at position
  // `niveau`, else those of every level.
  virtual std::vector<TClasseVerifiee> Classes(uint32_t classe, int32_t niveau) = 0;
  // The teacher's services (of the class when given, otherwise those having a class).
  virtual std::vector<TServiceVerifie> ServicesDeProfesseur(int32_t professeur, uint32_t classe) = 0;
  virtual std::vector<TEleveVerifie> ElevesDeService(const TServiceVerifie& service) = 0;  // selected period
  virtual std::vector<TEleveVerifie> ElevesDeClasse(const TClasseVerifiee& classe) = 0;    // school year
  virtual std::vector<TServiceVerifie> ServicesDeEleve(const TEleveVerifie& eleve) = 0;     // school year
  virtual TUsageBulletinVerification Usage(const TClasseVerifiee& classe) = 0;
  // The class's two principal teachers (Professeur 0 when none).
  virtual std::array<TProfesseurVerifie, 2> ProfesseursPrincipaux(const TClasseVerifiee& classe) = 0;
  virtual bool EstProfesseurPrincipal(const TProfesseurVerifie& professeur, const TClasseVerifiee& classe) = 0;
  // Missing or blank: the slot (1 to 3) of the service, the general kind (1 to 3, 7 the CPE's).
  virtual bool AppreciationServiceManquante(const TServiceVerifie& service, const TEleveVerifie& eleve,
                                            int32_t creneau) = 0;
  virtual bool AppreciationGeneraleManquante(const TEleveVerifie& eleve, int32_t genre) = 0;
  virtual bool OrientationManquante(const TEleveVerifie& eleve, int32_t genre) = 0;
  virtual TDevoirsEleveVerifie Devoirs(const TServiceVerifie& service, const TEleveVerifie& eleve) = 0;
  // The connected teacher may enter general appreciations; the session is a teacher's.
  virtual bool DroitSaisieGenerale() = 0;
  virtual bool SessionProfesseur() = 0;
  // The orientation kinds 1 to 4 that fit the selected period's orientation phase.
  virtual std::array<bool, 4> OrientationsDeLaPeriode() = 0;
  // The Windows-1252 text of identity column 1 to 4 (teacher, class, student, subject) of a row.
  virtual std::string TexteIdentite(int32_t numeroColonne, const TLigneVerification& ligne) = 0;
  // What the combos offer, in name order: levels by position, the classes of the level at that
  // position (0: every level) by record, teachers by position. The screen adds the item "all".
  virtual std::vector<TChoixVerification> ChoixNiveaux() = 0;
  virtual std::vector<TChoixVerification> ChoixClasses(int32_t niveau) = 0;
  virtual std::vector<TChoixVerification> ChoixProfesseurs() = 0;
};

// The text of a cell of column 5 to 16: "X" for an item the user has to enter (the screen greys the
// items that do not apply); missing grades as "missing/total".
std::string TexteCelluleVerification(const TLigneVerification& ligne, int32_t numeroColonne);

// The run and its state, kept from one run to the next.
class TVerificationBulletins {
 public:
  explicit TVerificationBulletins(ISourceVerificationBulletin& source) : source_(source) {}

  // The run for a teacher position (0: none), a class (0: none) and a level position (0: all).
  // The progress, when given, counts the classes or services from 0, its interruption read after
  // each one. True when it went to the end; false when interrupted, the resume position then
  // being the interrupted element's number - 1 (at least 1).
  bool VerifierBulletins(int32_t professeur, uint32_t classe, int32_t niveau, IProgressionImpression* progression);
  // Both resume positions back to the first element (the next run starts anew).
  void Recommencer();
  void CalculerClesTriVerification(int32_t numeroColonne);

  TTableVerification& Table() { return table_; }
  const TTableVerification& Table() const { return table_; }
  int32_t RepriseClasse = 1;
  int32_t RepriseService = 1;
  bool VerificationTerminee = true;

 private:
  void VerifierEleve(const TEleveVerifie& eleve, const TUsageBulletinVerification& usage);
  void VerifierService(const TServiceVerifie& service, const TEleveVerifie& eleve,
                       const TUsageBulletinVerification& usage);
  void VerifierGeneral(const TProfesseurVerifie* professeur, bool cpe, const TEleveVerifie& eleve,
                       const TUsageBulletinVerification& usage);
  TLigneVerification& Ligne(const TProfesseurVerifie* professeur, bool principalSansProfesseur,
                            const TEleveVerifie& eleve, const TServiceVerifie* service,
                            const TUsageBulletinVerification& usage);
  ISourceVerificationBulletin& source_;
  TTableVerification table_;
  bool droit_ = false;
  bool sessionProfesseur_ = false;
};

// The result title: black when the run went to the end, red with the interruption text otherwise.
struct TTitreVerification {
  std::string Texte;
  bool Rouge = false;
};
TTitreVerification DonnerTitreVerification(bool terminee, size_t nombreLignes);

// Column widths by width class (1 to 9) for column `numero` (1 to 16); columns 1 to 4 are
// narrower when a family-request orientation column (11 or 13) is shown.
int32_t LargeurColonneVerification(int32_t numero, int32_t classeLargeur, bool demandeOrientationAffichee);

}  // namespace korvale
