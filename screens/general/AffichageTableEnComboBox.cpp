/*
 * Fills combo boxes from reference tables and links their items to records by number.
 * RemplirComboDepuisTable walks the table named by a TTableEnComboBox in the order of its key and
 * stores the record number as the item's object; selection and reading then use that object alone.
 * The constants below are the descriptions that the header's template turns into fillers. The last
 * three functions pass civility changes on to the orders.
 */
#include "screens/general/AffichageTableEnComboBox.h"

#include <algorithm>
#include <vector>

#include "domain/orders/OrdresKor_Civilite.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorMEF.h"
#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorLienParente.h"
#include "domain/reference/KorMotifDeSortie.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorProvenance.h"
#include "domain/reference/KorSituation.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/schoollife/KorActeMedical.h"
#include "domain/schoollife/KorSymptomeMedical.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ComparaisonChaines.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

void TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(uint32_t Article, TComboBox& ComboBox) {
  ComboBox.SetItemIndex(ComboBox.Items().IndexOfObject(static_cast<intptr_t>(Article)));
}

// The negative index must be caught before Objects is read. The empty item carries 0 too, so a
// caller cannot tell it from no selection.
uint32_t TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(const TComboBox& ComboBox) {
  const int i = ComboBox.ItemIndex();
  return i < 0 ? 0 : static_cast<uint32_t>(ComboBox.Items().Objects(i));
}

// Sorts by insertion into a separate vector: lower_bound finds the first kept item not below the
// new one, and if the two compare equal the new one is dropped, so the earliest stays with its own
// record number. The keys are the texts converted back to Windows-1252. For example "b", "A", "a"
// become "A", "b".
void TUtilitaireAffichageTableEnComboBox::TrierElements(TItemsCombo& Elements) {
  if (Elements.Count() == 0) return;
  struct TElement {
    std::string texte, cle;
    intptr_t objet;
  };
  std::vector<TElement> tries;
  for (int i = 0; i < Elements.Count(); ++i) {
    TElement e{Elements.Strings(i), TexteEcranVersBase(Elements.Strings(i)), Elements.Objects(i)};
    auto it = std::lower_bound(tries.begin(), tries.end(), e,
                               [](const TElement& a, const TElement& b) { return ComparerTextesSansCasse(a.cle, b.cle) < 0; });
    if (it != tries.end() && ComparerTextesSansCasse(it->cle, e.cle) == 0) continue;   // a duplicate
    tries.insert(it, std::move(e));
  }
  // Texts and objects were both copied into tries; the objects must go back with their texts, or
  // selection by record number would no longer work.
  Elements.Clear();
  for (const TElement& e : tries) Elements.Add(e.texte, e.objet);
}

void RemplirComboDepuisTable(TComboBox& ComboBox, const TTableEnComboBox& table) {
  TItemsCombo& items = ComboBox.Items();
  items.Clear();
  items.Add("", 0);
  TTableDomaine& t = table.Table();
  // Without table data the combo still has its empty item, so 0 can be selected.
  if (!t.Xi()) return;
  t.Parcourir(
      [&] {
        // The walk has made the record current, so Article and NumeroCourant speak of the same
        // one. Returning false lets the walk go on.
        const std::string libelle = table.Libelle(t.Article());
        if (!libelle.empty()) items.Add(TexteBaseVersEcran(libelle), static_cast<intptr_t>(t.NumeroCourant()));
        return false;
      },
      table.Cle);
}

namespace {
// Gives a plain function for one text field of one record type, as TTableEnComboBox::Libelle
// requires. The cast is unchecked, so A must be the record type of the table named in the same
// description.
template <class A, auto Champ>
std::string LibelleDe(const uint8_t* article) {
  return (reinterpret_cast<const A*>(article)->*Champ).Lire();
}
}  // namespace

const TTableEnComboBox TableComboLieu{TableLieu, 2, LibelleDe<TArticleLieu, &TArticleLieu::Nom>};
const TTableEnComboBox TableComboEtablissement{TableEtablissement, 3,
                                              LibelleDe<TArticleEtablissement, &TArticleEtablissement::Nom>};
const TTableEnComboBox TableComboFormation{TableMEF, 2, LibelleDe<TArticleMEF, &TArticleMEF::Libelle>};
const TTableEnComboBox TableComboCivilite{TableCivilite, 2, LibelleDe<TArticleCivilite, &TArticleCivilite::Libelle>};
const TTableEnComboBox TableComboPays{TablePays, 2, LibelleDe<TArticlePays, &TArticlePays::Libelle>};
// Same table as TableComboPays but another key and label, so both combos carry the same record
// numbers.
const TTableEnComboBox TableComboNationalite{TablePays, 4, LibelleDe<TArticlePays, &TArticlePays::Nationalite>};
const TTableEnComboBox TableComboSituation{TableSituation, 2,
                                           LibelleDe<TArticleSituation, &TArticleSituation::LibelleLong>};
const TTableEnComboBox TableComboProfession{TableProfession, 2,
                                            LibelleDe<TArticleProfession, &TArticleProfession::LibelleLong>};
const TTableEnComboBox TableComboLienParente{TableLienParente, 2,
                                             LibelleDe<TArticleLienParente, &TArticleLienParente::LibelleLong>};
const TTableEnComboBox TableComboStatutEleve{TableStatutEleve, 2,
                                             LibelleDe<TArticleStatutEleve, &TArticleStatutEleve::LibelleLong>};
const TTableEnComboBox TableComboProvenance{TableProvenance, 2,
                                            LibelleDe<TArticleProvenance, &TArticleProvenance::LibelleLong>};
const TTableEnComboBox TableComboMotifDeSortie{TableMotifDeSortie, 2,
                                               LibelleDe<TArticleMotifDeSortie, &TArticleMotifDeSortie::LibelleLong>};
// The infirmary's labels: key 3 is the label's (key 2 the user's order).
const TTableEnComboBox TableComboActeMedical{TableActeMedical, 3,
                                             LibelleDe<TArticleLibelleMedical, &TArticleLibelleMedical::Libelle>};
const TTableEnComboBox TableComboSymptomeMedical{TableSymptomeMedical, 3,
                                                 LibelleDe<TArticleLibelleMedical, &TArticleLibelleMedical::Libelle>};

bool CreerCivilite(const std::string& Libelle, IPtr<IResultatParCode>& Resultat, uint8_t Genre) {
  return CreerCivilite(std::string_view(Libelle), Genre, &Resultat);
}

bool ModifierNomCivilite(const std::string& Libelle, IPtr<IResultatParCode>& Resultat, uint8_t Genre) {
  return ModifierNomCivilite(std::string_view(Libelle), Genre, &Resultat);
}

// The inner call is given no civility number: the number goes through SurArticleEntite only, and
// both calls report into the same Resultat.
bool SupprimerCivilite(uint32_t Civilite, IPtr<IResultatParCode>& Resultat, uint8_t Genre) {
  return SurArticleEntite<TEntiteCivilite>(Civilite, &Resultat,
                                           [&] { return SupprimerCivilite(false, Genre, &Resultat); });
}

}  // namespace korvale
