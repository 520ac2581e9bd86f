// AffichageTableEnComboBox: small reference tables shown in combo boxes whose items carry the
// records' numbers (0 = none), and the civility wrappers the civility list calls.
//
// - `TUtilitaireAffichageTableEnComboBox` holds what every filler shares (select a record, read
//   the selected record, sort the items); a filler is `TUtilitaireAffichageTable<D>` over a table
//   description `D` (the table, the key walked, the label read from a record), so the family is
//   one template: its `Remplir` clears the items, adds the empty item (object 0), then one item
//   per record of non-empty label in the key's order. There is no base `Remplir` to call.
// - Selection and reading go through the items' objects, never their texts.
// - Labels are Windows-1252 in the base and UTF-8 in the combo.
// Fillers of tables that are not built yet come with those tables. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "toolkit/ui/Combos.h"

namespace korvale {

class TUtilitaireAffichageTableEnComboBox {
 public:
  // The first item carrying `Article` is selected; none carries it: nothing (-1). 0 is the empty item.
  static void SelectionnerArticle(uint32_t Article, TComboBox& ComboBox);
  // The selected item's record; 0 when nothing or the empty item is selected.
  static uint32_t DonnerArticleSelectionne(const TComboBox& ComboBox);
  // Sorts the items ignoring case, dropping an item whose text equals an earlier one's.
  static void TrierElements(TItemsCombo& Elements);
};

// Where a filler reads its table.
struct TTableEnComboBox {
  TTableDomaine& (*Table)();
  int32_t Cle;                                   // key walked (the label's)
  std::string (*Libelle)(const uint8_t* article);   // Windows-1252
};

// Clears the combo's items, adds the empty item, then the records of the table in key order.
void RemplirComboDepuisTable(TComboBox& ComboBox, const TTableEnComboBox& table);

template <const TTableEnComboBox& D>
class TUtilitaireAffichageTable : public TUtilitaireAffichageTableEnComboBox {
 public:
  static void Remplir(TComboBox& ComboBox) { RemplirComboDepuisTable(ComboBox, D); }
  static void RemplirEtSelectionner(uint32_t Article, TComboBox& ComboBox) {
    Remplir(ComboBox);
    SelectionnerArticle(Article, ComboBox);
  }
};

extern const TTableEnComboBox TableComboCivilite, TableComboPays, TableComboNationalite, TableComboSituation,
    TableComboProfession, TableComboLienParente, TableComboStatutEleve, TableComboProvenance, TableComboMotifDeSortie,
    TableComboActeMedical, TableComboSymptomeMedical, TableComboLieu, TableComboEtablissement, TableComboFormation;
using TUtilitaireAffichageCivilite = TUtilitaireAffichageTable<TableComboCivilite>;
using TUtilitaireAffichagePays = TUtilitaireAffichageTable<TableComboPays>;
using TUtilitaireAffichageNationalite = TUtilitaireAffichageTable<TableComboNationalite>;
using TUtilitaireAffichageSituation = TUtilitaireAffichageTable<TableComboSituation>;
using TUtilitaireAffichageProfession = TUtilitaireAffichageTable<TableComboProfession>;
using TUtilitaireAffichageLienParente = TUtilitaireAffichageTable<TableComboLienParente>;
using TUtilitaireAffichageStatutEleve = TUtilitaireAffichageTable<TableComboStatutEleve>;
using TUtilitaireAffichageProvenance = TUtilitaireAffichageTable<TableComboProvenance>;
using TUtilitaireAffichageMotifDeSortie = TUtilitaireAffichageTable<TableComboMotifDeSortie>;
using TUtilitaireAffichageActeMedical = TUtilitaireAffichageTable<TableComboActeMedical>;
using TUtilitaireAffichageSymptomeMedical = TUtilitaireAffichageTable<TableComboSymptomeMedical>;
using TUtilitaireAffichageLieu = TUtilitaireAffichageTable<TableComboLieu>;
using TUtilitaireAffichageEtablissement = TUtilitaireAffichageTable<TableComboEtablissement>;
using TUtilitaireAffichageFormation = TUtilitaireAffichageTable<TableComboFormation>;

// ---- Civilities through the orders (genre 0); the failure comes back in Resultat ----
// The label is cut to 20 characters; when true the new civility is the table's current record.
bool CreerCivilite(const std::string& Libelle, IPtr<IResultatParCode>& Resultat, uint8_t Genre);
// Renames the civility table's current record.
bool ModifierNomCivilite(const std::string& Libelle, IPtr<IResultatParCode>& Resultat, uint8_t Genre);
bool SupprimerCivilite(uint32_t Civilite, IPtr<IResultatParCode>& Resultat, uint8_t Genre);

}  // namespace korvale
