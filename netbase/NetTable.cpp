/*
 * Default behaviour of a table's hooks: record, merge and load steps publish an event. Merge steps
 * pass the options along and return options.erreur, so an error put there by a subscriber reaches
 * the caller. Record hooks pass the table itself and answer 0. TraiterFusion picks the merge step
 * by mode, and ApresLecture leads to ApresChargement only after a good read.
 */
#include "netbase/NetTable.h"

#include "netbase/NetBase.h"

namespace korvale {

void AjouterErreurFusion(TOptionsFusion& options, TResultat* erreur) {
  if (erreur) CumulerErreur(erreur, options.erreur, "Erreur pendant la fusion");
}

// A size of zero or less is kept as 1, because slot computations divide by it.
TCustomNetTable::TCustomNetTable(TNetBase* base, int32_t tailleArticleFichier, const std::string& nom,
                                 const std::string& nomFichier, bool modeIdent, IControleBase* controle)
    : TCustomNetDonnee(base, nom, nomFichier, controle),
      tailleFichier_(tailleArticleFichier > 0 ? tailleArticleFichier : 1),
      modeIdent_(modeIdent) {
  if (base) base->AjouterTable(this);
}

TResultat* TCustomNetTable::TraiterFusion(TOptionsFusion& options) {
  // The bound is tested before the shift, as modesFusion_ has 8 bits. With bits 1 and 3 set (value
  // 10), mode 1 passes since 10 & 2 is not zero, and mode 0 stops since 10 & 1 is zero.
  if (options.mode > 7 || (modesFusion_ & (1u << options.mode)) == 0) return nullptr;
  return options.mode == 0 ? FusionnerDonnee(options) : FusionnerTable(options);
}

TResultat* TCustomNetTable::AvantFusion(TOptionsFusion& options) {
  PublierEvenement(EvtNetDonnee::AvantFusion, &options);
  return options.erreur;
}
TResultat* TCustomNetTable::FusionnerDonnee(TOptionsFusion& options) {
  PublierEvenement(EvtNetDonnee::FusionDonnee, &options);
  return options.erreur;
}
TResultat* TCustomNetTable::FusionnerTable(TOptionsFusion& options) {
  PublierEvenement(EvtNetDonnee::FusionTable, &options);
  return options.erreur;
}
TResultat* TCustomNetTable::ApresFusion(TOptionsFusion& options) {
  PublierEvenement(EvtNetDonnee::ApresFusion, &options);
  return options.erreur;
}

int32_t TCustomNetTable::AvantEcritureArticle(uint8_t*, uint32_t, uint8_t) {
  PublierEvenement(EvtNetDonnee::AvantEcritureArticle, this);
  return 0;
}
int32_t TCustomNetTable::ApresEcritureArticle(uint8_t*, uint32_t, uint8_t) {
  PublierEvenement(EvtNetDonnee::ApresEcritureArticle, this);
  return 0;
}
int32_t TCustomNetTable::ApresLectureArticle(const uint8_t*, const uint8_t*) {
  PublierEvenement(EvtNetDonnee::ApresLectureArticle, this);
  return 0;
}

TErreur* TCustomNetTable::FaireApresChargementFichier() {
  PublierEvenement(EvtNetDonnee::ApresChargementFichier, this);
  return nullptr;
}

TErreur* TCustomNetTable::ApresLecture(bool avecErreur) {
  TErreur* e = TCustomNetDonnee::ApresLecture(avecErreur);
  if (!avecErreur && e == nullptr && !(DonnerBase() && DonnerBase()->EstOperationEnCours(OP_LectureAvecOperation)))
    ApresChargement();
  return e;
}

void TCustomNetTable::SauverInfoTable(TAssociationStringObject& association) {
  if (TInfoCustomNetTable* info = CreerInfoTable()) {
    EcrireInfoTable(info);
    association.Affecter(DonnerNom(), info);
  }
}

void TCustomNetTable::RestaurerInfoTable(TAssociationStringObject& association) {
  // The cast relies on the entry under this table's name having been put there by SauverInfoTable.
  if (TObject* info = association.Donner(DonnerNom())) LireInfoTable(static_cast<TInfoCustomNetTable*>(info));
}

}  // namespace korvale
