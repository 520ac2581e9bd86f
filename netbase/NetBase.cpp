#include "netbase/NetBase.h"

#include <algorithm>

#include "foundation/system/BCPath.h"
#include "foundation/text/ComparaisonChaines.h"
#include "netbase/NetDonnee.h"
#include "netbase/NetFichier.h"

namespace korvale {
namespace {

TNetFichier* ControleParDefaut(TNetBase* base, TClasseFormatter classe) {
  return new TNetFichierParametres(base, classe, ".SMP");
}

std::string AvecPoint(const std::string& nom) {
  if (nom.empty() || nom[0] == '.') return nom;
  return "." + nom;
}

}  // namespace

void InitialiserBaseReseau() {
  InitialiserEvenementsNetDonnee();
  InitialiserEvenementsNetFichier();
}

TNetBase::TNetBase(int32_t index, TClasseFormatter classe, TClasseControle controle)
    : TObjetEvent(false, nullptr, false),
      index_(index),
      classe_(classe ? classe : &FabriqueFormatter<TBinaryFormatter>) {
  fichiers_.push_back((controle ? controle : &ControleParDefaut)(this, classe_));
}

TNetBase::~TNetBase() {
  for (TCustomNetDonnee* d : donnees_) d->DetacherBase();
  for (TNetFichier* f : fichiers_) korvale::Free(f);
}

bool TNetBase::ChangerNomFichier(const std::string& nom) {
  if (nom.empty()) return false;
  const std::string ancien = fichiers_[0]->DonnerNomFichier();
  fichiers_[0]->DefinirNomFichier(TPath::Developper(nom), false);
  for (size_t i = 1; i < fichiers_.size(); ++i) fichiers_[i]->DefinirNomFichier(TPath::Developper(nom), false);
  if (fichiers_[0]->DonnerNomFichier().empty()) {
    fichiers_[0]->DefinirNomFichier(ancien, false);
    return false;
  }
  nomFichier_ = fichiers_[0]->DonnerNomFichier();
  return true;
}

void TNetBase::DefinirVersion(const TypeVersion& version, bool aussiFichier) {
  version_ = version;
  if (aussiFichier) versionFichier_ = version;
}

TNetFichier* TNetBase::DonnerFichier(int32_t i) const noexcept {
  return i >= 0 && i < DonnerNombreFichiers() ? fichiers_[static_cast<size_t>(i)] : nullptr;
}

TNetFichier* TNetBase::RechercherFichier(const std::string& nom) const {
  for (TNetFichier* f : fichiers_)
    if ((!f->DonnerNomFichier().empty() && ComparerTextesSansCasse(f->DonnerNomFichier(), nom) == 0) ||
        ComparerTextesSansCasse(f->DonnerExtension(), AvecPoint(nom)) == 0)
      return f;
  return nullptr;
}

TNetFichier* TNetBase::AjouterFichier(const std::string& nom, TCustomNetDonnee* donnee) {
  TNetFichier* fichier = RechercherFichier(nom);
  if (!fichier) {
    fichier = new TNetFichier(this, classe_, AvecPoint(TPath::DonnerExtension(nom).empty() ? nom : TPath::DonnerExtension(nom)));
    fichier->DefinirNomFichier(nomFichier_, false);
    fichiers_.push_back(fichier);
  }
  if (donnee) {
    AjouterDonnee(donnee);
    fichier->AjouterDonnee(donnee);
  }
  return fichier;
}

void TNetBase::AjouterDonnee(TCustomNetDonnee* donnee) {
  if (std::find(donnees_.begin(), donnees_.end(), donnee) == donnees_.end()) donnees_.push_back(donnee);
}

void TNetBase::RetirerDonnee(TCustomNetDonnee* donnee) {
  donnees_.erase(std::remove(donnees_.begin(), donnees_.end(), donnee), donnees_.end());
}

TCustomNetDonnee* TNetBase::DonnerDonnee(const std::string& nom) const {
  for (TCustomNetDonnee* d : donnees_)
    if (ComparerTextesSansCasse(d->DonnerNom(), nom) == 0) return d;
  return nullptr;
}

}  // namespace korvale
