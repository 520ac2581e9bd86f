#pragma once
// TCustomNetTable: a data item made of fixed-size records (the only concrete class is TNetXi).
// It fixes the hooks a table offers to its base and to the domain units: the record-write
// events, the merge dispatch, the table information kept across a copy of the base, and the
// after-load hooks. The records, the holes list and the saved copy live in TNetXi.
//
// Merge dispatch: a merge mode at most 7 that the table accepts ({1, 3} at creation) goes to
// FusionnerDonnee (mode 0) or FusionnerTable (other modes); any other mode does nothing.
// Main thread only.
#include <cstdint>
#include <string>

#include "foundation/text/Association.h"
#include "netbase/NetDonnee.h"

namespace korvale {

class TCustomNetTable;

// What a merge carries: its mode, the error accumulated ("Erreur pendant la fusion"), the source
// and the target tables (borrowed).
struct TOptionsFusion {
  uint8_t mode = 0;
  TResultat* erreur = nullptr;
  TCustomNetTable* source = nullptr;
  TCustomNetTable* cible = nullptr;
};
void AjouterErreurFusion(TOptionsFusion& options, TResultat* erreur);

// Base of the table-information objects kept across a copy of the base.
class TInfoCustomNetTable : public TObject {
  KORVALE_CLASSE(TInfoCustomNetTable, TObject)
};

class TCustomNetTable : public TCustomNetDonnee {
  KORVALE_CLASSE(TCustomNetTable, TCustomNetDonnee)

  TCustomNetTable(TNetBase* base, int32_t tailleArticleFichier, const std::string& nom, const std::string& nomFichier,
                  bool modeIdent, IControleBase* controle);

  int32_t DonnerTailleArticleFichier() const noexcept { return tailleFichier_; }
  bool EstModeIdent() const noexcept { return modeIdent_; }
  void DefinirModeIdent(bool modeIdent) noexcept { modeIdent_ = modeIdent; }
  uint8_t DonnerModesFusion() const noexcept { return modesFusion_; }
  void DefinirModesFusion(uint8_t modes) noexcept { modesFusion_ = modes; }

  // --- Merges ---
  virtual TResultat* TraiterFusion(TOptionsFusion& options);
  // Merges one record of the source table (its record number there) into this table; none here.
  virtual TErreur* FusionnerArticle(uint32_t, TOptionsFusion&) { return nullptr; }
  virtual TResultat* AvantFusion(TOptionsFusion& options);
  virtual TResultat* FusionnerDonnee(TOptionsFusion& options);
  virtual TResultat* FusionnerTable(TOptionsFusion& options);
  virtual TResultat* ApresFusion(TOptionsFusion& options);

  // --- Record writes ---
  virtual int32_t AvantEcritureArticle(uint8_t* tampon, uint32_t numero, uint8_t commande);
  virtual int32_t ApresEcritureArticle(uint8_t* tampon, uint32_t numero, uint8_t commande);
  virtual int32_t AvantNetModifier(uint8_t) { return 0; }
  virtual int32_t ApresNetModifier(uint8_t) { return 0; }
  // One record read from a file (file form, memory form).
  virtual int32_t ApresLectureArticle(const uint8_t* fichier, const uint8_t* memoire);

  // --- Loading ---
  virtual TErreur* FaireApresChargementFichier();
  virtual void ApresChargement() {}
  virtual void EmpilerPosition() {}
  virtual void DepilerPosition() {}
  // After the read events: ApresChargement when the read went well and the base is not
  // running its read-with-operation (bit 9).
  TErreur* ApresLecture(bool avecErreur) override;

  // --- Table information kept across a copy of the base ---
  virtual TInfoCustomNetTable* CreerInfoTable() { return nullptr; }
  virtual void EcrireInfoTable(TInfoCustomNetTable*) {}
  virtual void LireInfoTable(TInfoCustomNetTable*) {}
  void SauverInfoTable(TAssociationStringObject& association);
  void RestaurerInfoTable(TAssociationStringObject& association);

  virtual uint32_t DonnerNombreArticles() const = 0;
  // Around a verification run of the base (TNetBase::Verifier and its preparation); none here.
  virtual void PreparerVerification() {}
  virtual void CommencerVerification() {}
  virtual void TerminerVerification() {}
  // The Xi table's life in the base (created when the base declares its tables).
  virtual void CreerTableXi() {}
  virtual void DetruireTableXi() {}

 private:
  int32_t tailleFichier_;
  bool modeIdent_;
  uint8_t modesFusion_ = (1u << 1) | (1u << 3);
};

}  // namespace korvale
