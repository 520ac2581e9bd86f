#pragma once
// The importer base of every import whose record is a row of columns: declaration of the
// typed fields, readers of their values, counters of records created and modified per label,
// and the final report. `TImportSimulation` previews an import: it runs the source through the
// real importer's fields with mode 0 and keeps, for every line and column, the text, a status
// (0 nothing, 1 corrected, 2 and 3 ignored, 4 rejected line, 5 mapping broken) and a message;
// the real importer runs each line with `EnSimulation` set and changes nothing.
// `RemplirMenuChamps` fills the menu from which the user picks the field of a column.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/bases/ImportExportChampsStd.h"
#include "exchange/bases/ImportExportGenerique.h"
#include "foundation/system/Proprietes.h"
#include "toolkit/ui/Controls.h"

namespace korvale {

class TImportSimulation;
class TMenuItem;

class TImportationEnColonnes : public TImport {
 public:
  ~TImportationEnColonnes() override = default;

  std::string NomProduit;
  std::string LibelleDonnees;
  // Per label (at most 255 characters): creations in the low 16 bits, modifications in the high.
  std::map<std::string, uint32_t> Compteurs;
  bool EnSimulation = false;
  TProprietes Parametres;

  void AvantImport() override {}
  void ApresImport() override {}
  void TerminerImport(TCorrespondanceImport&) override { AfficherBilan(); }
  virtual void InitialiserCorrespondance(TCorrespondanceImport&, TSourceImport&) {}
  virtual std::string DonnerLibelleType() const = 0;

  // Field declaration; each answers the field appended.
  TChampStdString* AjouterChaine(const std::string& nom, bool obligatoire, const std::string& titreColonne,
                                 const std::string& libelle, int32_t longueurMax, bool supprimerEspaces,
                                 const std::string& defaut = {});
  TChampStringListe* AjouterListe(const std::string& nom, bool obligatoire, const std::string& titreColonne,
                                  const std::string& libelle, int32_t longueurMaxElement);
  TChampStringTelephone* AjouterTelephone(const std::string& nom, bool obligatoire, const std::string& titreColonne,
                                          const std::string& libelle, int32_t longueurMax, bool supprimerEspaces);
  TChampStringDate* AjouterDate(const std::string& nom, bool obligatoire, const std::string& titreColonne,
                                const std::string& libelle, TDateTime defaut, TDateTime minimum, TDateTime maximum);
  TChampStringBoolean* AjouterBooleen(const std::string& nom, bool obligatoire, const std::string& titreColonne,
                                      const std::string& libelle, bool defaut);
  TChampStdString* AjouterIdentifiant(const std::string& nom, bool obligatoire, const std::string& titreColonne,
                                      const std::string& libelle, const std::string& defaut = {});
  TChampStdString* AjouterMotDePasse(const std::string& nom, bool obligatoire, const std::string& titreColonne,
                                     const std::string& libelle, const std::string& defaut = {});
  TChampStringDouble* AjouterReel(const std::string& nom, bool obligatoire, const std::string& titreColonne,
                                  const std::string& libelle, double defaut);
  TChampStdStringMulti* AjouterMulti(const std::string& nom, const std::string& titreColonne,
                                     const std::string& libelle, char separateur, std::vector<std::string> noms,
                                     std::vector<int32_t> longueurs);
  TChampEnumString* AjouterEnumere(const std::string& nom, bool obligatoire, const std::string& titreColonne,
                                   const std::string& libelle, std::vector<std::pair<std::string, int32_t>> valeurs,
                                   const std::string& defaut);
  TChampImportExportComposite* AjouterEnsemble(const std::string& nom, const std::string& libelle,
                                               const std::vector<std::string>& nomsChamps, bool afficherLibelle);

  // Readers; a name that does not designate a field of the stated kind raises Exception.
  std::string ValeurChaine(const std::string& nom) const;
  bool ValeurBooleen(const std::string& nom) const;
  TDateTime ValeurDate(const std::string& nom) const;
  double ValeurReel(const std::string& nom) const;
  int32_t ValeurEnumeree(const std::string& nom) const;
  bool EstRenseigne(const std::string& nom) const;
  bool EstChampSpecifie(const std::string& nom, const TCorrespondanceImport* correspondance) const;
  bool UnChampFacultatifRenseigne() const;
  void DefinirCheminChamp(const std::string& nom, std::vector<std::string> chemin);
  static std::string JoindreNoms(const std::vector<std::string>& noms);

  void CompterCreation(const std::string& libelle, int32_t n);
  void CompterModification(const std::string& libelle, int32_t n);
  // The report's text, shown in an information box; the counters are cleared.
  std::string AfficherBilan();

  // Previews the source through the simulation; answers the number of lines read.
  int32_t Simuler(TImportSimulation& simulation, TSourceImport& source);

 protected:
  TImportationEnColonnes();

 private:
  template <class T>
  T* ChampDeGenre(const std::string& nom) const;
  void Compter(const std::string& libelle, int32_t n, int decalage);
};

class TImportSimulation : public TImport {
 public:
  struct TypeInfosVisualisationCellule {
    std::string Texte;
    uint8_t Statut = 0;
    std::string Message;
  };
  class TInfosVisualisationLigne {
   public:
    explicit TInfosVisualisationLigne(size_t nbCellules) : Cellules(nbCellules) {}
    std::vector<TypeInfosVisualisationCellule> Cellules;  // 0: the line; i + 1: the column of rank i
    void DefinirCellule(size_t i, const TypeInfosVisualisationCellule& cellule) { Cellules.at(i) = cellule; }
    uint8_t DonnerStatut(size_t i) const { return Cellules.at(i).Statut; }
    const std::string& DonnerMessage(size_t i) const { return Cellules.at(i).Message; }
    const std::string& DonnerTexte(size_t i) const { return Cellules.at(i).Texte; }
  };

  TImportationEnColonnes& ImportReel;
  TCorrespondanceImport& CorrespondanceReelle;
  TCorrespondanceImport CorrespondanceColonnes;
  std::vector<std::unique_ptr<TInfosVisualisationLigne>> Lignes;
  std::map<std::string, int32_t> RangsColonnes;
  int32_t NbErreursCorrespondance = 0;
  std::string ErreursCorrespondance;

  void AvantImport() override { ImportReel.AvantImport(); }
  void ApresImport() override {}
  void DeclarerChamps() override;
  void ImporterLigne(int32_t rang, TCorrespondanceImport& correspondance) override;
  void TerminerImport(TCorrespondanceImport&) override {}

  int32_t NombreLignes() const { return static_cast<int32_t>(Lignes.size()); }
  // `ligne` counts from 1; the line cell's status and message win when it has something to say.
  void DonnerInfosCellule(const std::string& colonne, int32_t ligne, std::string* message, uint8_t* statut,
                          std::string* texte) const;

 private:
  friend class TImport;
  TImportSimulation(TImportationEnColonnes& import, TCorrespondanceImport& correspondance)
      : ImportReel(import), CorrespondanceReelle(correspondance) {}
};

// Fills the menu (a popup menu's items or a menu item): "  Champ ignoré", a separator, then
// each declared field (a set's fields one by one) under the submenus of its path; each item
// carries its field in its tag (none for the ignored item) and `surClic` as click handler.
void RemplirMenuChamps(const TImport& import, TMenuItem* menu, const TNotifyEvent& surClic);

}  // namespace korvale
