#pragma once
// The work tables of the GEP import: what maps the GEP codes of one folder to base records while
// one run reads it. They are created empty before the run (`CreerTablesGEP`) and destroyed after
// it (`DetruireTablesGEP`); the readers fill them and later readers resolve codes through them.
// Keys are the map keys; texts are already cut to their widths by the readers. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "domain/structure/KorResponsable.h"
#include "exchange/bases/ChangementsClasse.h"

namespace korvale {

struct TIndividuGEP {
  std::string Nom;     // 30
  std::string Prenom;  // 30
  std::string NumInd;  // 10
  bool Conserve = false;  // the person belongs to the school (F_WIND, principal teacher)
};

struct TNomenclatureGEP {
  uint32_t Article = 0;  // the base record of the kinship, profession, status or regime
};

struct TLieuGEP {
  std::string Nom;  // 30
};

struct TPaysGEP {
  std::string Code;  // 3
  std::string Nom;   // 30
  std::string Nationalite;  // 30
};

// One of a family's three phone lines.
struct TLigneTelephoneGEP {
  std::string Nom;        // 20
  std::string Personnel;  // 13, without blanks, "-", "/" and "."
  std::string Travail;    // 13
};

// One family of F_ERE, kept whole: the guardian record to create (its identifier ERENO read as a
// number) and the lines the students' telephones are made from. Each person's two option flags
// and link number (`DonnerRangLienGEP` of the students' link codes) have no place in the stored
// guardian record: they are kept here, beside it, for the run.
struct TFamilleGEP {
  TArticleResponsable Responsable{};
  TLigneTelephoneGEP Telephones[3];
  bool Options[2][2] = {};
  uint8_t Liens[2] = {};
};

// A student met in F_ELE: the base student made (record number), or the incoming record of
// `NouveauxEleves` when the student is to be matched by the user.
struct TEleveGEP {
  std::string Nom, Prenom;  // 25
  uint32_t Eleve = 0;
  uint32_t ELENOET = 0;
  uint32_t Classe = 0;  // record number
  double Naissance = 0;
  bool Entrant = false;
};

// The students of one F_ELE, unique on (name, first name, class) and on ELENOET.
struct TElevesGEP {
  std::vector<TEleveGEP> Eleves;
  std::map<std::tuple<std::string, std::string, uint32_t>, size_t> ParIdentite;
  std::map<uint32_t, size_t> ParNumero;
  // False, nothing added, when either key is taken.
  bool Ajouter(const TEleveGEP& eleve);
  const TEleveGEP* Rechercher(uint32_t elenoet) const;
  // Takes out the students of that name and first name (any class); false when none was there.
  bool Retirer(const std::string& nom, const std::string& prenom);
};

// A student the update met, by its GEP number: the base record's name and first name, and the
// student (ident).
struct TEleveMAJGEP {
  std::string Nom, Prenom;
  uint32_t ELENOET = 0;
  uint32_t Eleve = 0;
};

// An absence ("A") or a lateness of F_EABS waiting for the sequence correspondence.
struct TAbsenceGEP {
  uint32_t Eleve = 0;  // record number
  uint32_t Motif = 0;  // the absence or lateness reason (record number), 0 when none
  std::string SequenceDebut, SequenceFin;  // GEP codes (2)
  bool Absence = true;
  int32_t MinutesRetard = 0;
  double DateDebut = 0, DateFin = 0;
};

// A wish of a GEP wish file or of the orientation reference file.
struct TVoeuGEP {
  std::string Niveau;        // 12
  std::string Nature;        // 20
  uint8_t Genre = 0;         // the orientation's kind
  std::string Etablissement;  // 8: the target school's code
  std::string Departement;    // 2
  std::string Orientation;    // 6
  std::string Options[4];     // 5 each
  std::string Ville, NomEtablissement;  // 20 each
  std::string Specialite;     // 40
  std::string Langues[5];     // 5 each
};

struct TTablesGEP {
  std::map<std::string, bool> Divisions;             // DIVCOD (30)
  std::map<std::string, std::string> Matieres;       // MATIMN (16) -> MATILC (30)
  std::map<std::string, TIndividuGEP> Individus;     // by NUMIND
  std::vector<std::string> OrdreIndividus;            // NUMIND in order of insertion
  std::map<std::string, std::string> Fonctions;      // NUMIND (10) -> FONCCO (3)
  std::map<std::pair<std::string, std::string>, TNomenclatureGEP> Nomenclatures;  // (TABNAT, TABCOD)
  std::map<std::string, uint32_t> Situations;        // SIT_COD (1) -> base situation
  std::map<std::string, bool> Groupes;               // GROCOD (16)
  std::map<std::string, TLieuGEP> Lieux;             // by place name (30)
  std::map<std::string, std::string> Departements;   // department code (2) -> name (30)
  std::map<std::string, TPaysGEP> Pays;              // by country code (3)
  std::map<std::string, TFamilleGEP> Familles;       // by ERENO (5)
  TElevesGEP Eleves;
  std::map<std::string, std::string> Motifs;  // reason code (2) -> label (28)
  std::vector<TAbsenceGEP> Absences;
  std::string FichierOuvrableSignale;  // the F_CALEND whose damaged OUVRABLE was told
  std::multimap<std::pair<std::string, std::string>, TVoeuGEP> Voeux;  // by (level, target school)
  // The assignments made from F_ENCT, by (ENCTNO (4), ENPPNO (3), group flag, group or class).
  std::map<std::tuple<std::string, std::string, bool, uint32_t>, uint32_t> Devoirs;
  // The student update: the students met, the GEP groups the base has and the memberships read,
  // for the class and group changes after the run.
  std::map<uint32_t, TEleveMAJGEP> ElevesMAJ;            // by ELENOET
  std::vector<std::string> GroupesGEP;                   // GROCOD (16)
  std::vector<TLienGroupeEleveGEP> GroupesElevesGEP;
  // The guardians set aside before an update of the guardians: each student's former record
  // (by the student's ident), and the students whose guardian the update replaced.
  std::map<uint32_t, TArticleResponsable> AnciensResponsables;
  std::vector<uint32_t> ResponsablesRemplaces;
};

// The tables of the run under way (none outside a run).
std::optional<TTablesGEP>& TablesGEP();
// Destroys and re-creates every table, empty.
void CreerTablesGEP();
void DetruireTablesGEP();

// Before an update of the guardians: every student's guardian record is kept aside in
// `AnciensResponsables` and the guardians table is emptied, the students keeping their
// references until the update replaces them or `RetablirResponsablesElevesGEP` runs.
void MettreDeCoteResponsablesGEP();
// After it: every student whose guardian the update did not replace gets a copy of its former
// record (brothers and sisters share one), so no reference is left pointing at a record that
// is gone or was reused.
void RetablirResponsablesElevesGEP();

}  // namespace korvale
