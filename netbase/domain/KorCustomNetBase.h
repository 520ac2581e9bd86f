#pragma once
// The domain base: the networked base of the school domain (`TKorCustomNetBase`), its control
// file (`TKorNetControleBaseAvecParametres`, the main ".KOR" file, which carries the base
// parameters) and the auxiliary bases opened read-only beside the main one.
//
// Declaration: the domain tables are declared in the fixed order of DeclarationTablesKor by the
// routines the domain units registered; the base owns the tables they declare. The domain's
// own steps around the data (defaults when the data are initialised, caches freed when they are
// released) and the base parameters block of the main file are reached through hooks that the
// domain units install at start-up, so this library does not depend on theirs.
//
// Each base registers itself under its index while it lives (`DonnerNetBaseKor`).
//
// Version rules (after the generic refusal of a file newer than the program): the multi-file
// formats (main file, aggregated file, older main file, older teacher file) are read from
// version 8.0.0.0 on, four parts compared; older ones are refused with
// "KorCustomNetBaseMessageBaseInferieureA8". An older mono-file base is always refused with
// "KorCustomNetBaseMessageBaseMonoFichierInferieureA10". Other formats let the detection decide.
//
// Thread-safety: main thread only (file attributes are read as they stand).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/Version.h"
#include "netbase/NetBase.h"
#include "netbase/NetControleBase.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

struct TParametresBaseFichier;

enum class TGenreFormatBaseKor : uint8_t {
  MultiFichier,       // main, aggregated, older main file, older teacher file
  MonoFichierAncien,  // an older whole base in one file
  Autre,
};

// 1 accepted, -1 refused (with `message`), 0 the detection decides.
int32_t VerifierVersionFormatKor(TGenreFormatBaseKor genre, const TypeVersion& version, std::string& message);

// Files of the list that exist and are read-only (no write permission for their owner).
int32_t CompterFichiersLectureSeule(const std::vector<std::string>& fichiers);

// The message of a base whose files `echecs` (of its `nombreFichiers`) could not be opened:
// in use or read-only, for the whole base or C/N (R/N) of its files; the write-rights message
// when the first failed file does not exist; empty when no file failed. `nomBase` is the name of
// the base's first file.
std::string MessageAccesFichiers(const std::vector<std::string>& echecs, int32_t nombreFichiers,
                                 const std::string& nomBase);

// Start-up of the domain base (after the network's): the networked base's events, the table-number
// registry and the formatter classes of the domain's files, in recognition order.
void InitialiserBaseDomaine();

