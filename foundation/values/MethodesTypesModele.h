#pragma once
// Bodies of the per-type methods template. Included only by the units that make instances
// (explicit instantiation), never by users of the families.
#include "foundation/text/Traceur.h"
#include "foundation/values/MethodesTypes.h"

namespace korvale {

template <class P>
void _METHODES_Classe<P>::Liberer(Type& valeur, bool liberer) {
  if constexpr (requires { P::Liberer(valeur, liberer); })
    P::Liberer(valeur, liberer);
  else
    valeur = P::Initiale();
}

template <class P>
bool _METHODES_Classe<P>::EstVide(const Type& valeur) {
  return P::EstVide(valeur);
}

template <class P>
int8_t _METHODES_Classe<P>::Comparer(const Type& a, const Type& b, int32_t mode, TObject* parametre) {
  // A type whose values compare through a parameter (a field number ...) says so.
  if constexpr (requires { P::ComparerAvecParametre(a, b, mode, parametre); }) {
    if (parametre) return P::ComparerAvecParametre(a, b, mode, parametre);
  } else {
    (void)parametre;
  }
  if constexpr (requires { P::ComparerAvecMode(a, b, mode); }) {
    return P::ComparerAvecMode(a, b, mode);
  } else {
    const int8_t r = P::ComparerCroissant(a, b);
    return mode == 1 ? static_cast<int8_t>(-r) : r;
  }
}

template <class P>
std::string _METHODES_Classe<P>::Tracer(const Type& valeur, uint8_t options, TCustomTraceur* traceur) {
  if (!traceur) traceur = DonnerTraceurParDefaut();
  std::string texte = traceur->OuvrirElement("Donnee", P::NomTrace());
  // A record type gives its fields as attributes; the others their value as "Valeur".
  if constexpr (requires { P::AttributsTrace(valeur, traceur); })
    texte += P::AttributsTrace(valeur, traceur);
  else
    texte += traceur->FormaterAttribut("Valeur", P::TexteValeur(valeur));
  if constexpr (requires { P::TracerImbrique(valeur, options, traceur); })
    texte += P::TracerImbrique(valeur, options, traceur);
  else
    (void)options;
  texte += traceur->FermerElement("Donnee");
  return texte;
}

template <class P>
int32_t _METHODES_Classe<P>::Ecrire(const Type& valeur, IFormatter& formatter, TModeSerialisation mode) {
  return P::Ecrire(formatter, mode, valeur);
}

template <class P>
int32_t _METHODES_Classe<P>::Lire(IFormatter& formatter, TModeSerialisation mode, Type& valeur) {
  return P::Lire(formatter, mode, valeur);
}

template <class P>
typename _METHODES_Classe<P>::Type _METHODES_Classe<P>::Lire(IFormatter& formatter, TModeSerialisation mode) {
  Type valeur = P::Initiale();
  P::Lire(formatter, mode, valeur);
  return valeur;
}

template <class P>
IPtr<IMetaInfo> _METHODES_Classe<P>::DonnerMetaInfoType() {
  TVerrouMetaInfo verrou;
  return P::InscrireMetaInfo();
}

}  // namespace korvale
