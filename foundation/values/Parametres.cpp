/*
 * Supplies the untyped half of the parameters (name, reserve, tracing, streaming), the object that
 * creates them, and the instantiations of the typed template. InitialiserParametres asks for each
 * basic class's meta-information, which attaches the instanciators and type links;
 * DonnerInstanciateurParametreDeType later follows those links from a type name to the
 * instanciator. A type's lookup therefore finds nothing until its parameter class has been linked.
 */
#include "foundation/values/Parametres.h"
#include "foundation/values/ParametresModele.h"

#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {

// ---- Links between meta-informations ----

void LeverTranstypageIncorrect() { throw EInvalidCast("Transtypage incorrect"); }

// ---- Instanciator ----

TObject* TInstanciateurParametre::Instancier() { return InstancierParametre("", false); }

// Builds the object through the class's registered factory, with no container and no destruction
// at zero. Null means there is no class, no factory, or a factory whose product is not a
// parameter.
TCustomParametre* TInstanciateurParametre::InstancierParametre(const std::string& nom, bool temporaire) {
  TClasse classe = Classe();
  if (!classe || !classe->fabrique) return nullptr;
  TObject* objet = classe->fabrique(temporaire, nullptr, false);
  auto* parametre = dynamic_cast<TCustomParametre*>(objet);
  if (!parametre) {
    // The object was just made here and is not handed to the caller, so it is freed before giving
    // up.
    korvale::Free(objet);
    return nullptr;
  }
  // The factory takes no name, so it is set afterwards.
  parametre->Nom = nom;
  return parametre;
}

bool TInstanciateurParametre::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IInstanciateurParametre>(this, iid, sortie) || TCustomInstanciateur::DonnerInterface(iid, sortie);
}

// ---- TCustomParametre ----

void TCustomParametre::Assigner(TCustomParametre* source) {
  if (source) Nom = source->Nom;
}

std::string TCustomParametre::Tracer(uint8_t options, TCustomTraceur* traceur) {
  // Tested before the element is opened, so a parameter with tracing off leaves no empty "classe"
  // element behind.
  if (!EstTracable()) return {};
  return TracerElementClasse(traceur, ClassName(),
                             [&](TCustomTraceur* t) { return DonnerTexteTrace(t) + TracerContenu(options, t); });
}

void TCustomParametre::Ecrire(IFormatter& formatter, TModeSerialisation mode) {
  // The base writes what precedes the name, including the temporary flag. Lire takes the fields in
  // this same order, so a change here needs the matching change there.
  TObjetSerialisable::Ecrire(formatter, mode);
  formatter.EcrireString(Nom);
  formatter.EcrireInteger(Reserve);
}

// A parameter belongs to its object's list, which frees it: the temporary flag the stream
// carries is the writer's and is read past, never applied (a parameter made temporary would be
// freed by the collection while its list still holds it).
void TCustomParametre::Lire(IFormatter& formatter, TModeSerialisation) {
  bool temporaire = false;
  // Even though its value is dropped, the flag has to be consumed, or Nom and Reserve would be
  // read from the wrong place.
  formatter.LireBooleen(temporaire);
  formatter.LireString(Nom);
  formatter.LireInteger(Reserve);
}

void TCustomParametre::DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo) {
  if (!metaInfo) return;
  // Two separate instanciators, one under each interface id; the unnamed route ends in
  // InstancierParametre too, with an empty name.
  IPtr<IInstanciateur> general(Creer<TInstanciateurParametre>(classe));
  metaInfo->AjouterExtension(IInstanciateur::IID, general.get());
  IPtr<IInstanciateurParametre> nomme(Creer<TInstanciateurParametre>(classe));
  metaInfo->AjouterExtension(IInstanciateurParametre::IID, nomme.get());
}

bool TCustomParametre::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<ITracable>(this, iid, sortie) || TObjetSerialisable::DonnerInterface(iid, sortie);
}

// These match the extern template declarations in the header: users of the header do not
// instantiate the bodies themselves, so a type declared there but dropped here would fail to link.
template class _PARAM_Classe<TMethodesBooleen>;
template class _PARAM_Classe<TMethodesCardinal>;
template class _PARAM_Classe<TMethodesInteger>;
template class _PARAM_Classe<TMethodesInt64>;
template class _PARAM_Classe<TMethodesReal>;
template class _PARAM_Classe<TMethodesSingle>;
template class _PARAM_Classe<TMethodesDateTime>;
template class _PARAM_Classe<TMethodesString>;
template class _PARAM_Classe<TMethodesWideString>;
template class _PARAM_Classe<TMethodesObject>;
template class _PARAM_Classe<TMethodesInterface>;
template class _PARAM_Classe<TMethodesClass>;
template class _PARAM_Classe<TMethodesDuree>;
template class _PARAM_Classe<TMethodesDomaine>;
template class _PARAM_Classe<TMethodesColor>;

void InitialiserParametres() {
  // Held across the whole loop. Order counts if two classes box the same type: the first one
  // linked keeps the link back from the type.
  TVerrouMetaInfo verrou;
  for (TClasse classe :
       {TParametreCardinal::ClasseStatique(), TParametreInteger::ClasseStatique(), TParametreInt64::ClasseStatique(),
        TParametreBooleen::ClasseStatique(), TParametreSingle::ClasseStatique(), TParametreReal::ClasseStatique(),
        TParametreDuree::ClasseStatique(), TParametreString::ClasseStatique(), TParametreWideString::ClasseStatique(),
        TParametreDateTime::ClasseStatique(), TParametreObject::ClasseStatique(),
        TParametreInterface::ClasseStatique(), TParametreClass::ClasseStatique(),
        TParametreDomaine::ClasseStatique(), TParametreColor::ClasseStatique()})
    TObjetSerialisable::DonnerMetaInfo(classe);
}

IPtr<IInstanciateurParametre> DonnerInstanciateurParametreDeType(const std::string& nomType) {
  // Covers the whole lookup, because the class meta-information reached through the link is a
  // borrowed pointer.
  TVerrouMetaInfo verrou;
  IPtr<IAvecClasseParametre> lien = Supports<IAvecClasseParametre>(TSingletonMetaInfo::DonnerMetaInfoParNom(nomType));
  // The link object can be present yet empty: it is cleared when the parameter class's
  // meta-information goes first.
  if (!lien || !lien->DonnerClasseParametre()) return {};
  return Supports<IInstanciateurParametre>(static_cast<IInterface*>(lien->DonnerClasseParametre()));
}

}  // namespace korvale
