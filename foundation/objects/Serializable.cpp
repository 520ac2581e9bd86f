/*
 * Gives an object a list of typed parameters derived from the published properties of its class.
 * The first access to Parametres() obtains the class's meta-information under the lock;
 * DonnerMetaInfo attaches a description to it if there is none yet, and CreerParametres makes a
 * fresh list from that description for the object. Typed accessors, serialisation and tracing then
 * work on this list by position, so the order of the properties is part of the contract.
 */
#include "foundation/objects/Serializable.h"

#include "foundation/objects/Exception.h"

namespace korvale {

// ---- Description of a class's parameters ----

TInstanciateurParametres::TInstanciateurParametres()
    : TObjetInterfacable(nullptr, true),
      noms_(Creer<TArrayOfString>(0, 100)),
      instanciateurs_(Creer<TArrayOfInterface>(0, 100)) {}

TInstanciateurParametres::~TInstanciateurParametres() {
  instanciateurs_->Free();
  noms_->Free();
}

bool TInstanciateurParametres::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IInstanciateurParametres>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
}

// Each call builds a new list, so objects of one class share the description but not the values.
TArrayOfObject* TInstanciateurParametres::CreerParametres() {
  auto* parametres = Creer<TArrayOfObject>(0, 100);
  parametres->LibererElements = true;
  const int32_t n = noms_->DonnerNombreElements();
  for (int32_t i = 0; i < n; ++i) {
    auto* instanciateur = dynamic_cast<IInstanciateurParametre*>(instanciateurs_->DonnerElement(i).get());
    // An entry without a usable instanciator still takes a slot, as null, so that later parameters
    // keep the positions their accessors use.
    parametres->Ajouter(instanciateur ? instanciateur->InstancierParametre(noms_->DonnerElement(i), false) : nullptr);
  }
  return parametres;
}

// The two arrays are filled in step: entry i of one goes with entry i of the other, and
// CreerParametres relies on it.
void TInstanciateurParametres::AjouterParametre(const std::string& nom, IInstanciateurParametre* instanciateur) {
  noms_->Ajouter(nom);
  instanciateurs_->Ajouter(IPtr<IInterface>(static_cast<IInterface*>(instanciateur)));
}

void TInstanciateurParametres::Compacter() {
  noms_->Compacter();
  instanciateurs_->Compacter();
}

// ---- TSerializable ----

TSerializable::~TSerializable() {
  // The list is created on demand, so an object whose parameters were never used has none to free.
  if (parametres_) parametres_->Free();
}

bool TSerializable::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<ITracable>(this, iid, sortie) || TObjetSerialisable::DonnerInterface(iid, sortie);
}

void TSerializable::DeclarerTypesParametres() { InitialiserParametres(); }

IPtr<IMetaInfo> TSerializable::DonnerMetaInfo(TClasse classe) {
  TVerrouMetaInfo verrou;
  IPtr<IMetaInfo> meta = TObjetSerialisable::DonnerMetaInfo(classe);
  // Already described: the description is built once per class and reused. The lock taken above
  // covers both this test and the attachment, so two threads cannot both build one.
  if (!meta || Supports(meta.get(), IInstanciateurParametres::IID)) return meta;
  // The description is attached only once whole: a class with a property that has no parameter
  // class raises at every creation, never hands out a partial list.
  IPtr<IInstanciateurParametres> description(Creer<TInstanciateurParametres>());
  // Must come before DeclarerProprietes, which looks up the types of non-class properties by their
  // registered name.
  DeclarerTypesParametres();
  DeclarerProprietes(classe, description.get());
  description->Compacter();
  meta->AjouterExtension(IInstanciateurParametres::IID, description.get());
  return meta;
}

