/*
 * Carries an object's temporary flag to and from its stream, and ties a class to the instanciators
 * that can rebuild its objects. DonnerMetaInfo attaches them through the class's
 * declarerInstanciateurs hook, and their Creer then calls the factory held by the class.
 */
#include "foundation/objects/ObjetSerialisable.h"

namespace korvale {

void TObjetSerialisable::Ecrire(IFormatter& formatter, TModeSerialisation) { formatter.EcrireBooleen(EstTemporaire()); }

void TObjetSerialisable::Lire(IFormatter& formatter, TModeSerialisation) {
  bool temporaire = false;
  formatter.LireBooleen(temporaire);
  // Going through DefinirTemporaire, not the field, makes the object join or leave the collector
  // list along with its flag.
  DefinirTemporaire(temporaire);
}

void TObjetSerialisable::DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo) {
  if (!metaInfo) return;
  IPtr<IInstanciateur> general(Creer<TInstanciateurObjetSerialisable>(classe));
  metaInfo->AjouterExtension(IInstanciateur::IID, general.get());
  IPtr<IInstanciateurObjetSerialisable> avecArguments(Creer<TInstanciateurObjetSerialisable>(classe));
  metaInfo->AjouterExtension(IInstanciateurObjetSerialisable::IID, avecArguments.get());
}

IPtr<IMetaInfo> TObjetSerialisable::DonnerMetaInfo(TClasse classe) {
  IPtr<IMetaInfo> meta = TSingletonMetaInfo::DonnerMetaInfoClasse(classe);
  // An IInstanciateur already attached stops a second declaration. A class without the hook still
  // gets its meta-information, but with no instanciator added.
  if (meta && !Supports(meta.get(), IInstanciateur::IID) && classe->declarerInstanciateurs)
    classe->declarerInstanciateurs(classe, meta.get());
  return meta;
}

bool TObjetSerialisable::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<ISerialisable>(this, iid, sortie) || OffrirInterface<IAvecMetaInfo>(this, iid, sortie) ||
         TObjetTemporaire::DonnerInterface(iid, sortie);
}

TObject* TInstanciateurObjetSerialisable::Creer(bool temporaire, IInterface* conteneur, bool detruireAZero) {
  TClasse classe = Classe();
  return classe && classe->fabrique ? classe->fabrique(temporaire, conteneur, detruireAZero) : nullptr;
}

bool TInstanciateurObjetSerialisable::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IInstanciateurObjetSerialisable>(this, iid, sortie) ||
         TCustomInstanciateur::DonnerInterface(iid, sortie);
}

}  // namespace korvale
