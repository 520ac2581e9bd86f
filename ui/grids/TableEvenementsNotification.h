// TableEvenementsNotification: the attendance events to report to the families (letters, SMS),
// gathered into one temporary Xi table, sorted by two criteria and walked by the screens.
//
// - The table exists only while a notification is prepared: ConstruireTableEvenements rebuilds
//   it from the events an ISourceEvenementsNotification gives (the attendance data and the
//   notification screens fill that interface; tests give fixture events); DetruireTableEvenements
//   frees it (also at the library's end).
// - Records are 376 bytes, written through the struct below (every offset checked), zero-filled
//   before use; first names are cut to 25 characters.
// - Key 1 (student, event, kind) is unique: an event is recorded once per student and kind.
// - Walks restore the table's position when they end, also when a callback throws.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

enum TGenreEvenementNotification : uint8_t { geAbsence = 0, geRetard = 1, geRepas = 2, geInternat = 3 };
// The kinds included, as bits: 1 << kind (1 absences, 2 lateness, 4 meal, 8 boarding).
using TGenresInclus = uint8_t;

#pragma pack(push, 1)
struct TArticleEvenementNotification {
  double Debut, Fin, DateEvenement;
  int32_t Valeur;
  int32_t Tri1, Tri2, Tri3;
  uint32_t Motif;
  int32_t Eleve, Classe;
  uint32_t Evenement;
  int32_t Suivi1, Suivi2, ValeurSuivi;
  uint32_t ModeleCourrier, ModeleSMS;
  int32_t Action;
  TTexteCourt<255> TexteStage;
  uint8_t Genre, OctetEvenement1, OctetEvenement2, Traite, AResponsable, ANotifier, OctetEvenement3,
      OctetEvenement4, DrapeauSuivi;
  TTexteCourt<25> Prenom;
  uint8_t DrapeauStage;
  uint8_t Reserve[4];
};
#pragma pack(pop)
static_assert(sizeof(TArticleEvenementNotification) == 376);
static_assert(offsetof(TArticleEvenementNotification, Valeur) == 24);
static_assert(offsetof(TArticleEvenementNotification, Motif) == 40);
static_assert(offsetof(TArticleEvenementNotification, Action) == 76);
static_assert(offsetof(TArticleEvenementNotification, TexteStage) == 80);
static_assert(offsetof(TArticleEvenementNotification, Genre) == 336);
static_assert(offsetof(TArticleEvenementNotification, Prenom) == 345);
static_assert(offsetof(TArticleEvenementNotification, DrapeauStage) == 371);

// One event as the attendance data gives it, everything the record needs already read.
struct TEvenementNotifiable {
  uint8_t Genre = geAbsence;
  int32_t Eleve = 0;                // the student's position in the student table's key 2
  uint32_t Evenement = 0;           // record number in its table
  int32_t PremierePlace = 0;        // places counted over the school year
  int32_t DernierePlace = -1;       // -1: none
  double DateEvenement = 0;
  int32_t Valeur = 0, Suivi1 = 0, Suivi2 = 0, ValeurSuivi = 0, Action = 0;
  uint32_t Motif = 0;
  int32_t RangMotif = 0;            // the motive's position in its table's key 2
  uint32_t ModeleCourrier = 0, ModeleSMS = 0;
  int32_t RangModeleCourrier = 0, RangModeleSMS = 0;
  uint8_t GenrePresenceLiee = 0;    // kind of the linked attendance record
  uint8_t Octet1 = 0, Octet2 = 0, Octet3 = 0, Octet4 = 0, Traite = 0, DrapeauSuivi = 0;
  bool MarqueANotifier = false;     // marked for notification
  bool Selectionne = false;         // passes its own selection test
};

struct TEleveNotifiable {
  int32_t Position = 0;             // in the student table's key 2
  int32_t Classe = 0;               // position of the class over the period
  bool AResponsable = false;        // the guardian record holds a person
  std::string Prenom;               // Windows-1252
};