namespace {
// The parameter class's instanciator for a property: its object class (or the nearest ancestor)
// linked to a parameter class, else the type registered under its name.
IPtr<IInstanciateurParametre> InstanciateurDe(const TProprietePubliee& p) {
  IPtr<IMetaInfo> meta;
  if (p.Type == tkClass) {
    meta = HeriteDe(p.Classe, TObjetSerialisable::ClasseStatique()) ? TObjetSerialisable::DonnerMetaInfo(p.Classe)
                                                                      : TSingletonMetaInfo::DonnerMetaInfoClasse(p.Classe);
    // Climbs from the property's class towards its ancestors until one is linked to a parameter
    // class. When the ancestors run out, `meta` ends null and the property has no instanciator.
    while (meta && !Supports(meta.get(), IAvecClasseParametre::IID)) {
      IPtr<IMetaInfoClasse> classe = Supports<IMetaInfoClasse>(meta);
      meta = classe ? classe->DonnerParent() : nullptr;
    }
  } else {
    meta = TSingletonMetaInfo::DonnerMetaInfoParNom(p.NomDuType);
  }
  IPtr<IAvecClasseParametre> lien = Supports<IAvecClasseParametre>(meta);
  if (!lien || !lien->DonnerClasseParametre()) return {};
  return Supports<IInstanciateurParametre>(static_cast<IInterface*>(lien->DonnerClasseParametre()));
}
}  // namespace

void TSerializable::DeclarerProprietes(TClasse classe, IInstanciateurParametres* description) {
  TListeProprietesPubliees liste(classe);
  for (int32_t i = 0; i < liste.DonnerNombreElements(); ++i) {
    const TProprietePubliee& p = *liste.Descripteur(i);
    IPtr<IInstanciateurParametre> instanciateur = InstanciateurDe(p);
    // Raising here leaves the class without a description, since DonnerMetaInfo attaches it only
    // afterwards; the next creation tries again and meets the same error.
    if (!instanciateur) throw Exception(MessageMetaInfoIncomplete(p.NomDuType));
    description->AjouterParametre(p.Libelle, instanciateur.get());
  }
}

// Creates the list on first use and returns the same one afterwards. A class without a description
// gets an empty list rather than none, so callers can loop over it without a test.
TArrayOfObject& TSerializable::Parametres() {
  if (!parametres_) {
    // DonnerMetaInfo takes the same lock again on this thread, so the lock has to be re-entrant.
    TVerrouMetaInfo verrou;
    IPtr<IInstanciateurParametres> description = Supports<IInstanciateurParametres>(DonnerMetaInfo(ClassType()));
    parametres_ = description ? description->CreerParametres() : Creer<TArrayOfObject>(0, 100);
    parametres_->LibererElements = true;
  }
  return *parametres_;
}

int32_t TSerializable::NombreParametres() { return Parametres().DonnerNombreElements(); }

// Gives null when the element is not a TCustomParametre, where ParametreType raises.
TCustomParametre* TSerializable::DonnerParametre(int32_t index) {
  return dynamic_cast<TCustomParametre*>(Parametres().DonnerElement(index));
}

template <class P>
P* TSerializable::ParametreType(int32_t index) {
  auto* p = dynamic_cast<P*>(Parametres().DonnerElement(index));
  // The accessors below use the returned pointer without a test, so a null element or one of
  // another type has to leave by this exception. DonnerCode in TResultatParCode catches it and
  // answers 0.
  if (!p) LeverTranstypageIncorrect();
  return p;
}

