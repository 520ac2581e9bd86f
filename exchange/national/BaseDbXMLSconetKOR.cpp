#include "exchange/national/BaseDbXMLSconetKOR.h"

#include "database/xi/Xi.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorInformationBase.h"
#include "domain/structure/KorResponsableOperations.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheCorrespondanceLum.h"
#include "exchange/national/FicheImportSconet.h"
#include "netbase/NetXiKor.h"
#include "network/transport/HorlogeTransport.h"

namespace korvale {

const std::vector<TDescriptionTableSconetKOR>& TablesSconetKOR() {
  using A = TApresTransfertSconet;
  static const std::vector<TDescriptionTableSconetKOR> tables = {
      {"StructDivision", nullptr, nullptr, A::Divisions},
      {"StructGroupe", nullptr, nullptr, A::Groupes},
      {"EleveEleve", nullptr, nullptr, A::Eleves},
      {"EleveStructures", "IndexParDivision", "TypeStructure", A::StructuresEleves},
      {"RespResponsableEleve", "IndexParRespLegal", "RespLegal", A::ResponsablesEleves},
  };
  return tables;
}

namespace {

uint32_t NombreArticles(PXi table) { return table ? DonnerNombreArticlesXi(table) : 0; }

// The correspondence window of unknown divisions or groups; "cancel" stops the transfer.
TErreurStatut* RapprocherEntites(int32_t tableTravail, uint8_t genre) {
  return RapprocherEntitesImport(tableTravail, genre, SC_Sconet, OIL_MajEleves);
}

}  // namespace

TErreurStatut* RapprocherEntitesImport(int32_t tableTravail, uint8_t genre, uint8_t source, uint8_t options) {
  if (NombreArticles(TableImportation(tableTravail)) == 0) return nullptr;
  EtatImportEntites().OptionsImportLum = options;
  if (AfficherCorrespondances(genre, source) == RESULTAT_ANNULE) return CreerStatut("Import annul\xE9", kStatutAnnule);
  return nullptr;
}

TTablesTravailImport::TTablesTravailImport(bool eleves) : eleves_(eleves) {
  CreerTablesImportation();
  if (eleves_) CreerTableElevesARapprocher();
  CreerTablesChangementsClasse();
}

TTablesTravailImport::~TTablesTravailImport() {
  DetruireTablesImportation();
  if (eleves_) DetruireTableElevesARapprocher();
  DetruireTablesChangementsClasse();
}

TTableDbXMLSconetKOR::TTableDbXMLSconetKOR(const TClasseArticleSconet& classe, TBaseDbXMLSconetKOR& base,
                                           const TDescriptionTableSconetKOR& description)
    : TTableDbXML(classe, base), Description(description) {
  // The order index is declared with the table: the records come after.
  if (description.NomIndex)
    indexTransfert_ = DefinirIndex(description.NomIndex, classe.NumeroChamp(description.ProprieteIndex));
}

TErreurStatut* TTableDbXMLSconetKOR::AvantTransfert() {
  Sequence = 0;
  return nullptr;
}

TErreurStatut* TTableDbXMLSconetKOR::ApresTransfert() {
  switch (Description.Apres) {
    case TApresTransfertSconet::Divisions:
      return RapprocherEntites(TABLE_DIVISIONS_A_RAPPROCHER, GFC_Classes);
    case TApresTransfertSconet::Groupes:
      return RapprocherEntites(TABLE_GROUPES_A_RAPPROCHER, GFC_Groupes);
    case TApresTransfertSconet::Eleves:
      if (DonnerNombreElevesARapprocher() > 0) AfficherCorrespondanceEleves(true, false);
      return nullptr;
    case TApresTransfertSconet::StructuresEleves:
      if (NombreArticles(TableChangementsClasseEleves()) > 0 || !GroupesElevesImportes().empty())
        AfficherChangementsClasse(false, 0, false);
      return nullptr;
    case TApresTransfertSconet::ResponsablesEleves:
      return nullptr;
  }
  return nullptr;
}

TBaseDbXMLSconetKOR::TBaseDbXMLSconetKOR(std::string dossierDonnees) : dossierDonnees_(std::move(dossierDonnees)) {
  ImporterNouveauxEleves = MettreAJourEleves = false;
}

bool TBaseDbXMLSconetKOR::ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>& fichiers,
                                          const std::string& dossier) {
  bool traces = AvecTraces;
  const bool choisi = AfficherFicheImportSconet(*this, fichiers, dossier, dossierDonnees_, traces);
  AvecTraces = false;
  return choisi;
}

TTableDbXML* TBaseDbXMLSconetKOR::AdapterDefinitionTable(const TClasseArticleSconet& classe) {
  for (const TDescriptionTableSconetKOR& d : TablesSconetKOR())
    if (classe.Description.Nom == std::string(d.Classe)) return new TTableDbXMLSconetKOR(classe, *this, d);
  return TBaseDbXMLSconet::AdapterDefinitionTable(classe);
}

void TBaseDbXMLSconetKOR::Importer(bool& annule) {
  // One bracket over the whole import: the clients are told of the changes once, at its end.
  TModificationBase modification;
  TTablesTravailImport tables(true);
  TBaseDbXMLSconet::Importer(annule);
}

TErreurStatut* TBaseDbXMLSconetKOR::TerminerTransfert() {
  SupprimerResponsablesSansEleve();
  FusionnerResponsablesIdentiques();
  return nullptr;
}

bool ExecuterImportSconet(const std::string& dossierDonnees, const std::function<bool()>& enregistrer) {
  TBaseDbXMLSconetKOR base(dossierDonnees);
  bool annule = false;
  base.Importer(annule);
  if (annule) return false;
  if (enregistrer) enregistrer();
  AjouterInformationBase(GIB_Sconet, base.Echec ? "-1:0" : "0", HorlogeMuraleSysteme().Maintenant());
  return true;
}

}  // namespace korvale
