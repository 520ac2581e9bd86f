#include "netbase/NetDonnee.h"

#include "foundation/text/FormatTexte.h"
#include "netbase/ExceptionNet.h"
#include "netbase/NetBase.h"
#include "netbase/NetFichier.h"

namespace korvale {

void InitialiserEvenementsNetDonnee() {
  if (EvtNetDonnee::AvantLecture != 0) return;
  for (TypeEventId* id :
       {&EvtNetDonnee::AvantLecture, &EvtNetDonnee::ApresLecture, &EvtNetDonnee::AvantEcriture,
        &EvtNetDonnee::ApresEcriture, &EvtNetDonnee::CommandeModification, &EvtNetDonnee::AvantEcritureArticle,
        &EvtNetDonnee::ApresEcritureArticle, &EvtNetDonnee::ApresChargementFichier, &EvtNetDonnee::AvantFusion,
        &EvtNetDonnee::FusionDonnee, &EvtNetDonnee::FusionTable, &EvtNetDonnee::ApresFusion,
        &EvtNetDonnee::ApresLectureArticle})
    *id = TObjetAbonnant::DonnerNouvelEventId();
}

TCustomNetDonnee::TCustomNetDonnee(TNetBase* base, const std::string& nom, const std::string& nomFichier,
                                   IControleBase* controle)
    : TObjetEvent(false, nullptr, false), nom_(nom), base_(base), controle_(controle) {
  if (base_) fichier_ = CreerFichier(nomFichier);
}

TCustomNetDonnee::~TCustomNetDonnee() {
  if (fichier_) fichier_->RetirerDonnee(this);
  if (base_) base_->RetirerDonnee(this);
}

void TCustomNetDonnee::DefinirVersion(uint32_t majeur, uint32_t mineur, uint32_t revision, uint32_t construction) {
  version_.Majeur = majeur;
  version_.Mineur = mineur;
  version_.Revision = revision;
  version_.Construction = construction;
}

TErreur* TCustomNetDonnee::DefinirActif(bool actif) {
  if (actif == active_) return nullptr;
  active_ = actif;
  return actif ? Activer() : Desactiver();
}

TNetFichier* TCustomNetDonnee::CreerFichier(const std::string& nomFichier) {
  return base_ ? base_->AjouterFichier(nomFichier, this) : nullptr;
}

TErreur* TCustomNetDonnee::AvantLecture() {
  PublierEvenement(EvtNetDonnee::AvantLecture, this);
  return nullptr;
}
TErreur* TCustomNetDonnee::ApresLecture(bool) {
  PublierEvenement(EvtNetDonnee::ApresLecture, this);
  return nullptr;
}
TErreur* TCustomNetDonnee::AvantEcriture() {
  PublierEvenement(EvtNetDonnee::AvantEcriture, this);
  return nullptr;
}
TErreur* TCustomNetDonnee::ApresEcriture() {
  PublierEvenement(EvtNetDonnee::ApresEcriture, this);
  return nullptr;
}

void TCustomNetDonnee::Executer(TResultat*& erreur, TErreur* etape, const std::string& titre) {
  if (etape) CumulerErreur(etape, erreur, titre);
}

void TCustomNetDonnee::Serialiser(IFormatter& formatter) {
  const std::string titre = "Erreur de s\xE9rialisation NetDonnee " + nom_;
  TResultat* erreur = nullptr;
  Executer(erreur, AvantEcriture(), titre);
  Executer(erreur, EcrireEntete(formatter), titre);
  TResultat* donnees = nullptr;
  EcrireDonnees(formatter, donnees);
  if (donnees) CumulerErreur(donnees, erreur, titre);
  Executer(erreur, ApresEcriture(), titre);
  if (erreur) throw EExceptionSerializationNetDonnee(IPtr<IResultat>(erreur));
}

void TCustomNetDonnee::Deserialiser(IFormatter& formatter) {
  const std::string titre = "Erreur de d\xE9s\xE9rialisation NetDonnee " + nom_;
  TResultat* erreur = nullptr;
  Executer(erreur, AvantLecture(), titre);
  Executer(erreur, LireEntete(formatter), titre);
  TResultat* donnees = nullptr;
  LireDonnees(formatter, donnees);
  if (donnees) CumulerErreur(donnees, erreur, titre);
  Executer(erreur, ApresLecture(erreur != nullptr), titre);
  if (erreur) throw EExceptionDeserializationNetDonnee(IPtr<IResultat>(erreur));
}

}  // namespace korvale
