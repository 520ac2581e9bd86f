#pragma once
// The bodies of the typed-parameter template (_PARAM_Classe): included by Parametres.cpp and by
// the unit of any other value type that boxes its values (which instantiates the template).
#include "foundation/values/Parametres.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {

template <class M>
void _PARAM_Classe<M>::Assigner(TCustomParametre* source) {
  TCustomParametre::Assigner(source);
  if (!source) return;
  auto* typee = dynamic_cast<_PARAM_Classe<M>*>(source);
  if (!typee) LeverTranstypageIncorrect();
  AffecterValeur(typee->DonnerValeur());
}

template <class M>
void _PARAM_Classe<M>::Ecrire(IFormatter& formatter, TModeSerialisation mode) {
  TCustomParametre::Ecrire(formatter, mode);
  M::Ecrire(valeur_, formatter, mode);
}

template <class M>
void _PARAM_Classe<M>::Lire(IFormatter& formatter, TModeSerialisation mode) {
  TCustomParametre::Lire(formatter, mode);
  Type valeur = M::ValeurInitiale();
  M::Lire(formatter, mode, valeur);
  M::Liberer(valeur_, false);
  valeur_ = std::move(valeur);
}

template <class M>
std::string _PARAM_Classe<M>::DonnerTexteTrace(TCustomTraceur* traceur) {
  if (!EstTracable()) return {};
  return M::Tracer(valeur_, 0, traceur);
}

template <class M>
void _PARAM_Classe<M>::DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo) {
  TCustomParametre::DeclarerInstanciateurs(classe, metaInfo);
  TVerrouMetaInfo verrou;
  LierMetaInfos<TAvecMetaInfoTypeDonnee, TAvecClasseParametre>(metaInfo, M::DonnerMetaInfoType().get());
}

}  // namespace korvale
