#pragma once
// The wire name of an order class `O` made from a template (TOrdreSupprimerEntite<D>,
// TOrdreModifierChampParIdent<F>...): the class name its table's order list gives it
// (OrdresListe.h: its ORDRE row fills `Nom` here), so that the name is written once. A class no
// row names takes the one its description gives (`D::NomSupprimer`, `F::Nom`): the label
// tables, whose names follow the table's, and the orders not yet in a list.

namespace korvale {

template <class O>
struct TNomOrdre {};

}  // namespace korvale

// The name, inside the class template `Classe` (its injected name): the row's, else
// `nomDescription` (only looked at when no row named the class).
#define KORVALE_NOM_VERBE(Classe, nomDescription)                          \
  [] {                                                                     \
    if constexpr (requires { ::korvale::TNomOrdre<Classe>::Nom; })         \
      return static_cast<const char*>(::korvale::TNomOrdre<Classe>::Nom);  \
    else                                                                   \
      return static_cast<const char*>(nomDescription);                     \
  }()
