/*
 * Holds the process-wide registry of meta-information and the lookups on it. The static calls of
 * TSingletonMetaInfo go to one list, created on first use, which files entries by upper-case name
 * and value types also by GUID. Class entries are built on demand, ancestors first, while value
 * types are registered explicitly. Finaliser frees the list under the global critical section, the
 * same one TVerrouMetaInfo takes around lookups.
 */
#include "foundation/objects/MetaInfo.h"

#include "foundation/objects/SectionCritiqueGlobale.h"
#include "foundation/text/Association.h"

namespace korvale {

// A key can hold several values, which lets classes of the same name coexist.
class TListeMetaInfo::TParNom : public TMultiAssociationStringInterface {};
class TListeMetaInfo::TParGuid : public TAssociationGuidInterface {};

// Bytes outside a to z stay unchanged, so accented letters keep their case and the locale plays no
// part.
std::string MajusculesAscii(std::string_view texte) {
  std::string r(texte);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string MessageMetaInfoIncomplete(std::string_view nom) {
  const std::string_view modele = MetaInfo_RS_MetaInfoIncomplete_S;
  const size_t p = modele.find("%s");
  // A model without %s is answered whole, and the name is left out.
  if (p == std::string_view::npos) return std::string(modele);
  std::string message(modele.substr(0, p));
  message += nom;
  message += modele.substr(p + 2);
  return message;
}

// --- TMetaInfo ---
TMetaInfo::TMetaInfo(const TGUID& guid, std::string nom)
    : TObjetInterfacableExtensible(nullptr, true), guid_(guid), nom_(std::move(nom)) {}

IPtr<IMetaInfo> TMetaInfo::DonnerMetaInfo() { return TSingletonMetaInfo::DonnerMetaInfoClasse(ClassType()); }

bool TMetaInfo::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IMetaInfo>(this, iid, sortie) || OffrirInterface<IAvecMetaInfo>(this, iid, sortie) ||
         TObjetInterfacableExtensible::DonnerInterface(iid, sortie);
}

// Every class entry gets IInterface::IID as its GUID, so Guid() cannot tell classes apart; they
// are filed by name only.
TMetaInfoClasse::TMetaInfoClasse(std::string nom, TClasse classe, IPtr<IMetaInfo> parent)
    : TMetaInfo(IInterface::IID, std::move(nom)), classe_(classe), parent_(std::move(parent)) {}

bool TMetaInfoClasse::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IMetaInfoClasse>(this, iid, sortie) || TMetaInfo::DonnerInterface(iid, sortie);
}

// --- TCustomInstanciateur ---
IPtr<IInterface> TCustomInstanciateur::DonnerInstance() {
  TObject* objet = Instancier();
  if (!objet) return {};
  if (auto* i = dynamic_cast<IInterface*>(objet)) return Supports<IInterface>(i);
  return {};
}

bool TCustomInstanciateur::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IInstanciateur>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
}

// --- TListeMetaInfo ---
TListeMetaInfo::TListeMetaInfo() : parNom_(new TParNom), parGuid_(new TParGuid) {}

// Defined here because TParNom and TParGuid are incomplete types in the header, and delete needs
// them complete.
TListeMetaInfo::~TListeMetaInfo() {
  delete parGuid_;
  delete parNom_;
}

IPtr<IMetaInfo> TListeMetaInfo::DonnerMetaInfoClasse(TClasse classe) {
  if (!classe) return {};
  const std::string cle = MajusculesAscii(classe->nom);
  IPtr<IInterface> entree;
  // A matching name is not enough: the walk goes on until the class reference itself is equal.
  for (bool ok = parNom_->PremiereValeurDeCle(cle, entree); ok; ok = parNom_->ValeurSuivanteDeCle(cle, entree)) {
    if (auto mc = Supports<IMetaInfoClasse>(entree); mc && mc->DonnerClasse() == classe) {
      parNom_->ReinitialiserParcours();
      return mc;
    }
  }
  // Recurses up the ancestors until a null parent ends it, so the parent's entry exists before the
  // child's. The name walk above is over by then, so the recursion can start its own on the same
  // map.
  IPtr<IMetaInfo> parent = DonnerMetaInfoClasse(classe->parent);
  IPtr<IMetaInfoClasse> meta(Creer<TMetaInfoClasse>(cle, classe, std::move(parent)));
  parNom_->AffecterCouple(cle, IPtr<IInterface>(meta), true);
  return meta;
}