// What the table reads of the attendance data and of the notification settings.
class ISourceEvenementsNotification {
 public:
  virtual ~ISourceEvenementsNotification() = default;
  virtual uint8_t ModePreparation() = 0;   // 1 period, 2 count filter, 3 internships, 4 selected
  virtual double PremiereDateAnnee() = 0;
  virtual int32_t PlacesParJour() = 0;
  virtual TEleveNotifiable Eleve(int32_t position) = 0;
  // Mode 1: the events of a kind over the period.
  virtual std::vector<TEvenementNotifiable> EvenementsPeriode(uint8_t genre) = 0;
  // Modes 2 and 3: every student; mode 4: the selected ones.
  virtual std::vector<int32_t> Eleves() = 0;
  virtual std::vector<int32_t> ElevesSelectionnes() = 0;
  virtual bool PasseFiltreCompte(int32_t eleve) = 0;
  virtual bool FiltreCompteActif() = 0;
  virtual bool AStage(int32_t eleve) = 0;
  virtual std::vector<TEvenementNotifiable> EvenementsEleve(int32_t eleve, uint8_t genre) = 0;
  // Positions the student table (and, for walks of a student's events, the event's table).
  virtual void PositionnerEleve(int32_t) {}
  virtual void PositionnerEvenement(uint8_t, uint32_t) {}
};

using TActionEvenement = std::function<bool(const TArticleEvenementNotification& article)>;

class TTableEvenementsNotification {
 public:
  TTableEvenementsNotification() = default;
  ~TTableEvenementsNotification() { DetruireTableEvenements(); }
  TTableEvenementsNotification(const TTableEvenementsNotification&) = delete;
  TTableEvenementsNotification& operator=(const TTableEvenementsNotification&) = delete;

  TGenresInclus GenresInclus = 0;
  int32_t ParametreParcoursEleves = 0;

  void CreerTableEvenements();
  void DetruireTableEvenements();
  PXi Table() const { return table_; }
  // Builds the table from the source by its preparation mode.
  void ConstruireTableEvenements(ISourceEvenementsNotification& source);
  // Two sort values per record from the criteria (numbers of the mode's table, from 1).
  void DefinirTri(int32_t critere1, int32_t critere2);

  // Every record in record order until the action answers true (answers that).
  bool ParcourirEvenements(const TActionEvenement& action);
  int32_t CompterEvenementsTraites();
  int32_t CompterEvenementsANotifier();
  // Distinct students with a record to notify for that SMS template.
  int32_t CompterElevesDuModele(uint32_t modeleSMS);
  // The records of a kind to notify, in the order of key 9; the student table follows.
  bool ParcourirANotifier(uint8_t genre, const TActionEvenement& action);
  // The student's records of a kind to notify (key 10), the event's table positioned.
  bool ParcourirEvenementsEleve(int32_t eleve, uint8_t genre, const TActionEvenement& action);
  // The same for one SMS template; the default template also takes the records without one.
  // With every template chosen (tousModeles) it is ParcourirEvenementsEleve.
  bool ParcourirEvenementsEleveModele(int32_t eleve, uint8_t genre, uint32_t modele, uint32_t defaut,
                                      bool tousModeles, const TActionEvenement& action);
  // The SMS templates of the student's records to notify (`defaut` for those without one; only
  // `defaut` with every template chosen); true when there is one.
  bool DonnerModelesEleve(int32_t eleve, uint32_t defaut, std::set<uint32_t>& modeles, bool tousModeles = false);
  // Saves and gives back the table's current record.
  void EmpilerPositionEvenement() { EmpilerPositionXi(table_); }
  bool DepilerPositionEvenement() { return DepilerPositionXi(table_); }

 private:
  void Ajouter(ISourceEvenementsNotification& source, const TEleveNotifiable& eleve, const TEvenementNotifiable& e,
               uint8_t mode, bool enTete);
  int32_t ValeurCritere(int32_t critere, bool second, const TArticleEvenementNotification& a, uint8_t mode);
  bool Parcourir(int32_t cle, const std::function<bool(const TArticleEvenementNotification&)>& garder,
                 const TActionEvenement& action);

  PXi table_ = nullptr;
  TArticleEvenementNotification* article_ = nullptr;   // the table's buffer
  ISourceEvenementsNotification* source_ = nullptr;
  uint8_t mode_ = 1;
  std::vector<int32_t> rangsMotifs_;   // by record number: the motive rank (lateness + 1000)
  std::vector<int32_t> rangsModeles_;  // by record number: letter template position
  std::vector<int32_t> rangsSMS_;      // by record number: SMS template position
};

}  // namespace korvale
