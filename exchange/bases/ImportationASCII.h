#pragma once
// The text importers of base records: `TImportationASCII` adds to the column importer the run
// bracket (one base modification for the whole run, every table's current record saved and
// put back), the default mapping (column i feeds field i), the shared field kinds, and the
// resolvers that turn a text of the line into the record number of another table, creating
// the record when missing and counting the creation.
// - Each importer is one table of field descriptions (`TDescriptionChampASCII`) read by one
//   engine, plus its own line operation. The importer classes are listed by name
//   (`ClassesImportASCII`) for the text-import window.
// - The resolvers are one table of descriptions (`TResolveurASCII`: inputs and widths, lookup,
//   creation, label key) run by one engine, `TrouverOuCreer`.
// - While `EnSimulation` (a preview), nothing is written: every resolver answers its default
//   and every line operation returns before any change.
// - Logins and passwords are coded at once and appear in no message, trace or counter.
// Main thread only, on the open base.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "exchange/bases/ImportationEnColonnes.h"
#include "foundation/objects/Crochets.h"

namespace korvale {

class TControl;

// The kinds of the fields an importer declares from its table.
enum class TGenreChampASCII : uint8_t {
  Chaine,         // text, outer spaces cut
  Liste,          // list of items; `Separateur` set at each run
  Telephone,      // digits only
  Date,           // no default, no bounds
  DatePassee,     // no default, at most today
  DateDebutAnnee, // default the school year's first day, no bounds
  DateFinAnnee,   // default the school year's last day, no bounds
  Booleen,        // default false
  Identifiant,    // login, 32 characters
  MotDePasse,     // password, 12 characters
  Multi,          // code and label separated by ","
  Ensemble,       // a set of the fields named in `Membres` (declared before it)
  TypeDecoupage,  // a period-division type
  Coefficient,    // a real number turned into a coefficient word
  Sexe,           // "F" or "M"
  NiveauB2I,      // computer-skills level
  NiveauASSR,     // road-safety level
};

// Variants of an importer that shares one table (teachers, staff, inspectors).
enum : uint8_t { vaTous = 0xFF };

struct TDescriptionChampASCII {
  const char* Nom;
  TGenreChampASCII Genre;
  bool Obligatoire = false;
  int32_t Longueur = -1;  // characters (an item's for a list)
  const char* CleLibelle = nullptr;
  const char* CleTitre = nullptr;       // none: the caption
  uint8_t Variantes = vaTous;           // bit v: declared by variant v
  const char* CleLibelleAutres = nullptr;  // caption of the variants other than 0
  const char* Membres = nullptr;        // a set's fields, separated by ","
  bool SiIdentifiantsENT = false;       // declared only when the base manages ENT identifiers
};

// Inputs of a resolver: up to seven texts and two record numbers, and a byte.
inline constexpr size_t NOMBRE_TEXTES_RESOLVEUR = 7;
struct TEntreesResolveur {
  std::string Textes[NOMBRE_TEXTES_RESOLVEUR];
  uint32_t Nombres[2] = {0, 0};
  uint8_t Octet = 0;
  uint16_t Mot = 0;
};

enum TResolveur : uint8_t {
  rMatiere,             // code (16), label (30)
  rSousMatiere,         // subject number, label (20)
  rEquivalenceMatiere,  // label (30), long label (50)
  rCivilite,            // label (20)
  rFonction,            // label (30), kind in Octet
  rPays,                // country (30), nationality (30), code (3)
  rRegime,              // label (50)
  rNiveau,              // name (10)
  rProfesseur,          // teacher text: [civility] name [first name]
  rClasse,              // name (30)
  rGroupe,              // name (16)
  rRelationGroupeClasse,  // class number, group number
  rDiscipline,          // code (8), label (15)
  rSituation,           // label (40)
  rProfession,          // label (40)
  rCoefficient,         // subject number, class number, coefficient word in Mot
  rStatut,              // student status label (40)
  rMEF,                 // MEF label (40)
  rLieu,                // place name (30)
  rEtablissement,       // school name (30)
  rActivite,            // professional domain label (45)
  rModeleBulletin,      // report-card model name (20), through `CrochetsImportASCII()`
  rMaquetteReleve,      // transcript model name (16), through `CrochetsImportASCII()`
  rEntreprise,          // company: name (50), address lines 1 to 4 (32), postcode (10), town (30)
  NombreResolveurs
};

struct TResolveurASCII;

// What the text import borrows from the units that own the report-card and transcript models,
// filled by `InstallerModelesImportASCII` (absent: the class importer reads those columns and
// changes nothing).
struct TCrochetsImportASCII {
  // The record number of the model of that exact name (0: none), its creation (the new record
  // found again by name afterwards).
  TCrochetUnique<uint32_t(std::string_view nom)> ChercherModeleBulletin{"ChercherModeleBulletin"};
  TCrochetUnique<bool(std::string_view nom)> CreerModeleBulletin{"CreerModeleBulletin"};
  TCrochetUnique<uint32_t(std::string_view nom)> ChercherMaquetteReleve{"ChercherMaquetteReleve"};
  TCrochetUnique<bool(std::string_view nom)> CreerMaquetteReleve{"CreerMaquetteReleve"};
  // A class's report-card model for the selected period slot, and its change.
  TCrochetUnique<uint32_t(uint32_t classe)> DonnerBulletinPeriodeClasse{"DonnerBulletinPeriodeClasse"};
  TCrochetUnique<bool(uint32_t classe, uint32_t modele)> ModifierBulletinPeriodeClasse{"ModifierBulletinPeriodeClasse"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsImportASCII, CrochetsImportASCII)

class TImportationASCII : public TImportationEnColonnes {
 public:
  void AvantImport() override;
  void ApresImport() override;
  void TerminerImport(TCorrespondanceImport&) override { AfficherBilan(); }
  void InitialiserCorrespondance(TCorrespondanceImport& correspondance, TSourceImport& source) override;

