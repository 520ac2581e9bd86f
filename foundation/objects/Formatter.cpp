/*
 * Handles stream ownership, objects and class references for formatters, on top of the string
 * operations that subclasses supply. An object is written as its name, then its content through
 * the mode; reading takes the name, has Instancier build an object through the registry, and lets
 * the mode fill it. The registry lock is held for lookups but not while a mode transfers content.
 */
#include "foundation/objects/Formatter.h"

#include "foundation/objects/Exception.h"
#include "foundation/objects/FormatSerialisation.h"
#include "foundation/objects/MetaInfo.h"

namespace korvale {
namespace {
const char* const kNil = "NIL";

TFlux* OuvrirFichier(const std::string& nom, uint16_t mode) {
  // The temporary stream serves only to create the file and is gone before the real open, so even
  // fmOpenRead finds a file.
  if (!FichierExiste(nom)) delete new TFluxFichier(nom, fmCreate);
  return new TFluxFichier(nom, mode);
}
}  // namespace

// With no stream given, possedeFlux is ignored: the memory stream made here is owned whatever the
// caller passed.
TCustomFormatter::TCustomFormatter(TFlux* flux, bool possedeFlux, IInterface* conteneur)
    : TObjetInterfacable(conteneur, false),
      flux_(flux ? flux : new TFluxMemoire),
      possedeFlux_(flux ? possedeFlux : true) {}

TCustomFormatter::TCustomFormatter(const std::string& nomFichier, uint16_t mode, IInterface* conteneur)
    : TObjetInterfacable(conteneur, false), flux_(OuvrirFichier(nomFichier, mode)), possedeFlux_(true) {}

TCustomFormatter::~TCustomFormatter() {
  if (possedeFlux_) delete flux_;
}

bool TCustomFormatter::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IFormatter>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
}

void TCustomFormatter::EcrireObjet(const IPtr<IInterface>& objet, TModeSerialisation mode) {
  if (!objet) {
    EcrireString(kNil);
    return;
  }
  IPtr<IAvecMetaInfo> avecMeta = Supports<IAvecMetaInfo>(objet);
  // Not even NIL goes out here, unlike for a null object.
  if (!avecMeta) return;
  {
    TVerrouMetaInfo verrou;
    IPtr<IMetaInfo> meta = avecMeta->DonnerMetaInfo();
    EcrireString(meta ? meta->DonnerNom() : std::string(kNil));
  }
  // Drops the queried reference before the mode runs, so it is not held during the content write.
  avecMeta = nullptr;
  if (mode) mode->Ecrire(objet.get(), *this);
}

void TCustomFormatter::EcrireObjet(TObject* objet, TModeSerialisation mode) {
  if (!objet) {
    EcrireString(kNil);
    return;
  }
  IInterface* i = dynamic_cast<IInterface*>(objet);
  if (!i) return;  // an object without interfaces writes nothing
  // Queried directly (no counted reference kept across the write), as the interface form does.
  IInterface* reponse = nullptr;
  if (i->QueryInterface(IAvecMetaInfo::IID, &reponse) != S_OK || !reponse) return;
  std::string nom;
  {
    TVerrouMetaInfo verrou;
    if (auto* avecMeta = dynamic_cast<IAvecMetaInfo*>(reponse)) {
      IPtr<IMetaInfo> meta = avecMeta->DonnerMetaInfo();
      nom = meta ? meta->DonnerNom() : std::string(kNil);
    }
  }
  // QueryInterface counted this raw pointer, so it is released by hand, after the last use of
  // avecMeta.
  reponse->_Release();
  // The name stays empty when the reply does not cast to IAvecMetaInfo; neither name nor content
  // is then written.
  if (nom.empty()) return;
  EcrireString(nom);
  if (mode) mode->Ecrire(i, *this);
}

TObject* TCustomFormatter::Instancier(const std::string& nom) {
  TObject* objet = nullptr;
  {
    TVerrouMetaInfo verrou;
    IPtr<IInstanciateur> instanciateur = Supports<IInstanciateur>(TSingletonMetaInfo::DonnerMetaInfoParNom(nom));
    if (instanciateur) objet = instanciateur->Instancier();
  }
  // Raised once the lock's scope has ended. It covers an unknown or ambiguous name, an entry with
  // no instanciateur and an instanciateur that answers null.
  if (!objet) throw Exception(MessageMetaInfoIncomplete(nom));
  return objet;
}

TObject* TCustomFormatter::LireObjetInstance(TModeSerialisation mode) {
  std::string nom;
  LireString(nom);
  if (nom == kNil) return nullptr;
  TObject* objet = Instancier(nom);
  try {
    if (mode) TCustomFormatSerialisation::Lire(mode, objet, *this);
  } catch (...) {
    objet->Free();  // the half-read object is nobody's: it goes
    throw;
  }
  return objet;
}

IPtr<IInterface> TCustomFormatter::LireObjet(TModeSerialisation mode) {
  TObject* objet = LireObjetInstance(mode);
  if (!objet) return {};
  return IPtr<IInterface>(dynamic_cast<IInterface*>(objet));
}

int32_t TCustomFormatter::EcrireClasse(TClasse classe) {
  std::string nom = kNil;
  {
    TVerrouMetaInfo verrou;
    if (IPtr<IMetaInfo> meta = TSingletonMetaInfo::DonnerMetaInfoClasse(classe)) nom = meta->DonnerNom();
  }
  return EcrireString(nom);
}

// An unknown name has already been consumed from the stream when -1 is answered. NIL gets no
// special case: it is looked up like any other name.
int32_t TCustomFormatter::LireClasse(TClasse& classe) {
  classe = nullptr;
  std::string nom;
  const int32_t n = LireString(nom);
  if (n == -1) return -1;
  TVerrouMetaInfo verrou;
  IPtr<IMetaInfoClasse> meta = Supports<IMetaInfoClasse>(TSingletonMetaInfo::DonnerMetaInfoParNom(nom));
  if (!meta) return -1;
  classe = meta->DonnerClasse();
  return n;
}

}  // namespace korvale