uint32_t TSerializable::LireParametreCardinal(int32_t i) { return ParametreType<TParametreCardinal>(i)->DonnerValeur(); }
void TSerializable::EcrireParametreCardinal(int32_t i, uint32_t v) { ParametreType<TParametreCardinal>(i)->AffecterValeur(v); }
int32_t TSerializable::LireParametreInteger(int32_t i) { return ParametreType<TParametreInteger>(i)->DonnerValeur(); }
void TSerializable::EcrireParametreInteger(int32_t i, int32_t v) { ParametreType<TParametreInteger>(i)->AffecterValeur(v); }
bool TSerializable::LireParametreBooleen(int32_t i) { return ParametreType<TParametreBooleen>(i)->DonnerValeur(); }
void TSerializable::EcrireParametreBooleen(int32_t i, bool v) { ParametreType<TParametreBooleen>(i)->AffecterValeur(v); }
double TSerializable::LireParametreReal(int32_t i) { return ParametreType<TParametreReal>(i)->DonnerValeur(); }
void TSerializable::EcrireParametreReal(int32_t i, double v) { ParametreType<TParametreReal>(i)->AffecterValeur(v); }
TypeDureeStockee TSerializable::LireParametreDuree(int32_t i) { return ParametreType<TParametreDuree>(i)->DonnerValeur(); }
void TSerializable::EcrireParametreDuree(int32_t i, const TypeDureeStockee& v) {
  ParametreType<TParametreDuree>(i)->AffecterValeur(v);
}
std::string TSerializable::LireParametreString(int32_t i) { return ParametreType<TParametreString>(i)->DonnerValeur(); }
void TSerializable::EcrireParametreString(int32_t i, const std::string& v) {
  ParametreType<TParametreString>(i)->AffecterValeur(v);
}
TDateTime TSerializable::LireParametreDateTime(int32_t i) { return ParametreType<TParametreDateTime>(i)->DonnerValeur(); }
void TSerializable::EcrireParametreDateTime(int32_t i, TDateTime v) {
  ParametreType<TParametreDateTime>(i)->AffecterValeur(v);
}
TObject* TSerializable::LireParametreObjet(int32_t i) { return ParametreType<TParametreObject>(i)->DonnerValeur(); }
void TSerializable::EcrireParametreObjet(int32_t i, TObject* v) { ParametreType<TParametreObject>(i)->AffecterValeur(v); }

// Writes the inherited part, then the parameters by position. This loop records neither names nor
// a count, so Lire must go through the same properties in the same order; inserting or moving a
// property changes what earlier data means.
void TSerializable::Ecrire(IFormatter& formatter, TModeSerialisation mode) {
  TObjetSerialisable::Ecrire(formatter, mode);
  TArrayOfObject& parametres = Parametres();
  for (int32_t i = 0; i < parametres.DonnerNombreElements(); ++i)
    TCustomFormatSerialisation::Ecrire(mode, parametres.DonnerElement(i), formatter);
}

void TSerializable::Lire(IFormatter& formatter, TModeSerialisation mode) {
  TObjetSerialisable::Lire(formatter, mode);
  // The list comes from the object's class, not from the data, so the class decides how many
  // parameters are read and of which types.
  TArrayOfObject& parametres = Parametres();
  for (int32_t i = 0; i < parametres.DonnerNombreElements(); ++i)
    TCustomFormatSerialisation::Lire(mode, parametres.DonnerElement(i), formatter);
}

std::string TSerializable::TracerContenu(uint8_t options, TCustomTraceur* traceur) {
  if (!tracable_) return {};
  std::string texte;
  TArrayOfObject& parametres = Parametres();
  // Elements that are not TCustomParametre, null ones included, are left out of the trace.
  for (int32_t i = 0; i < parametres.DonnerNombreElements(); ++i)
    if (auto* p = dynamic_cast<TCustomParametre*>(parametres.DonnerElement(i))) texte += p->Tracer(options, traceur);
  return texte;
}

std::string TSerializable::Tracer(uint8_t options, TCustomTraceur* traceur) {
  // Tested before TracerElementClasse, so an object that is not traceable leaves no trace at all,
  // not even an empty element with its class name. TracerContenu repeats the test for direct
  // calls.
  if (!tracable_) return {};
  return TracerElementClasse(traceur, ClassName(),
                             [&](TCustomTraceur* t) { return DonnerTexteTrace(t) + TracerContenu(options, t); });
}

}  // namespace korvale