  // Shared field kinds.
  TChampEnumString* AjouterChampTypeDecoupage(const std::string& nom, bool obligatoire, const std::string& titre,
                                              const std::string& libelle);
  TChampEnumString* AjouterChampSexe(const std::string& nom, bool obligatoire, const std::string& titre,
                                     const std::string& libelle);
  TChampEnumString* AjouterChampNiveauB2I(const std::string& nom, bool obligatoire, const std::string& titre,
                                          const std::string& libelle);
  TChampEnumString* AjouterChampNiveauASSR(const std::string& nom, bool obligatoire, const std::string& titre,
                                           const std::string& libelle);
  TChampStringDouble* AjouterChampCoefficient(const std::string& nom, bool obligatoire, const std::string& titre,
                                              const std::string& libelle);
  uint8_t DonnerTypeDecoupage(const std::string& nom) const { return static_cast<uint8_t>(ValeurEnumeree(nom)); }
  uint8_t DonnerNiveauB2I(const std::string& nom) const { return static_cast<uint8_t>(ValeurEnumeree(nom)); }
  uint8_t DonnerNiveauASSR(const std::string& nom) const { return static_cast<uint8_t>(ValeurEnumeree(nom)); }
  // Integer part times 256 plus the hundredths.
  uint16_t DonnerCoefficient(const std::string& nom) const;

  // The record number the texts name, created when missing (counted under the resolver's
  // label); `defaut` for an empty first input, a failed creation or a preview.
  uint32_t TrouverOuCreer(TResolveur resolveur, TEntreesResolveur entrees, uint32_t defaut, bool* cree = nullptr);

 protected:
  // Declares the fields of the table that variant `variante` declares.
  void DeclarerChampsDecrits(std::span<const TDescriptionChampASCII> champs, uint8_t variante = 0);
  // The given text field, or empty when it is not given.
  std::string Texte(const std::string& nom) const { return EstRenseigne(nom) ? ValeurChaine(nom) : std::string(); }

 private:
  bool crochetOuvert_ = false;
};

// The translation of a key, the key itself when the dictionary has none.
std::string TexteCleImport(const char* cle);
// The key of the label a resolver's creations are counted under in the report.
const char* CleLibelleResolveur(TResolveur resolveur);

struct TArticleEntreprise;
// The company block of a line as the company resolver's inputs.
TEntreesResolveur EntreesEntreprise(const TArticleEntreprise& image);
// The first company, in name order, equal to the image on its name, postcode, town and first
// two address lines (case, accents and outer blanks ignored); 0 when none.
uint32_t ChercherEntrepriseSemblable(const TArticleEntreprise& image);

// Name, civility and first name of a teacher text: one word is a name; two are name and first
// name; three or more are civility, name and the rest as first name.
void DecomposerNomProfesseur(const std::string& texte, std::string& civilite, std::string& nom, std::string& prenom);

// The hooks above filled from the report-card kinds, the transcript templates and the period-class
// relations of the base (the exchanges' start-up).
void InstallerModelesImportASCII();

// The importer classes offered by the text-import window.
struct TClasseImportASCII {
  const char* Nom;
  std::unique_ptr<TImportationASCII> (*Creer)();
};
std::span<const TClasseImportASCII> ClassesImportASCII();
// The importer of that class name (case ignored); none when unknown.
std::unique_ptr<TImportationASCII> CreerImportASCII(std::string_view nom);

// Layout helpers of the import windows.
void PlacerApresLibelle(TControl& controle, const TControl* libelle, int32_t ecart);
void AlignerADroite(TControl& controle, const TControl* reference, int32_t marge);

}  // namespace korvale