IPtr<IMetaInfo> TListeMetaInfo::DonnerMetaInfoParNom(std::string_view nom) {
  const std::string cle = MajusculesAscii(nom);
  IPtr<IInterface> entree, autre;
  if (!parNom_->PremiereValeurDeCle(cle, entree)) return {};
  // With classes TClient and TCLIENT both known, the key TCLIENT has two values and neither is
  // answered.
  const bool ambigu = parNom_->ValeurSuivanteDeCle(cle, autre);
  parNom_->ReinitialiserParcours();
  if (ambigu) return {};
  return Supports<IMetaInfo>(entree);
}

IPtr<IMetaInfo> TListeMetaInfo::InscrireMetaInfoType(const TGUID& guid, const std::string& nom,
                                                     const std::vector<std::string>& alias) {
  if (const IPtr<IInterface>& existante = parGuid_->Donner(guid)) return Supports<IMetaInfo>(existante);
  IPtr<IMetaInfo> meta(Creer<TMetaInfo>(guid, nom));
  IPtr<IInterface> valeur(meta);
  parGuid_->Affecter(guid, valeur);
  // The name and its aliases lead to the same entry as the GUID, keyed in upper case as the lookup
  // by name expects.
  parNom_->AffecterCouple(MajusculesAscii(nom), valeur, true);
  for (const std::string& a : alias) parNom_->AffecterCouple(MajusculesAscii(a), valeur, true);
  return meta;
}

// --- TSingletonMetaInfo ---
namespace {
TListeMetaInfo* liste = nullptr;
}

TListeMetaInfo& TSingletonMetaInfo::DonnerListe() {
  if (!liste) {
    liste = new TListeMetaInfo;
    // Goes with each creation, so a list made again after Finaliser is registered for finalisation
    // as well.
    InscrireFinalisation<TSingletonMetaInfo>();
  }
  return *liste;
}

IPtr<IMetaInfo> TSingletonMetaInfo::DonnerMetaInfoClasse(TClasse classe) {
  return DonnerListe().DonnerMetaInfoClasse(classe);
}
IPtr<IMetaInfo> TSingletonMetaInfo::DonnerMetaInfoParNom(std::string_view nom) {
  return DonnerListe().DonnerMetaInfoParNom(nom);
}
IPtr<IMetaInfo> TSingletonMetaInfo::InscrireMetaInfoType(const TGUID& guid, const std::string& nom,
                                                         const std::vector<std::string>& alias) {
  return DonnerListe().InscrireMetaInfoType(guid, nom, alias);
}

void TSingletonMetaInfo::Verrouiller() { EntrerSectionCritique(SectionCritiqueGlobale()); }
void TSingletonMetaInfo::Deverrouiller() { QuitterSectionCritique(SectionCritiqueGlobale()); }

namespace {
bool finalisationEnCours = false;
uint32_t generationRegistre = 0;
}

uint32_t TSingletonMetaInfo::Generation() { return generationRegistre; }

bool TSingletonMetaInfo::EnFinalisation() { return finalisationEnCours; }

void TSingletonMetaInfo::Finaliser() {
  Verrouiller();
  // The flag and the counter change before the delete, so entries destroyed by it already see
  // both.
  finalisationEnCours = true;
  ++generationRegistre;
  delete liste;
  // Back to null, so a later DonnerListe builds a new list instead of using the freed one.
  liste = nullptr;
  finalisationEnCours = false;
  DemanderDestructionSectionCritique(SectionCritiqueGlobale());
  Deverrouiller();
}

}  // namespace korvale
