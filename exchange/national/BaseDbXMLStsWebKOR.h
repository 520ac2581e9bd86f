#pragma once
// The product's STS-Web import: the records of the STS-Web file written into the school base,
// either building a new base ("Construire la base depuis STSWEB": missing items are created) or
// bringing the data into the open one ("R\xE9" "cup\xE9rer les donn\xE9" "es", `AvecCorrespondances`:
// items not found wait in the importers' work tables for the correspondence window).
//
// - What differs by table is one table of data (`TablesStsWebKOR`): the record class, the
//   product class name, the conversion its records make and the correspondence step after it.
//   Every product record is of one class (`TArticleDbStsWebKOR`) whose transfer runs the
//   conversion of its table's row.
// - The open dialog's five boxes are a table of the record classes each one leaves out
//   (`CasesStsWeb`); the dialog itself is `ServicesImportStsWeb().ChoisirFichier` (absent:
//   cancelled).
// - Building asks first for the new base's name (`ServicesImportStsWeb().EnregistrerNouvelleBase`,
//   by default the file manager's "new base" save-as); refused: nothing is read. Once files are
//   chosen a base modification bracket stays open until the end of `Importer`, whichever way it
//   ends.
// - Services: the hours of one (subject, class, group, teacher) found twice in a run add up; a
//   service that existed before the run takes the run's total (a second import of the same file
//   leaves the volumes as they were). Hours convert to the grid's slots by `ConvertirHeuresStsWeb`.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/national/BaseDbXMLStsWeb.h"
#include "foundation/objects/Crochets.h"
#include "netbase/NetXiKor.h"

namespace korvale {

enum class TConversionStsWeb : uint8_t {
  Aucune,
  Etablissement,
  Academie,
  AnneeScolaire,
  Civilite,
  Matiere,
  MEF,
  Individu,
  Discipline,
  Division,
  Groupe,
  Service,
};

struct TDescriptionTableStsWebKOR {
  const char* Classe;   // record class without the prefix
  const char* Produit;  // the product class's name
  TConversionStsWeb Conversion;
  int32_t TableTravail = 0;  // the correspondence step after the table: its work table (0: none)
  uint8_t Genre = 0;         // the correspondence window's kind
  uint8_t Options = 0;       // `OptionsImportLum` while it is shown
};
const std::vector<TDescriptionTableStsWebKOR>& TablesStsWebKOR();

// A box of the open dialog and the record classes (without the prefix) it leaves out unchecked.
struct TCaseStsWeb {
  const char* Libelle;
  std::vector<const char*> Classes;
};
const std::vector<TCaseStsWeb>& CasesStsWeb();

// The open dialog's answer: the file and the boxes, in the order of `CasesStsWeb`.
struct TChoixFichierStsWeb {
  std::string Dossier;  // proposed: the folder last used
  std::string Titre, Filtre, Legende;
  std::string NomFichier;
  std::vector<bool> Cases;
};
// The choice the dialog opens on: the folder last used, the import's texts, every box checked.
TChoixFichierStsWeb ChoixFichierStsWebInitial(const std::string& dossier);
struct TServicesImportStsWeb {
  // True when a file was chosen.
  TCrochetUnique<bool(TChoixFichierStsWeb& choix)> ChoisirFichier{"TServicesImportStsWeb::ChoisirFichier"};
  // The new base saved under a name the user gives; absent: the file manager's save-as.
  TCrochetUnique<bool()> EnregistrerNouvelleBase{
      "TServicesImportStsWeb::EnregistrerNouvelleBase",
      TRempliParRien{"absent, the file manager's save-as saves the new base"}};
};
TServicesImportStsWeb& ServicesImportStsWeb();

// Hours (whole hours h, hundredths c) as slots of a grid of `unites` per hour:
// h x unites + c div (100 div unites), made even. None for a grid of 0 or above 100 units per
// hour, and for hours that are negative, not finite or beyond 10000.
std::optional<int32_t> ConvertirHeuresStsWeb(double heures, int32_t unites);

class TBaseDbXMLStsWebKOR;

class TArticleDbStsWebKOR : public TArticleDbSconet {
  KORVALE_CLASSE(TArticleDbStsWebKOR, TArticleDbSconet)
  using TArticleDbSconet::TArticleDbSconet;
  TErreurStatut* TransfererDansBase() override;
};

class TTableDbXMLStsWebKOR : public TTableDbXML {
  KORVALE_CLASSE(TTableDbXMLStsWebKOR, TTableDbXML)
  TTableDbXMLStsWebKOR(const TClasseArticleDbXML& classe, TBaseDbXMLStsWebKOR& base,
                       const TDescriptionTableStsWebKOR& description);
  TErreurStatut* AvantTransfert() override;
  TErreurStatut* ApresTransfert() override;
  // A record sent to the work table under the next sequence number.
  uint32_t NouvelleSequence(TArticleDbXML* article);
  const TDescriptionTableStsWebKOR& Description;

 private:
  uint32_t sequence_ = 0;
  std::map<TArticleDbXML*, uint32_t> enAttente_;  // records waiting in the work table
};

class TBaseDbXMLStsWebKOR : public TBaseDbXMLStsWeb {
  KORVALE_CLASSE(TBaseDbXMLStsWebKOR, TBaseDbXMLStsWeb)
  TBaseDbXMLStsWebKOR() = default;

  bool ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>& fichiers, const std::string& dossier) override;
  bool DoitTransferer() override { return true; }
  bool PeutImporter() override { return true; }
  TErreurStatut* ApresTransfertReussi() override { return nullptr; }
  TTableDbXML* AdapterDefinitionTable(const TClasseArticleSconet& classe) override;
  TErreurStatut* TransfererVersBase() override;
  void Importer(bool& annule) override;

  // The volume service `service` (record number) reaches in this run with `volume` more.
  int32_t AjouterVolumeService(uint32_t service, int32_t volume);

  bool AvecCorrespondances = false;

 private:
  std::optional<TModificationBase> modification_;
  std::map<uint32_t, int32_t> volumes_;  // services of this run: their volume so far
};

// The two commands: `recuperer` off builds a new base, on brings the data into the open one.
// Unless the import was cancelled, the base is saved (`enregistrer`) and the import recorded in
// the base information journal (family 7, code "0" building, "1" retrieving; "-1:" before the
// code when it ended on a failure, a cancelled correspondence window included). True when the
// base may have changed.
bool ExecuterImportStsWeb(bool recuperer, const std::function<bool()>& enregistrer);

}  // namespace korvale