// The domain's hooks around a base's data, registered by the domain units and the server from
// their start-up functions under their unit's name (see foundation/objects/Crochets.h): the lists run every
// step in registration order; the single answers refuse a second unit. Any may be absent;
// `ServicesDomaineBaseManquants` names those a served base cannot do without.
//   DonnerServicesDomaineBase().LibererDonnees.Enregistrer("KorEleves", [](int32_t indice) { ... });
struct TServicesDomaineBase {
  TCrochetsDomaine<void(int32_t indice)> InitialiserDonnees{"TServicesDomaineBase::InitialiserDonnees"};  // defaults of the base parameters ...
  // After every InitialiserDonnees step, whatever the order the units registered in: the rows a
  // base being created starts with (they take idents from the counters the parameters' defaults
  // just cleared).
  TCrochetsDomaine<void(int32_t indice)> ContenusNouvelleBase{"TServicesDomaineBase::ContenusNouvelleBase"};
  TCrochetsDomaine<void(int32_t indice)> LibererDonnees{"TServicesDomaineBase::LibererDonnees"};      // the domain's per-base caches
  // The base parameters block of the main file, at the formatter's position (one unit owns it).
  TCrochetUnique<void(TNetBase& base, IFormatter& formatter)>
      LireParametres{"TServicesDomaineBase::LireParametres"};
  TCrochetUnique<void(TNetBase& base, IFormatter& formatter)>
      EcrireParametres{"TServicesDomaineBase::EcrireParametres"};
  // Compares the block at the formatter's position with the base's record; the errors, or none.
  TCrochetUnique<TErreur*(TNetBase& base, IFormatter& formatter)>
      VerifierParametres{"TServicesDomaineBase::VerifierParametres"};
  // The domain's conversion steps after an older base was read (SignalerApresLecture): the
  // general steps, the steps of bases before 10.0.0 (given the product name and major version),
  // then the classes' and competences' conversions.
  TCrochetsDomaine<void(int32_t indice)> ApresConversion{"TServicesDomaineBase::ApresConversion"};
  TCrochetsDomaine<void(int32_t indice, const std::string& version)> ConvertirAvant10{
      "TServicesDomaineBase::ConvertirAvant10",
      TRempliParRien{"absent, a base older than 10.0.0 is read without the domain's conversion steps"}};
  TCrochetsDomaine<void(int32_t indice)> ConvertirClassesEtCompetences{
      "TServicesDomaineBase::ConvertirClassesEtCompetences",
      TRempliParRien{"absent, a converted base keeps its classes and competences as read"}};
  // The product name and version as the application words it, at a level of detail (1 the
  // major only, 0 all four numbers); absent, the four numbers.
  TCrochetUnique<std::string(const TypeVersion& version, int32_t niveau)>
      TexteVersionProduit{"TServicesDomaineBase::TexteVersionProduit"};
  // After a base was opened (read whole, or created), with its index as the current one: each
  // unit's checks and repairs of its table.
  TCrochetsDomaine<void(int32_t indice)> ApresOuverture{"TServicesDomaineBase::ApresOuverture"};
  // Position the users table on the connected user before a read.
  TCrochetsDomaine<void()> PositionnerUtilisateurConnecte{"TServicesDomaineBase::PositionnerUtilisateurConnecte"};
  // The base-parameters record of base index `indice` (kept by the reference-data units), for
  // the writers and readers of a whole base in one file; absent or null: none.
  TCrochetUnique<TParametresBaseFichier*(int32_t indice)>
      DonnerParametres{"TServicesDomaineBase::DonnerParametres"};
  // After every change of a domain table's records: the server's "base modified" signal.
  TCrochetsDomaine<void()> BaseModifiee{"TServicesDomaineBase::BaseModifiee"};
};

// The hooks, to register into and to run.
TServicesDomaineBase& DonnerServicesDomaineBase();
// The names of the hooks a served base needs and nobody installed (the parameters block, its
// record, its defaults and its release): the server refuses to start while any is missing.
std::vector<std::string> ServicesDomaineBaseManquants();

// Keeps the hooks as they stand and puts them back when it goes (tests that install their own).
class TRestaurationServicesDomaineBase : public TRestaurationCrochets<TServicesDomaineBase> {
 public:
  TRestaurationServicesDomaineBase() : TRestaurationCrochets(DonnerServicesDomaineBase(), false) {}
};

// The save-as dialog, drawn by the window toolkit; the engine only takes its answer.
class IChoixNomFichier {
 public:
  virtual ~IChoixNomFichier() = default;
  // Shows the dialog; False when cancelled, else the chosen folder and file name.
  virtual bool ChoisirFichier(const std::string& titre, const std::string& nomPropose,
                              const std::string& dossierInitial, std::string& dossierChoisi,
                              std::string& nomChoisi) = 0;
  // The name and folder recorded for a base index in the main window's list of bases.
  virtual std::string DonnerNomBaseListe(int32_t) { return {}; }
  virtual std::string DonnerDossierBaseListe(int32_t) { return {}; }
};
// Installs the dialog (not owned; nullptr: none, every save-as is cancelled).
void DefinirChoixNomFichier(IChoixNomFichier* choix);
IChoixNomFichier* DonnerChoixNomFichier();
// A base file name through the dialog: the chosen folder and name joined, ".KOR" appended when
// the name has no extension; when that file exists the user is asked (Yes/No,
// "KorFichierfichierExisteDeja") and `existe` says so. False when there is no dialog, it was
// cancelled or the user answered No; `dossier` receives the chosen folder.
bool ChoisirNomFichierBase(const std::string& titre, const std::string& propose, const std::string& initial,
                           std::string& nom, std::string& dossier, bool& existe);

// Answers of the Yes/No question asked when the chosen file exists.
inline constexpr uint32_t BoutonsOuiNon = 1 | 2;
inline constexpr int32_t ReponseOui = 6;

// With the "netbase.affichageTrace" option on and a result given, shows the result's text with
// the caption "Erreur Base de données" through the message interface.
void AfficherCompteRendu(IResultat* resultat);

