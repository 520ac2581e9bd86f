#pragma once
// Student correspondence: whether an incoming student of an import (SCONET, a text file, GEP, a
// timetable or planning base) is a student the base already holds. The importers search while
// they read (`RechercherEleveParIdentifiant`, `RechercherEleveParIdentite`): each match adds a
// proposed row to `ElevesARapprocher` and the importer adds the incoming record to
// `NouveauxEleves`, in the same order, with what comes with it (the class it is to be created
// in, its group memberships). The correspondence window, a controller here
// (`TFicheCorrespondanceEleve`), shows the rows with the differing identity cells marked; the
// user confirms ("Oui": the incoming data goes to the base student) or refuses ("Non": the
// incoming student is created as a new student) each row; Validate applies them.
//
// Validation follows each source's rules: SCONET and the text file give their values to a
// confirmed student, an update of GEP or of the timetable its whole record; a refused row creates
// the incoming student (not for an update of GEP alone, whose student stays one GEP did not meet),
// and the GEP import's lists and the timetable import's link of the student follow. What the text
// import adds (its guardians) is the hook `ServicesCorrespondanceEleves().CompleterLigne`.
// Every walk restores the positions it saved; the tables are freed by the window's end and by
// `DetruireTableElevesARapprocher` / `DetruireTablesElevesEntrants`, whichever comes first.
// Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorResponsable.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TEleveARapprocher {
  TTexteCourt<25> Nom;
  TTexteCourt<25> Prenom;
  double DateNaissance;
  uint32_t Eleve;  // the base student proposed (record number)
  uint8_t Appliquer;  // 1: the incoming data goes to that student; 0: a new student
};
// A group membership of an incoming student (its record number in `NouveauxEleves`).
struct TGroupeEleveEntrant {
  uint32_t Eleve;
  uint32_t Groupe;  // record number
  double Debut, Fin;
};
#pragma pack(pop)
// An incoming contact or subject of an incoming student (its record number in `NouveauxEleves`).
struct TTelephoneEleveEntrant {
  uint32_t Eleve;
  uint32_t Rang;  // 1 to 3
  std::string Identite, Personnel, Professionnel, Portable;
};
struct TMatiereEleveEntrant {
  uint32_t Eleve;
  uint32_t Matiere;  // record number
  uint8_t Annee;     // 0 previous year, 1 current year
  uint32_t Ordre;
};
static_assert(sizeof(TEleveARapprocher) == 65 && offsetof(TEleveARapprocher, Eleve) == 60);

void CreerTableElevesARapprocher();
void DetruireTableElevesARapprocher();
PXi TableElevesARapprocher();
uint32_t DonnerNombreElevesARapprocher();

// `NouveauxEleves` (student records, key 1 the identity), the incoming group memberships and
// the class each incoming student is to be created in, made together on the first match.
void CreerTablesElevesEntrants();
void DetruireTablesElevesEntrants();
PXi TableNouveauxEleves();
// Adds an incoming record (after the search that matched it); its record number, 0 on failure.
uint32_t AjouterNouvelEleve(const TArticleEleve& eleve);
void AssocierClasseEleveEntrant(uint32_t entrant, uint32_t classe);
void AjouterGroupeEleveEntrant(const TGroupeEleveEntrant& groupe);
void AjouterTelephoneEleveEntrant(const TTelephoneEleveEntrant& telephone);
void AjouterMatiereEleveEntrant(const TMatiereEleveEntrant& matiere);
// The incoming contacts and subjects of incoming student `entrant` given to base student `eleve`
// (record number); `remplacer`: the student's own go first, when the incoming ones exist.
void CreerTelephonesEleveEntrant(uint32_t entrant, uint32_t eleve, bool remplacer = false);
void CreerMatieresEleveEntrant(uint32_t entrant, uint32_t eleve, bool remplacer = false);

// The options of the import under way: the student-update tests of the searches.
struct TEtatCorrespondanceEleves {
  uint8_t OptionsImportGEP = 0;  // bit 2 new students, bit 3 update students
  uint8_t OptionsImportLum = 0;  // bit 1 new students, bit 2 update students
};
TEtatCorrespondanceEleves& EtatCorrespondanceEleves();

