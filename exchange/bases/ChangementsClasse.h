#pragma once
// What an import implies for the classes and groups of the students the base already holds:
// the changes (`ChangementsClasseEleves`: per student a heading row, then rows of a class or group
// left and one joined, with proposed dates), recorded by the importers
// (`EnregistrerChangementsGroupesEleve`), consolidated and shown by the class-change window
// (`AfficherChangementsClasse`, a controller here), which applies the selected ones. The window
// after a GEP import of new students (`TFicheMAJElevesPostImportGEP`) deletes the former students
// the administrator marks, never one with data; `DemanderImportNouveauxEleves` asks whether new
// students of a class the base does not know are imported.
//
// Rows name students by ident, classes and groups by record number; a value below 2 is none (in
// a class row, a joined value of 0 says the source gives the student no class any more). Rows
// filled from an importer's own codes hold an import-side reference (`CoteImport`), the link of
// the class or group work tables (EntitesARapprocher.h), resolved at opening. Every walk restores
// the positions it saved. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/objects/Crochets.h"

namespace korvale {

#pragma pack(push, 1)
struct TChangementClasseEleve {
  uint32_t Eleve;  // ident
  uint32_t Ancien;
  uint32_t Nouveau;
  uint8_t CoteImport;
  double DateSortie, DateSortieProposee;
  double DateEntree, DateEntreeProposee;
  uint8_t EstClasse;
  uint8_t AEcarter;
  uint8_t Entete;
  uint8_t Selectionne;
};
#pragma pack(pop)
static_assert(sizeof(TChangementClasseEleve) == 49);

inline constexpr uint32_t AUCUNE_CLASSE = 0;  // the source gives the student no class any more
inline constexpr uint32_t SANS_CHANGEMENT = 1;

// Both tables, empty (earlier ones destroyed first).
void CreerTablesChangementsClasse();
void DetruireTablesChangementsClasse();
PXi TableChangementsClasseEleves();
// The (group, student) pairs an import read; `GroupesElevesImportes`.
void AjouterGroupeEleveImporte(uint32_t groupe, uint32_t eleve);
const std::vector<std::pair<uint32_t, uint32_t>>& GroupesElevesImportes();
// Adds a row (class rows and the importers' own); false when the table does not exist.
bool AjouterChangementClasse(const TChangementClasseEleve& changement);
// Whether an import-side row joins the importer's class (`classe`) or group of that reference:
// the students to place name it.
bool EstAPlacerParChangements(bool classe, uint32_t reference);
// Deletes every row of the student (ident): a student an import creates has no change to make.
void SupprimerChangementsClasseEleve(uint32_t eleve);

// The current student's group changes: groups to join (record numbers), import-side groups to
// join, groups to leave; nothing when the three are empty.
void EnregistrerChangementsGroupesEleve(const std::vector<uint32_t>& aJoindre, const std::vector<uint32_t>& coteImport,
                                        const std::vector<uint32_t>& aQuitter);

// The group changes of the students an import met: `liens` (student, group; record numbers, a
// group 0 adds nothing) with each student's links together. A student leaves its groups of the
// year that the source knows (`connu`, on the current group) and it has no link to, and joins
// the linked groups it is not in; the groups the source does not know are never touched. Nothing
// is recorded for a student `ignorer` answers true for, given the groups it would leave.
void ReleverChangementsGroupes(const std::vector<std::pair<uint32_t, uint32_t>>& liens,
                               const std::function<bool(uint32_t groupe)>& connu,
                               const std::function<bool(uint32_t eleve, const std::vector<uint32_t>& aQuitter)>& ignorer = {});

// A student-group link of a GEP student update: the student (ident) and the GEP group code.
struct TLienGroupeEleveGEP {
  uint32_t Eleve;
  std::string Groupe;
};
// The group changes of every student the GEP update met (`liens` in student order): its groups
// of the year that GEP knows (`groupesGEP`, codes) and that it has no link to are left, the GEP
// groups it is not in are joined; the groups GEP does not know are never touched.
void ReleverChangementsGroupesGEP(const std::vector<TLienGroupeEleveGEP>& liens,
                                  const std::vector<std::string>& groupesGEP);

enum TSourceChangements : uint8_t { SCC_Sconet = 0, SCC_StsWeb = 1, SCC_Autre = 2 };

class TFicheMAJClassePostImport {
 public:
  struct TLigneAffichee {
    bool Entete;
    bool Selectionne;
    std::array<std::string, 3> Cellules;  // student, left, joined
  };
  TFicheMAJClassePostImport(bool depuisGEP, uint8_t source, bool depuisFichier);
  // The window's end frees the change tables.
  ~TFicheMAJClassePostImport() { DetruireTablesChangementsClasse(); }
  TFicheMAJClassePostImport(const TFicheMAJClassePostImport&) = delete;
  TFicheMAJClassePostImport& operator=(const TFicheMAJClassePostImport&) = delete;