class TKorNetControleBaseAvecParametres : public TNetControleBase {
  KORVALE_CLASSE(TKorNetControleBaseAvecParametres, TNetControleBase)
  // The base's ".KOR" file; not in service until the server puts the base in service.
  TKorNetControleBaseAvecParametres(TNetBase* base, TClasseFormatter classe);
  static TNetFichier* Creer(TNetBase* base, TClasseFormatter classe);

  int32_t LireParametres(IFormatter& formatter) override;
  int32_t EcrireParametres(IFormatter& formatter) override;
  // Out of service, only a forced save writes; a failed write is journalled and returned.
  TResultat* EnregistrerParametres(bool forcer) override;
};

class TKorCustomNetBase : public TNetBase {
  KORVALE_CLASSE(TKorCustomNetBase, TNetBase)
  // Formatter TBinaryFormatter, table mask 1, control class TKorNetControleBaseAvecParametres
  // unless given.
  explicit TKorCustomNetBase(int32_t index, TClasseSession session = nullptr, TClasseControle controle = nullptr);
  ~TKorCustomNetBase() override;

  // Takes a table declared for this base (owned until the tables are declared again or the base
  // goes).
  void AdopterTable(TNetXiKor* table);
  // Whether a living base holds a declared table that reads its Xi handle from `handle` (a table
  // whose owner must then outlive that base).
  static bool TableTenue(const PXi* handle);

  void DeclarerDonnees() override;
  int32_t VerifierVersionLecture(const TClasseNetFormatter* classe, TErreur*& erreur,
                                 const TypeVersion& version) override;
  // Reads the data for the connected user; the connection state becomes 1. A read that met any
  // error fails as a whole (EExceptionAbandonLecture of kind 7, the errors kept as the report).
  void ConnecterUtilisateurCourant(IFenetreAttente* attente) override;
  // Positions the users table on the connected user, then starts the load (the domain's
  // before-load steps).
  bool AvantLecture(bool drapeau) override;
  // Signals the read (the conversion steps), runs the base-wide passes once with this base
  // current (the domain's after-read steps given the version read, then the control of the
  // base: after-load and control steps), then ends the conversion that reading an older main
  // file started.
  bool ApresLecture(const TypeVersion& version, bool drapeau) override;
  // Clears the loading flag the failed read left.
  void ApresEchecOuverture() override;
  // Runs the domain's after-opening steps (ApresOuverture of the services) with this base
  // current.
  void ApresOuverture() override;
  // "Conversion de la base de %s en %s", both versions as the product's.
  std::string ConvertirBase(const TypeVersion& ancienne, const TypeVersion& nouvelle) override;
  // The save-as dialog: proposes the listed name (else "Sans_Nom") with ".KOR" in the given
  // folder (else the listed one, else the program's); ".KOR" is added to a name without an
  // extension; an existing file is overwritten only when the user answers Yes.
  bool ChoisirNomFichier(std::string& nom) override { return ChoisirNomFichier({}, nom); }
  bool ChoisirNomFichier(const std::string& dossier, std::string& nom);
  // Publishes the after-read event, then while a conversion runs, the domain's conversion steps.
  void SignalerApresLecture();
  // Has the control file write the parameters even out of service.
  TResultat* ForcerEnregistrementParametres() { return DonnerControle().EnregistrerParametres(true); }
  void SignalerEchecLecture(int32_t genre, const TypeVersion& version) override;
  void InitialiserDonnees() override;
  void LibererDonnees() override;

  // Raises EExceptionVerrouillageFichier with the message of MessageAccesFichiers (shown first
  // when asked).
  [[noreturn]] void ControlerAccesFichiers(const std::vector<TNetFichier*>& echecs, bool afficher);
  // The errors of the last read of the data (none when it went well).
  IPtr<IResultat> DonnerCompteRendu() const { return compteRendu_; }

 private:
  IPtr<IResultat> compteRendu_;
  void LibererTables();
  std::vector<TNetXiKor*> tablesKor_;
};

// A base opened beside the main one for imports and comparisons: read-only, not remembered.
class TKorNetBaseAuxiliaire : public TKorCustomNetBase {
  KORVALE_CLASSE(TKorNetBaseAuxiliaire, TKorCustomNetBase)
  using TKorCustomNetBase::TKorCustomNetBase;
  TModesOuverture DonnerModesOuverture() override { return {GOF_LectureSeule}; }
  // Read as it is: no after-opening step.
  void ApresOuverture() override {}
};

}  // namespace korvale
