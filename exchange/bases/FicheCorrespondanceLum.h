#pragma once
// The correspondence window as a controller: which subject, teacher, class or group of the base
// each entity of an outside source that the import could not place stands for. It shows one
// kind at a time from its work table (EntitesARapprocher.h): one pending line per unlinked
// entity that matters (KorCorrespondance.h's pending list), proposing the base entity the
// correspondence table remembers; the screen's selection list hands the user's choice in
// (`ChoisirCorrespondant`, or `SansCorrespondant` for its first row); Validate stores the
// choices in the correspondence table and creates the entities left without correspondent.
//
// Kinds: 0 teachers, 1 classes, 2 groups, 3 subjects. Sources: 0 SCONET, 1 STS-Web, 2 the
// timetable base. Cancelling (or closing) stores and creates nothing; choices made before stay
// in the work tables. The controller owns the pending list from its creation to its end. Main
// thread only; one controller at a time.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"

namespace korvale {

enum TGenreFicheCorrespondance : uint8_t { GFC_Professeurs = 0, GFC_Classes = 1, GFC_Groupes = 2, GFC_Matieres = 3 };
enum TSourceCorrespondance : uint8_t { SC_Sconet = 0, SC_StsWeb = 1, SC_EmploiDuTemps = 2 };

inline constexpr int32_t RESULTAT_VALIDE = 1;
inline constexpr int32_t RESULTAT_ANNULE = 2;

class TFicheCorrespondanceLum {
 public:
  struct TColonne {
    const char* Nom;
    int32_t Largeur;
    std::string Entete;
  };

  // The window's creation: the pending list made and filled, texts and columns chosen.
  TFicheCorrespondanceLum(uint8_t genre, uint8_t source);
  ~TFicheCorrespondanceLum();
  TFicheCorrespondanceLum(const TFicheCorrespondanceLum&) = delete;
  TFicheCorrespondanceLum& operator=(const TFicheCorrespondanceLum&) = delete;

  uint8_t Genre() const { return genre_; }
  uint8_t Source() const { return source_; }
  uint8_t GenreCorrespondance() const;
  uint8_t GenreSelection() const;  // of the selection list: subjects 0, teachers 1, classes 2, groups 3
  bool AnnulationVisible() const { return annulationVisible_; }
  const std::string& Legende() const { return legende_; }
  const std::string& Titre() const { return titre_; }
  const std::array<std::string, 4>& Libelles() const { return libelles_; }
  const std::vector<TColonne>& Colonnes() const { return colonnes_; }

  // The list: one fixed row, then one row per pending line in display order.
  int32_t NombreLignes() const;
  std::string Cellule(int32_t colonne, int32_t ligne) const;  // from 0; row 0 the headers
  // The pending line of that row (from 1) becomes current.
  bool SelectionnerLigne(int32_t ligne);

  // The current line takes that base entity (its ident; none of that ident: nothing), or none.
  void ChoisirCorrespondant(uint32_t identBase);
  void SansCorrespondant();
  // The base entity (record number, 0: none) the selection list opens on, nearest to the
  // current line's names; `visiblesSeulement`: among the entities the user sees.
  uint32_t PositionnerSurEntiteProche(bool visiblesSeulement);

  // Validate: the choices stored, the entities without correspondent created; 1.
  int32_t Valider();
  // The cancel button or the close box: nothing stored nor created; 2.
  int32_t Annuler() { return RESULTAT_ANNULE; }

 private:
  void Remplir();
  std::string TexteAction(bool tousLesProfesseurs) const;

  uint8_t genre_, source_;
  bool annulationVisible_ = false;
  std::string legende_, titre_;
  std::array<std::string, 4> libelles_;
  std::vector<TColonne> colonnes_;
};

// The screen's modal run of the window (it answers its modal result); absent (no screen), the
// window is not shown and the answer is 2.
struct TServicesFicheCorrespondance {
  TCrochetUnique<int32_t(TFicheCorrespondanceLum& fiche)> Executer{
      "TServicesFicheCorrespondance::Executer",
      TRempliParRien{"absent, the window is not shown and the answer is 2"}};
};
TServicesFicheCorrespondance& ServicesFicheCorrespondance();

// The keys of the window's title and of its four labels for a kind and a source: "EcnCorrespondance",
// the source of the texts (the planning product's when the import's kind `TypeImportBase` is 6,
// else STS-Web's, SCONET's for classes and groups, or the timetable's), the kind's word, then
// "SansCorres" for the title and the label's number (none for the subjects' first label).
struct TClesTextesCorrespondance {
  std::string Titre;
  std::array<std::string, 4> Libelles;
};
TClesTextesCorrespondance ClesTextesCorrespondance(uint8_t genre, uint8_t source);

// The scheduled import's matching, without window: each unlinked entity of that kind takes the
// base entity the correspondence table remembers for its names; and whether an entity of that
// kind that matters to the import is still without link.
void LierParCorrespondances(uint8_t genre);
bool ResteEntiteConcerneeSansLien(uint8_t genre);
// Creates the window for that kind and source, runs it modally, answers 1 (validated) or 2
// (the import is to be cancelled).
int32_t AfficherCorrespondances(uint8_t genre, uint8_t source);

}  // namespace korvale
