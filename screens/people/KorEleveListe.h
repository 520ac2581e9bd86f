// KorEleveListe: the store of the students list of the selected classes or groups: a temporary
// Xi table of `TEleveListe` records (one per student) with the dates of the student in the
// class or group over the displayed period and two sort values for the list's sort column.
//
// - Keys: 1 `RangEleve` (unique); 2 `CleTri`, `TexteTri`, `RangEleve`; 3 `NomEleve`, `RangEleve`.
// - What the store reads of the base goes through `TSourceListeEleves` (the domain's by default,
//   tests give their own), so that filling and sorting are tested without a base.
// - A sort column that is none of the known ones gives name order (`CleTri` = `RangEleve`): a
//   record never keeps the value of the record before it.
// - The student table's position and the store's current record are kept by guards while the
//   sort values are computed.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TEleveListe {
  int32_t CleTri;
  TTexteCourt<25> TexteTri;
  uint8_t Remplissage1[2];
  uint32_t RangEleve;
  TTexteCourt<25> NomEleve;
  uint8_t SortiPeriode;
  uint8_t Remplissage2[1];
  double DateEntree;
  double DateSortie;
  uint32_t DerniereClasse;
  uint8_t HorsPeriode;
  uint8_t Remplissage3[3];
};
#pragma pack(pop)
static_assert(sizeof(TEleveListe) == 88 && offsetof(TEleveListe, RangEleve) == 32 &&
              offsetof(TEleveListe, NomEleve) == 36 && offsetof(TEleveListe, SortiPeriode) == 62 &&
              offsetof(TEleveListe, DateEntree) == 64 && offsetof(TEleveListe, DateSortie) == 72 &&
              offsetof(TEleveListe, DerniereClasse) == 80 && offsetof(TEleveListe, HorsPeriode) == 84);

constexpr uint8_t GenreListeClasses = 3, GenreListeGroupes = 4;

// A membership of a student in a class or group: its dates; `Existe` false when none.
struct TAppartenanceListe {
  bool Existe = false;
  double Debut = 0, Fin = 0;
};

// What the store reads of the base. Dates are whole days; record numbers; 0 or empty: none.
class TSourceListeEleves {
 public:
  virtual ~TSourceListeEleves() = default;
  virtual double DebutAnnee();
  // The period of the class (3) or group (4) display.
  virtual void DonnerPeriode(uint8_t genre, double& debut, double& fin);
  // The students of the class or group over [debut, fin].
  virtual std::vector<uint32_t> Eleves(uint8_t genre, uint32_t numero, double debut, double fin);
  // The student's membership of the class or group meeting [debut, fin], its dates clamped to it.
  virtual TAppartenanceListe Appartenance(uint8_t genre, uint32_t numero, uint32_t eleve, double debut, double fin);
  // The student's class that ends last in [debut, fin], and that membership's end.
  virtual uint32_t DerniereClasse(uint32_t eleve, double debut, double fin, double& finClasse);
  virtual bool EstDansClasseSurAnnee(uint32_t eleve, uint32_t classe);
  // The student's position in the students' name key; his surname, first name, birth date.
  virtual uint32_t RangEleve(uint32_t eleve);
  virtual std::string Nom(uint32_t eleve);
  virtual std::string Prenom(uint32_t eleve);
  virtual double DateNaissance(uint32_t eleve);
  // The smallest name-key position of the student's classes over [debut, fin]; 0 when none.
  virtual int32_t RangClasseMinimal(uint32_t eleve, double debut, double fin);
  // The name-key position of the subject of the student's option of rank `rang`; 0 when none.
  virtual int32_t RangMatiereOption(uint32_t eleve, int32_t rang);
  // The class or group of the current lesson (genre 3 or 4); false when no lesson is current.
  virtual bool ClasseOuGroupeDuCours(uint8_t& genre, uint32_t& numero);
  // The student of a name-key position (0: none).
  virtual uint32_t EleveDeRang(uint32_t rang);
};

struct TEtatListeEleves {
  PXi Table = nullptr;
  uint8_t GenreListe = 0;
  std::string ColonneTri;   // 30 characters at most
  int32_t IndiceColonneTri = 0;
  uint8_t AfficherTousLesEleves = 1;
  std::vector<uint32_t> Pile;   // saved current records
  TSourceListeEleves* Source = nullptr;   // null: the domain's
};
TEtatListeEleves& EtatListeEleves();
TSourceListeEleves& SourceListeEleves();

void CreerListeEleves();
void DetruireListeEleves();
// The end of the run: the store freed and the results screens' tables released.
void TerminerListeEleves();
// Rebuilds the table for the classes (3) or groups (4) of `liste`, or from the current lesson,
// then computes the sort values.
void ConstruireListeEleves(uint8_t genre, const std::vector<uint32_t>& liste, bool depuisCours);
// The member table of the class, group and course student list under its screens' names: created
// empty; filled from the memberships over the school year of the classes (3) or groups (4) of
// `selection`, or of the current lesson's class or group (`cours`); sorted by `ColonneTri`.
void CreerTableMembres();
void RemplirTableMembres(uint8_t genre, const std::vector<uint32_t>& selection, bool cours);
void TrierTableMembres();
void CalculerClesDeTri();
void SauverPositionListeEleves();
void RestaurerPositionListeEleves();
// The current record of the table.
inline TEleveListe& EleveListeCourant() { return *reinterpret_cast<TEleveListe*>(EtatListeEleves().Table); }

}  // namespace korvale
