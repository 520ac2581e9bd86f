// GestionAffichageListe: the display managers behind the screens' lists. A manager knows the
// list's columns by name, the idents of its rows in display order, gives each cell's text, and
// sorts by up to two named columns through a sort table (TableDeTri.h).
//
// - `TGestionAffichageListe` is the abstract base; `TGestionAffichageListeDeTable` keeps the rows
//   in a sort table; `TGestionAffichageListeSecondaire` fills that table from the idents its owner
//   gives (`IdentsSource`) and sorts by the first column only.
// - Sort keys are the first 40 characters of the sort columns' texts; an empty key becomes
//   "zzzz", so empty values come last.
// - Construction takes the column names (at least two: the first two are the sort columns; fewer
//   raise std::out_of_range). `Initialiser` creates, fills, counts and sorts.
// - A list control reaches the manager through its cursor events (`EmpilerPosition`,
//   `PositionnerSurLigne`, `DepilerPosition`) and its painters (`DonnerTexteCelluleAPosition`,
//   `DonnerTitreColonne`). Positions are those of the sort table's key 1, from 1.
// Texts are Windows-1252. Main thread only. Not copyable (the table belongs to the manager).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/xi/Xi.h"

namespace korvale {

class TGestionAffichageListe {
 public:
  explicit TGestionAffichageListe(std::vector<std::string> colonnes);
  virtual ~TGestionAffichageListe() = default;
  TGestionAffichageListe(const TGestionAffichageListe&) = delete;
  TGestionAffichageListe& operator=(const TGestionAffichageListe&) = delete;

  void Initialiser();

  virtual void CreerTable() = 0;
  virtual void LibererTable() = 0;
  virtual void CompterLignes() = 0;
  virtual void RemplirTable() = 0;
  virtual int32_t DonnerValeur(uint32_t ident);
  virtual void DonnerInfosColonne(const std::string& nom, int32_t& nombre, std::string& texte);
  virtual void DonnerTitreColonne(const std::string& nom, std::string& texte);
  virtual void DonnerTexteCellule(const std::string& nom, uint32_t ident, std::string& texte, bool pourTri) = 0;
  virtual void RafraichirValeurs() {}
  virtual void Reconstruire() {}
  virtual void Trier() = 0;
  virtual void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) = 0;
  // Whether a masked cell holds a value (a password set): the mask is drawn only then, and never
  // the text itself.
  virtual bool EstCelluleRenseignee(const std::string&, uint32_t) { return true; }
  virtual bool PositionnerSurLigne(uint32_t position) = 0;
  virtual void EmpilerPosition() = 0;
  virtual bool DepilerPosition() = 0;

  // The sort keys of a row ("zzzz" for an empty text).
  std::string DonnerCleTri1(uint32_t ident);
  std::string DonnerCleTri2(uint32_t ident);

  const std::vector<std::string>& Colonnes() const { return colonnes_; }
  std::string ColonneTri1, ColonneTri2;   // at most 30 characters
  int32_t NombreLignes = 0;
  std::vector<uint32_t> IdentsLignes;     // display order, duplicates allowed
  std::vector<std::string> Textes;        // for the descendants

 protected:
  bool EstColonne(const std::string& nom) const;

 private:
  std::string Cle(const std::string& colonne, uint32_t ident);
  std::vector<std::string> colonnes_;
};

// A manager over rows its screen keeps in memory, in display order: no sort table, no sort; a
// descendant counts the rows and gives the cells.
class TGestionAffichageEnMemoire : public TGestionAffichageListe {
 public:
  using TGestionAffichageListe::TGestionAffichageListe;
  void CreerTable() override {}
  void LibererTable() override {}
  void RemplirTable() override {}
  void DonnerTexteCellule(const std::string&, uint32_t, std::string& texte, bool) override { texte.clear(); }
  void Trier() override {}
  bool PositionnerSurLigne(uint32_t position) override {
    return position >= 1 && position <= static_cast<uint32_t>(NombreLignes);
  }
  void EmpilerPosition() override {}
  bool DepilerPosition() override { return true; }
};

class TGestionAffichageListeDeTable : public TGestionAffichageListe {
 public:
  using TGestionAffichageListe::TGestionAffichageListe;
  ~TGestionAffichageListeDeTable() override;

  void CreerTable() override;
  void LibererTable() override;
  void CompterLignes() override;
  void RafraichirValeurs() override;
  void Reconstruire() override;
  void Trier() override;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
  bool PositionnerSurLigne(uint32_t position) override;
  void EmpilerPosition() override;
  bool DepilerPosition() override;

  PXi Table() const { return table_; }

 protected:
  PXi table_ = nullptr;
};

// One unsorted column over a work table the screen owns (`table` names its handle, which may be
// null): the rows are the table's records in key-1 order and the current record's text is the
// screen's own.
class TGestionAffichageTableTravail : public TGestionAffichageListe {
 public:
  // The column is given twice to fill the two sort places.
  TGestionAffichageTableTravail(PXi& table, const std::string& colonne)
      : TGestionAffichageListe({colonne, colonne}), travail_(table) {}
  void CreerTable() override {}
  void LibererTable() override {}
  void CompterLignes() override;
  void RemplirTable() override {}
  void DonnerTexteCellule(const std::string&, uint32_t, std::string& texte, bool) override { texte.clear(); }
  void Trier() override {}
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
  bool PositionnerSurLigne(uint32_t position) override;
  void EmpilerPosition() override;
  bool DepilerPosition() override;

 protected:
  // The text of the work table's current record (one column).
  virtual void TexteLigneCourante(std::string& texte) { texte.clear(); }
  // The text of column `colonne` of the current record (several columns); the one column's by default.
  virtual void TexteColonneLigneCourante(const std::string& colonne, std::string& texte) {
    (void)colonne;
    TexteLigneCourante(texte);
  }

 private:
  PXi& travail_;
};

class TGestionAffichageListeSecondaire : public TGestionAffichageListeDeTable {
 public:
  explicit TGestionAffichageListeSecondaire(std::vector<std::string> colonnes);
  void RemplirTable() override;
  std::vector<uint32_t> IdentsSource;
  int32_t Compteur = 0;
};

}  // namespace korvale
