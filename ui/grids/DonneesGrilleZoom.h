// DonneesGrilleZoom: what the week grid and its course blocks read of the base, through small
// interfaces that the domain and the screens fill (the UI library links neither).
//
// - ISourceGrilleHoraire: the time grid of the current base and its holidays.
// - ISourceCours: the courses (place, duration, kind, subject, class or group, teachers, texts,
//   status, marked weeks) and their state in a week.
// - ISourcePresenceEleve: the attendance display of the student shown (colours, lateness,
//   exemptions by place), the punishments and exemptions of a course in a week, and the absence
//   codes of the half-days.
// - The day columns (TLumJourneeCours, JourneeCours.h) come from an installed factory.
// Every interface answers "none" by default, and an interface left uninstalled is replaced by
// such a default: days stay empty, nothing is drawn, nothing is raised.
// Texts given by the sources are Windows-1252, as the base holds them. The installed objects
// belong to whoever installs them. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/Graphics.h"

namespace korvale {

class TLumJourneeCours;
class TCustomGrilleZoom;
class TImageList;

// The grey of "no colour": a course without subject colour, a lateness band.
constexpr TColor CouleurSansMatiere = static_cast<TColor>(RGB(148, 148, 148));

struct TSequenceGrille {
  std::string Nom;            // up to 3 characters
  bool AfficherEcran = true;  // shown on screen
};

struct TPlaceGrille {
  std::string Debut, Fin;     // start and end time labels ("08h00")
  bool Affichee = true;       // the place's label is shown
};

// The time grid. Places are counted over the worked days of the week: place = day x P + slot.
struct TGrilleHoraireAffichage {
  int32_t PlacesParGroupe = 2;          // n: rows per hour or sequence
  int32_t PlacesParJour = 20;           // P
  int32_t NombreJours = 5;              // D: days of the week shown
  int32_t PlaceLimite = 0x7FFFFFFF;     // first place outside the school year
  int32_t PlacesParSemaine = 100;
  int32_t PremierePlaceApresMidi = 10;  // A: slot of the day
  bool GroupesDepuisApresMidi = false;  // row groups counted from the afternoon
  uint8_t PremierJourSemaine = 0;       // 0 Monday
  std::array<bool, 7> JoursOuvres{true, true, true, true, true, false, false};  // from Monday
  // Worked half-days, [day from Monday][0 morning, 1 afternoon].
  std::array<std::array<bool, 2>, 7> DemiJourneesOuvrees{{{true, true},
                                                          {true, true},
                                                          {true, true},
                                                          {true, true},
                                                          {true, true},
                                                          {false, false},
                                                          {false, false}}};
  double PremiereDateAnnee = 0;         // TDateTime
  double DebutCalendrier = 0;           // TDateTime
  int32_t SemaineCourante = 1;          // from 1
  bool TitresParSequences = false;      // rows titled by the sequences instead of the hours
  std::vector<TSequenceGrille> Sequences;  // key 1 order
  std::vector<TPlaceGrille> Places;        // per slot of the day (P entries when filled)

  // The calendar day (0 Monday .. 6) of a worked-day index; 7 when the week has fewer days.
  int32_t JourCalendaire(int32_t jourOuvre) const;
  // Whether the half-day of a place (counted over the worked days) is not worked.
  bool EstDemiJourneeNonOuvree(int32_t place) const;
  // The date of a place (counted over the worked days) in a week (from 1).
  double DateDePlace(int32_t place, int32_t semaine) const;
};

class ISourceGrilleHoraire {
 public:
  virtual ~ISourceGrilleHoraire() = default;
  virtual TGrilleHoraireAffichage Grille() { return {}; }
  // The date falls in a holiday or a vacation.
  virtual bool EstJourFerie(double) { return false; }
};

// A course as the blocks draw it.
struct TCoursGrille {
  int32_t Place = 0;                // first place, school-year numbering
  int32_t Duree = 1;                // in places
  uint8_t Genre = 0;                // 0 normal, 1 cancelled, 2 substitution, 3 study period
  std::string Matiere;              // subject's name, empty when none
  TColor CouleurMatiere = CouleurSansMatiere;
  std::string Classe, Groupe;       // names; the group counts when there is no class
  std::vector<std::string> Professeurs;
  std::string TexteCourt;
  uint8_t Statut = 0;               // status of the week, 0 none
  std::array<uint8_t, 7> SemainesMarquees{};  // bit w for week w (0..55)
  bool Multiple = false;            // the course's relation walk finds more than one record