  bool ToutesClasses() const { return toutesClasses_; }
  bool TousGroupes() const { return tousGroupes_; }
  const std::string& Titre() const { return titre_; }
  const std::string& Label1() const { return label1_; }
  const std::string& Label2() const { return label2_; }
  const std::string& TexteToutSelectionner() const { return texteToutSelectionner_; }
  int32_t NombreLignes() const;
  TLigneAffichee Ligne(int32_t ligne) const;  // from 1, in key 1 order
  // A click on the tick of a heading row: the student's rows (de)selected.
  void BasculerSelection(int32_t ligne);
  void ToutSelectionner();
  bool Extraire = false;
  // Asks the confirmation; a refusal answers 0 (the window stays, nothing changed); otherwise
  // the selected changes are applied and the answer is 1. A student whose class change the
  // domain refuses (grades after the change date) has none of his rows applied, and the
  // students so kept are named in one message.
  int32_t Valider();

 private:
  std::string NomEntite(bool classe, uint32_t numero) const;
  std::string TexteSource(const char* gep, const char* sconet, const char* stsWeb, const char* fichier,
                          const char* lum) const;
  bool depuisGEP_, depuisFichier_;
  uint8_t source_;
  bool toutesClasses_ = false, tousGroupes_ = false;
  std::string titre_, label1_, label2_, texteToutSelectionner_;
};

struct TServicesChangementsClasse {
  // The screen's modal run of a window (its modal result); absent, nothing is shown and the
  // answer is 2.
  TCrochetUnique<int32_t(TFicheMAJClassePostImport& fiche)> Executer{"TServicesChangementsClasse::Executer"};
  TCrochetUnique<int32_t(class TFicheMAJElevesPostImportGEP& fiche)> ExecuterAnciensEleves{
      "TServicesChangementsClasse::ExecuterAnciensEleves"};
  // The scheduled import's refusal reasons (`AjouterMotifsRefusImport`).
  TCrochetUnique<void(uint16_t bits)> AjouterMotifsRefusImport{"TServicesChangementsClasse::AjouterMotifsRefusImport"};
  // The extraction of students into the students list.
  TCrochetUnique<void(const std::vector<uint32_t>& eleves)> ExtraireEleves{"TServicesChangementsClasse::ExtraireEleves"};
  // The new-students question's window: true when the students are to be imported; absent,
  // they are not.
  TCrochetUnique<bool()> DemanderImportNouveauxEleves{"TServicesChangementsClasse::DemanderImportNouveauxEleves"};
  // The printing of a print definition by its name ("ImportNouveauxElevesGEP").
  TCrochetUnique<void(const std::string& definition)> Imprimer{"TServicesChangementsClasse::Imprimer"};
};
TServicesChangementsClasse& ServicesChangementsClasse();

// Consolidates the rows and shows the window; 2 without a window when no change remains, and
// for the scheduled timetable import (`typeImportBase` 11 or 12, the timetable source), which
// records the refusal reason 0x400 instead.
int32_t AfficherChangementsClasse(bool depuisGEP, uint8_t source, bool depuisFichier, uint8_t typeImportBase = 0);

// ---- After a GEP import of new students ----
// The students (idents) present before the import that no imported student matched.
std::vector<uint32_t>& ElevesPresentsAvantImport();

class TFicheMAJElevesPostImportGEP {
 public:
  struct TAncienEleve {
    uint32_t Eleve;  // record number
    std::string Nom;
    bool AvecDonnees;  // shown in red, never marked nor deleted
    bool Marque = false;
  };
  // `nouveaux`: the names of the GEP students imported.
  explicit TFicheMAJElevesPostImportGEP(std::vector<std::string> nouveaux);
  ~TFicheMAJElevesPostImportGEP();
  TFicheMAJElevesPostImportGEP(const TFicheMAJElevesPostImportGEP&) = delete;
  TFicheMAJElevesPostImportGEP& operator=(const TFicheMAJElevesPostImportGEP&) = delete;
  // The window alive (the last made, nullptr when none): what its printout prints.
  static const TFicheMAJElevesPostImportGEP* Ouverte();
  const std::vector<std::string>& Nouveaux() const { return nouveaux_; }
  const std::vector<TAncienEleve>& Anciens() const { return anciens_; }
  bool MessageElevesEnRouge() const;
  void BasculerMarque(size_t ancien);
  // Unmarks every student when some are marked, else marks every one without data.
  void BasculerToutesMarques();
  // Prints the print definition "ImportNouveauxElevesGEP": both lists, with the marks.
  void Imprimer() const;
  // Deletes the marked students (never one with data, which is told); answers 1.
  int32_t Valider();

 private:
  std::vector<std::string> nouveaux_;
  std::vector<TAncienEleve> anciens_;
};

// Runs the former students' window modally (the screen's `ExecuterAnciensEleves`; absent, not
// shown: 2).
int32_t AfficherTraitementsElevesPostImport(std::vector<std::string> nouveaux);

bool DemanderImportNouveauxEleves();

}  // namespace korvale