struct TServicesCorrespondanceEleves {
  // The establishment code (8 characters) the external-number key pairs with the number, when
  // it is not the base's own (`NumeroEtablissement` of the base parameters), which it is absent.
  TCrochetUnique<std::string()> CodeEtablissementBase{
      "TServicesCorrespondanceEleves::CodeEtablissementBase",
      TRempliParRien{"absent, the external-number key pairs with the base's own establishment number"}};
  // What a source adds to a row validated by the rules above, the row's base student (record
  // number `eleve`, confirmed or just created) current: the text import's guardians. Absent,
  // nothing more.
  TCrochetUnique<void(uint8_t source, uint32_t entrant, uint32_t eleve)> CompleterLigne{
      "TServicesCorrespondanceEleves::CompleterLigne",
      TRempliParRien{"filled by the text and timetable imports for the length of their run; absent outside one: nothing more"}};
  // The screen's modal run of the window (its modal result); absent, the window is not shown,
  // nothing is applied and the answer is 2.
  TCrochetUnique<int32_t(class TFicheCorrespondanceEleve& fiche)> Executer{
      "TServicesCorrespondanceEleves::Executer",
      TRempliParRien{"absent, the window is not shown, nothing is applied and the answer is 2"}};
};
TServicesCorrespondanceEleves& ServicesCorrespondanceEleves();

// By national number when given (exactly it, the student not in history), else by external
// number and the base's establishment code; a match adds a row. An unknown national number is
// not searched by external number.
bool RechercherEleveParIdentifiant(const std::string& nom, const std::string& prenom, uint32_t externe,
                                   const std::string& ine, double naissance);
// By name and first name (the smallest birth date first), else by name and birth date; the
// match must be in `classe` (record number) this year.
bool RechercherEleveParIdentite(const std::string& nom, const std::string& prenom, uint32_t classe,
                                const std::string& ine, double naissance);

// The incoming values a base student takes (the record is not written): see the unit's .cpp.
void AppliquerEleveEntrant(const TArticleEleve& entrant, TArticleEleve& eleve, bool importTexte);
// The incoming guardian's values a base guardian record takes, person by person (the record is
// not written): a person without name and first name in the incoming record changes nothing.
void AppliquerResponsableEntrant(const TArticleResponsable& entrant, TArticleResponsable& responsable);
// The groups of incoming student `entrant` given to the created student `eleve` (record
// numbers): with the dates of each membership after a GEP import of new students only, else
// for the whole school year.
void AffecterGroupesEleveEntrant(uint32_t entrant, uint32_t eleve);

enum TSourceEleves : uint8_t { SE_Sconet = 0, SE_Texte = 1, SE_GEP = 2, SE_EmploiDuTemps = 3 };

class TFicheCorrespondanceEleve {
 public:
  // Cells of a line, in display order, and whether each differs from the base student's.
  struct TLigne {
    std::array<std::string, 8> Cellules;  // national number, name, first name, birth date,
                                          // apply ("Oui"/"Non"), base name, first name, date
    std::array<bool, 8> Differe{};
  };

  TFicheCorrespondanceEleve(bool sconet, bool texte);
  ~TFicheCorrespondanceEleve();
  TFicheCorrespondanceEleve(const TFicheCorrespondanceEleve&) = delete;
  TFicheCorrespondanceEleve& operator=(const TFicheCorrespondanceEleve&) = delete;

  uint8_t Source() const { return source_; }
  // Title, heading, incoming identity and the four explanation labels (translated).
  const std::array<std::string, 7>& Textes() const { return textes_; }
  int32_t NombreLignes() const;  // without the title row
  TLigne Ligne(int32_t ligne) const;  // from 1, in key 1 order
  void BasculerAppliquer(int32_t ligne);
  // Applies every row; answers 1. The students that could not be created are named in
  // `NonCrees` and in one message.
  int32_t Valider();
  std::vector<std::string> NonCrees;

 private:
  uint8_t source_;
  std::array<std::string, 7> textes_;
};

// Creates the window for that source (SCONET, the text import, else GEP or the timetable by the
// options), runs it modally and answers its result; its end frees the proposed rows and the
// incoming tables.
int32_t AfficherCorrespondanceEleves(bool sconet, bool texte);

}  // namespace korvale