  bool EstSemaineMarquee(int32_t semaine) const;
};

class ISourceCours {
 public:
  virtual ~ISourceCours() = default;
  // False when the record is not a course.
  virtual bool DonnerCours(uint32_t, TCoursGrille&) { return false; }
  // A normal course cancelled or replaced by a substitute in that week.
  virtual bool EstCoursAnnuleOuRemplaceSemaine(uint32_t, int32_t) { return false; }
  // The translated status text of the course in the week, empty when none.
  virtual std::string TexteEtatCoursSemaine(uint32_t, int32_t) { return {}; }
};

class ISourcePresenceEleve {
 public:
  virtual ~ISourcePresenceEleve() = default;
  // The attendance display of the student shown, by place.
  virtual bool EstPlaceMarqueeEleve(int32_t) { return false; }
  virtual bool DonnerDispensePlaceEleve(int32_t, uint32_t&) { return false; }
  virtual TColor DonnerCouleurPlaceEleve(int32_t);
  // The punishment during the course in that week: its first place and its duration.
  virtual bool DonnerPunitionPendantCours(uint32_t, int32_t, int32_t&, int32_t&) { return false; }
  // An exemption covers the course in that week.
  virtual bool ExisteDispenseSemaine(uint32_t, int32_t) { return false; }
  // The absence code of a half-day (day from Monday), read from the attendance entry's tables:
  // 0 none, else 1 to 4 (1 and 4 mark the start, 3 and 4 the end).
  virtual uint8_t CodeAbsenceDemiJournee(int32_t, bool) { return 0; }
  // The sanction of a nature kind (0 to 4) over a half-day (day from Monday), in the same codes
  // (1 starts, 2 continues, 3 ends, 4 a half-day sanction); 0 none.
  virtual uint8_t CodeSanctionDemiJournee(uint8_t, int32_t, bool) { return 0; }
};

// A new day column of the week grid (JourneeCours.h).
using TFabriqueJourneeCours = std::function<TLumJourneeCours*()>;

// What the week grid reads, installed by the domain and the screens. A null member is "none".
struct TDonneesGrilleZoom {
  ISourceGrilleHoraire* Horaire = nullptr;
  ISourceCours* Cours = nullptr;
  ISourcePresenceEleve* Presence = nullptr;
  TFabriqueJourneeCours FabriqueJournee;
  // The week grid of the student's timetable screen while it is shown, else null.
  std::function<TCustomGrilleZoom*()> GrilleEcranEmploiDuTemps;
  // The student's timetable screen is shown.
  std::function<bool()> EcranEmploiDuTempsAffiche;
  // A click on a course of a week grid changed the selected course (the homework book follows it).
  std::function<void()> CoursSelectionneChange;
  // The program's main image list (its first image marks a course with several records).
  TImageList* ImagesPrincipales = nullptr;
};

// The installed data (modifiable; tests keep a copy and put it back).
TDonneesGrilleZoom& DonneesGrilleZoom();
// The installed sources, or defaults answering "none".
ISourceGrilleHoraire& SourceGrilleHoraire();
ISourceCours& SourceCours();
ISourcePresenceEleve& SourcePresenceEleve();
bool EcranEmploiDuTempsAffiche();
// A text of the sources (Windows-1252) as the screen shows it (UTF-8).
std::string VersEcranGrille(const std::string& cp1252);

}  // namespace korvale
